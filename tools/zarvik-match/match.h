// Plays computer-against-computer games on the model alone and reports them as text: one
// line per move, the result and the pruned winning path of each game, and a summary.
#pragma once
#include <ostream>
#include <string>

#include "engine/board.h"
#include "match_options.h"

struct GameResult {
    int16_t winner = O_NONE; // O_NONE: undecided
    int moves = 0;
};

// Plays the board's game to its end from the side to move, writing a line per move.
GameResult PlayMatchGame(Board &board, int32_t timeLimit, std::ostream &out);

// Reads a ".per" file over the default personality. False, with a message, when the file
// cannot be opened.
bool LoadPersonalityFile(const std::string &fileName, Personality &personality,
                         std::string &error);

// Runs the whole match; returns the program's exit code (2 for problems with its input).
int RunMatch(const MatchOptions &options, std::ostream &out, std::ostream &err);
