// SPDX-License-Identifier: GPL-3.0-or-later
// Which personalities meet in game K of a match or tournament, who moves first, and where
// that game's random generator starts when the match is seeded. Everything depends on K
// alone, so games can be played in any order, in any process, and give the same results.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "match_options.h"
#include "player/personality.h"

struct Participant {
    std::string file;
    Personality personality;
    std::string checksum; // of the file's bytes
};

struct ScheduledGame {
    int number = 0;
    int horz = 0; // participant indexes
    int vert = 1;
    int16_t first = O_HORZ;
    int start = 0; // which start position (0-based): both games of a pair share one
};

// In a match participant 0 plays Horizontal and 1 Vertical in every game. A tournament of n
// plays the ordered pairs (0,1), (0,2), ... (n-1,n-2) in turn, --games games each, the first
// of the pair as Horizontal. --alternate swaps the first mover in every second game,
// --swap-sides the two participants' sides.
ScheduledGame ScheduleGame(const MatchOptions &options, int number);

// The generator's state at the start of game K of a match seeded with S.
uint32_t GameRandomState(uint64_t seed, int game);
