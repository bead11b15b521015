// Feeds any bytes to the display settings reader, as a damaged or hostile "zarvik.ini". The
// reader must return, and the settings it leaves must write and read back unchanged.
#include <sstream>
#include <type_traits>

#include "fuzz_support.h"
#include "view/display_settings.h"

namespace {

// Adds one to an integer field, wrapping.
template <typename T> void Bump(T &field) {
    using U = std::make_unsigned_t<T>;
    field = static_cast<T>(static_cast<U>(static_cast<U>(field) + 1u));
}

// The settings with every field changed.
DisplaySettings Changed(DisplaySettings settings) {
    for (uint32_t *colour : {&settings.RGBBackground, &settings.RGBHorzPath, &settings.RGBVertPath,
                             &settings.RGBHorzPos, &settings.RGBVertPos, &settings.RGBWinningPath,
                             &settings.RGBAutoPath})
        Bump(*colour);
    for (int32_t *size : {&settings.SizeHorzPath, &settings.SizeVertPath, &settings.SizeHorzPos,
                          &settings.SizeVertPos})
        Bump(*size);
    for (int16_t *value : {&settings.ScreenX, &settings.ScreenY, &settings.WindowWidth,
                           &settings.WindowHeight, &settings.SolidColorsOnly})
        Bump(*value);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    std::istringstream in(InputText(data, size));
    DisplaySettings read;
    in >> read;

    std::ostringstream out;
    out << read;
    std::istringstream again(out.str());
    DisplaySettings back = Changed(read); // so that every field must come from the text
    again >> back;
    FUZZ_CHECK(!again.fail());
    FUZZ_CHECK(back == read);
    return 0;
}
