// SPDX-License-Identifier: GPL-3.0-or-later
// The board's display settings: colours, mark and bar sizes, the main window's placement and
// the solid-colour switch, with their text form as kept in "zarvik.ini".
#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

// The settings file, in the current directory.
constexpr const char *INIT_FILE_NAME = "zarvik.ini";

// A colour is red | green << 8 | blue << 16; the field names are the file's keys.
struct DisplaySettings {
    uint32_t RGBBackground;
    uint32_t RGBHorzPath;
    uint32_t RGBVertPath;
    uint32_t RGBHorzPos;
    uint32_t RGBVertPos;
    uint32_t RGBWinningPath;
    uint32_t RGBAutoPath;
    int32_t SizeHorzPath;
    int32_t SizeVertPath;
    int32_t SizeHorzPos;
    int32_t SizeVertPos;
    int16_t ScreenX;
    int16_t ScreenY;
    int16_t WindowWidth;
    int16_t WindowHeight;
    int16_t SolidColorsOnly;

    // Black background, red Horizontal, blue Vertical, yellow highlight and winning path,
    // sizes 30, window at (30, 30) sized 300 x 320, solid colours on.
    DisplaySettings();

    bool operator==(const DisplaySettings &) const = default;
};

// Writes the 18 lines of the file (CRLF line ends, colours in lower-case hexadecimal).
std::ostream &operator<<(std::ostream &stream, DisplaySettings settings);

// Reads the "[Zarvik!]" section into settings; keys not found keep their values. Stops at
// the trailer line, at the end of the stream, or at a value that is not a number or does not
// fit its field (failbit set; the fields read before keep their new values).
std::istream &operator>>(std::istream &stream, DisplaySettings &settings);

// Reads a settings file into settings. False when the file cannot be opened (missing, not a
// regular file, unreadable); then settings is untouched. Only the first megabyte is read.
bool ReadDisplaySettingsFile(const std::string &fileName, DisplaySettings &settings);

// Writes settings to a temporary file beside fileName and renames it over fileName, so the
// old file stays whole when anything fails. False when the file could not be written.
bool WriteDisplaySettingsFile(const std::string &fileName, const DisplaySettings &settings);
