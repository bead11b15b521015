// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the status bar under the board: whose turn it is, the computer thinking, where
// the hint is (in the words the help uses for places on the board) and the result.
#pragma once
#include <cstdint>
#include <string>

#include "engine/board.h"

// Short enough for the narrowest window. "Horizontal Player's turn (Horizontal)"; the
// computer's side says so: "Vertical Player's turn (Vertical, computer)".
std::string TurnStatus(const char *name, int16_t side, bool computer);
// "Thinking… 3 s (Vertical Player)", or "(a hint for Horizontal Player)" for the person to
// move.
std::string ThinkingStatus(int seconds, const char *name, bool hint);
// "Hint: the small spot in row 2, column 3", rows counted from the top and columns from the
// left, among the spots of the node's kind.
std::string HintStatus(const Node &node);
// "Vertical Player Won! after 23 moves".
std::string ResultStatus(const char *winnerText, int moves);
