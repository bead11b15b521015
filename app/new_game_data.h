// SPDX-License-Identifier: GPL-3.0-or-later
// The players' settings, kept by the main window for the whole run: names, which sides the
// computer plays, and the data the New Game dialog exchanges with its controls.
#pragma once
#include <cstdint>

#include "engine/board.h"
#include "platform/user_files.h"
#include "player/personality.h"

// A player's name field: 19 characters and the terminator.
constexpr int PLAYER_NAME_FIELD = 20;

struct NewGameData {
    char WidthText[3] = "6";
    int16_t HorzFirst = 1;
    int16_t VertFirst = 0;
    char HorzName[PLAYER_NAME_FIELD] = "Horizontal Player";
    char HorzPersonalityName[FILE_NAME_FIELD] = "";
    int16_t HorzComputer = 0;
    char VertName[PLAYER_NAME_FIELD] = "Vertical Player";
    char VertPersonalityName[FILE_NAME_FIELD] = "";
    int16_t VertComputer = 1;
    struct {
        int16_t low = MIN_WIDTH;
        int16_t high = MAX_WIDTH;
        int16_t position = DEFAULT_WIDTH;
    } WidthRange;
    Personality *HorzWorkCopy = nullptr;
    Personality *VertWorkCopy = nullptr;
    char HorzWorkFile[FILE_NAME_FIELD] = "";
    char VertWorkFile[FILE_NAME_FIELD] = "";
};
