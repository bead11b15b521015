// SPDX-License-Identifier: GPL-3.0-or-later
// WinBoard's life: the board, its settings from "zarvik.ini", and its brushes.
#include "view/win_board.h"

#include <string>

#include "engine/report.h"

WinBoard::WinBoard(int16_t width) : Board(width) {
    LoadSettings();
    highlighted = nullptr;
}

WinBoard::~WinBoard() {
    ReleaseBrushes();
}

void WinBoard::LoadSettings() {
    if (ReadDisplaySettingsFile(INIT_FILE_NAME, settings))
        return;
    const std::string text = std::string("Cannot Open Init File: ") + INIT_FILE_NAME +
                             "\nOne will be created in current directory";
    ReportMessage("WinBoard::WinBoard", text.c_str(), M_WARNING);
    // A file that cannot be written is not reported: the defaults are used.
    WriteDisplaySettingsFile(INIT_FILE_NAME, settings);
}
