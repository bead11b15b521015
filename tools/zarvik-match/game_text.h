// SPDX-License-Identifier: GPL-3.0-or-later
// The text forms of a played game outside the match's own output: the move and path lines
// the match prints, a game's record file beside its ".gam" (--save-dir), and a game printed
// again from a results file (--replay).
#pragma once
#include <ostream>

#include "engine/board.h"
#include "game_record.h"
#include "match_options.h"
#include "move_list.h"

// "K S M x y": move K of side S.
void WriteMoveLine(std::ostream &out, int number, const PlacedNode &node);
// "path" and the nodes of the board's pruned winning path.
void WritePathLine(Board &board, std::ostream &out);

// The personalities, seed, game number, start, every move with the time it took, and the
// result with its reason.
void WriteGameRecord(const GameRecord &record, std::ostream &out);

// Prints game --game K of the results file --replay as the match printed it (a forfeit named
// on the result line), its moves replayed on a board, which also checks them; the exit code
// as RunMatch's.
int RunReplay(const MatchOptions &options, std::ostream &out, std::ostream &err);
