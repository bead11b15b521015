// SPDX-License-Identifier: GPL-3.0-or-later
// A check of a Board's whole state between steps, for tests and for builds made with
// ZARVIK_CHECK_INVARIANTS (which run it after every move and every undo): paths, free nodes,
// DeltaFree, the candidate lists, the move count and the side to move with its personality.
#pragma once
#include <string>

class Board;

// The first broken invariant, described; empty when the state is sound. Path weights are
// compared with what either player's personality gives for the path's members (a search
// weighs the opponent's paths with its own personality). The board is left as it was.
std::string CheckBoardInvariants(Board &board);

// Reports a broken invariant as critical, which ends the program.
void ReportBrokenInvariants(Board &board);
