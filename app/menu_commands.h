// SPDX-License-Identifier: GPL-3.0-or-later
// The command numbers of the menu "ZARVIK" and its accelerators, as the menu resource gives
// them, and the check states the main window keeps for its two check-mark items.
#pragma once
#include <cstdint>

enum MenuCommand : int {
    CM_NEW = 101,
    CM_RESTART = 102,
    CM_PAUSE = 107,
    CM_SKIP = 109,
    CM_EDIT = 110,
    CM_HELP = 115,
    CM_HINT = 116,
    CM_ABOUT = 117,
    CM_COLORS = 120,
    CM_HIGHLIGHT = 121,
    CM_MAXTIME = 122,
    CM_OPEN = 24330,
    CM_SAVE = 24333,
    CM_SAVEAS = 24334,
    CM_EXIT = 24340,
};

// The menu check state of "Pause AutoPlay" and "Highlight Last Move", as the main window's
// fields hold it.
constexpr int16_t MENU_CHECKED = 8;
constexpr int16_t MENU_UNCHECKED = 0;
