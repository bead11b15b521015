// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of claimed nodes as zarvik-match writes them: "H M 3 4 V m 2 5", each node with the
// side that claimed it, then the node as the move lines print it (M or m, x, y). Start
// positions in an openings file, the start and the moves of a game in a results file and a
// game record all use this one form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"

struct PlacedNode {
    int16_t side = O_HORZ;
    int16_t type = T_MAJOR;
    int16_t x = 0;
    int16_t y = 0;
};

std::string MoveListText(const std::vector<PlacedNode> &nodes);

// Reads a list written by MoveListText (any spacing). False, with the reason, for anything
// else or for more than MAX_LIST_NODES nodes.
bool ParseMoveList(const std::string &text, std::vector<PlacedNode> &nodes, std::string &error);
constexpr std::size_t MAX_LIST_NODES = 2 * MAX_WIDTH * MAX_WIDTH;

// Claims the nodes on the board in order, leaving the side to move as it was. False, with the
// reason, at a node that is not on the board or already taken, or when the position has a
// winner (after the last node too, unless mayWin: the moves of a finished game).
bool PlaceNodes(Board &board, const std::vector<PlacedNode> &nodes, std::string &error,
                bool mayWin = false);
