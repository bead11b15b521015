// SPDX-License-Identifier: GPL-3.0-or-later
// Check of what the display settings reader left behind, shared by the fuzz target and the
// regression tests: the settings write and read back unchanged. Empty text when that holds.
#pragma once
#include <sstream>
#include <string>
#include <type_traits>

#include "view/display_settings.h"

namespace display_settings_checks_detail {

// Adds one to an integer field, wrapping.
template <typename T> void Bump(T &field) {
    using U = std::make_unsigned_t<T>;
    field = static_cast<T>(static_cast<U>(static_cast<U>(field) + 1u));
}

} // namespace display_settings_checks_detail

inline std::string DisplaySettingsProblem(const DisplaySettings &read) {
    using display_settings_checks_detail::Bump;
    std::ostringstream out;
    out << read;
    std::istringstream again(out.str());
    // Every field differs from the one read, so each must come from the text.
    DisplaySettings back = read;
    for (uint32_t *colour :
         {&back.RGBBackground, &back.RGBHorzPath, &back.RGBVertPath, &back.RGBHorzPos,
          &back.RGBVertPos, &back.RGBWinningPath, &back.RGBAutoPath})
        Bump(*colour);
    for (int32_t *size :
         {&back.SizeHorzPath, &back.SizeVertPath, &back.SizeHorzPos, &back.SizeVertPos})
        Bump(*size);
    for (int16_t *value : {&back.ScreenX, &back.ScreenY, &back.WindowWidth, &back.WindowHeight,
                           &back.SolidColorsOnly})
        Bump(*value);
    again >> back;
    if (again.fail())
        return "reading the written settings failed";
    if (!(back == read))
        return "the settings came back changed";
    return "";
}
