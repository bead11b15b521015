// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user folder where the game keeps "zarvik.ini", "default.per" and saved games:
// $XDG_DATA_HOME/zarvik, else ~/.local/share/zarvik. The program makes it its current
// directory at start-up, so it behaves the same whichever folder it is started from.
#pragma once
#include <filesystem>

// The folder for the given values of XDG_DATA_HOME and HOME (either may be null). A relative
// or empty XDG_DATA_HOME is ignored, as the XDG base directory rules say. Empty when neither
// gives an absolute folder.
std::filesystem::path UserFolderFor(const char *xdgDataHome, const char *home);

// Creates the folder of this user's environment when missing and makes it the current
// directory. False, with the current directory unchanged, when that is not possible.
bool EnterUserFolder();
