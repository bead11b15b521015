// SPDX-License-Identifier: GPL-3.0-or-later
// What zarvik-match keeps of one played game, and its form as one line of JSON in a results
// file, so that results of many runs on many machines concatenate and merge.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"

// A personality as it took part: its place in the match (0 Horizontal and 1 Vertical in a
// match, the position in the list of a tournament), its name and file, and a checksum of
// the file's bytes that tells changed files apart.
struct PlayerEntry {
    int index = 0;
    std::string name;
    std::string file;
    std::string checksum;
};

struct GameRecord {
    std::optional<uint64_t> seed; // none: the generator ran on from the previous game
    int game = 0;                 // 1-based number in the whole match
    int width = 0;
    bool tournament = false;
    bool alternate = false;
    PlayerEntry horz;
    PlayerEntry vert;
    int16_t first = O_HORZ;
    int16_t winner = O_NONE; // O_NONE: undecided; on a forfeit the other side
    int16_t forfeit = O_NONE; // the side that had no move it would make, which lost
    bool swapSides = false;   // games 2k-1 and 2k swap the personalities' sides
    int moves = 0;
    std::string start;  // the start position as a move list, empty for the empty board
    std::optional<std::string> played; // the game's moves as a move list (none in older files)
    std::vector<int64_t> horzMoveMicros; // the computer's time for each of its moves
    std::vector<int64_t> vertMoveMicros;

    const PlayerEntry &Player(int16_t side) const { return side == O_HORZ ? horz : vert; }
};

// "H", "V" or "none": how the output and the results files name a side.
const char *SideLetter(int16_t side);

// The record as one line of JSON, without the line end.
std::string ResultLine(const GameRecord &record);

// Reads a line written by ResultLine, or by the versions before it (which left out the start,
// the moves, forfeits and swapped sides). False, with the reason in error, for anything else.
bool ParseResultLine(const std::string &line, GameRecord &record, std::string &error);

// FNV-1a (64 bits) of a file's bytes as 16 hexadecimal digits.
std::string ContentChecksum(const std::string &bytes);
