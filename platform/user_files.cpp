// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_files.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/atomic_file.h"

bool OpenUserFile(const std::string &name, std::ifstream &file) {
    std::error_code error;
    // A folder opens as a stream that reads nothing, and a device or pipe may never end.
    if (name.empty() || !std::filesystem::is_regular_file(name, error))
        return false;
    file.open(name, std::ios::in);
    return file.is_open();
}

bool ReplaceUserFile(const std::string &name, const std::function<void(std::ostream &)> &write) {
    if (name.empty() || name.find_first_of("*?") != std::string::npos)
        return false;
    // A file the user may not write is not replaced, just as opening it for writing would fail.
    if (::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0)
        return false;
    return WriteFileAtomically(name, write);
}

std::string WithExtension(const std::string &name, const std::string &extension) {
    const std::size_t slash = name.rfind('/');
    const std::size_t ownStart = slash == std::string::npos ? 0 : slash + 1;
    return name.substr(0, name.find('.', ownStart)) + "." + extension;
}

std::string FileNameTooLongText(std::size_t maxChars) {
    return "The file name is too long: Zarvik! keeps file names of at most " +
           std::to_string(maxChars) +
           " characters, folders included and with the extension it adds. Please choose a "
           "shorter one.";
}
