// SPDX-License-Identifier: GPL-3.0-or-later
// Files the user names in the program's dialogs (".gam", ".per"): a name is opened for reading
// only when it is a regular file, and a file is written whole beside its target and renamed
// over it, so a failed save never leaves a damaged file behind.
#pragma once
#include <cstddef>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

// The file dialogs' filters for the program's own files.
constexpr const char *GAME_FILE_FILTER = "Zarvik Games (*.gam)";
constexpr const char *PERSONALITY_FILE_FILTER = "Zarvik Personalities (*.per)";

// Opens the file for reading as text. False (and nothing opened) when the name is not a
// regular file that can be read: missing, a folder, a device or a pipe.
bool OpenUserFile(const std::string &name, std::ifstream &file);

// Writes the file through a temporary file beside it. False, and the old file left as it was,
// when the name is empty or a pattern ("*" or "?"), the existing file may not be written, or
// anything in the writing fails.
bool ReplaceUserFile(const std::string &name, const std::function<void(std::ostream &)> &write);

// The longest file name the program's name fields hold, folders included, and the size of
// such a field with its terminator.
constexpr std::size_t FILE_NAME_CHARS = 79;
constexpr std::size_t FILE_NAME_FIELD = FILE_NAME_CHARS + 1;

// The name with its extension set: everything from the first "." of the file's own name (after
// the last "/") is dropped and "." and the extension are appended; a full stop in a folder name
// is left alone. The result is never cut: the caller checks that it fits its field.
std::string WithExtension(const std::string &name, const std::string &extension);

// What the user is told when a file name does not fit in maxChars characters.
std::string FileNameTooLongText(std::size_t maxChars);
