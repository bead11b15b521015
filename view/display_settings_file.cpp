// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and safely replacing the display settings file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/atomic_file.h"
#include "view/display_settings.h"

namespace {

// A real settings file is a few hundred bytes; anything beyond this is not looked at.
constexpr std::streamsize MAX_FILE_BYTES = 1 << 20;

} // namespace

bool ReadDisplaySettingsFile(const std::string &fileName, DisplaySettings &settings) {
    std::error_code error;
    // Devices and pipes could block or never end: only a regular file is read.
    if (!std::filesystem::is_regular_file(fileName, error))
        return false;
    std::ifstream file(fileName, std::ios::in | std::ios::binary);
    if (!file.is_open())
        return false;
    std::string content(static_cast<std::size_t>(MAX_FILE_BYTES), '\0');
    file.read(content.data(), MAX_FILE_BYTES);
    content.resize(static_cast<std::size_t>(file.gcount()));
    file.close();

    std::istringstream stream(content);
    stream >> settings;
    return true;
}

bool WriteDisplaySettingsFile(const std::string &fileName, const DisplaySettings &settings) {
    // A file the user may not write stays as it is, as if opening it for writing had failed.
    if (::access(fileName.c_str(), F_OK) == 0 && ::access(fileName.c_str(), W_OK) != 0)
        return false;
    return WriteFileAtomically(fileName, [&settings](std::ostream &out) { out << settings; });
}
