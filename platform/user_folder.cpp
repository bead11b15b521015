// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_folder.h"

#include <cstdlib>
#include <system_error>

namespace {

// Null and relative values, the empty string included, are turned down here, so an unset or
// relative setting falls through to the next choice.
bool IsAbsoluteFolder(const char *value) {
    return value && std::filesystem::path(value).is_absolute();
}

} // namespace

// XDG_DATA_HOME wins when both are absolute; HOME is only the fallback.
std::filesystem::path UserFolderFor(const char *xdgDataHome, const char *home) {
    if (IsAbsoluteFolder(xdgDataHome))
        return std::filesystem::path(xdgDataHome) / "zarvik";
    if (IsAbsoluteFolder(home))
        return std::filesystem::path(home) / ".local" / "share" / "zarvik";
    return {};
}

bool EnterUserFolder() {
    const std::filesystem::path folder =
        UserFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty())
        return false;
    std::error_code error;
    // An existing folder is no error here; only a failed creation stops the change of directory
    // below.
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    // On failure the current directory stays where it was.
    std::filesystem::current_path(folder, error);
    return !error;
}
