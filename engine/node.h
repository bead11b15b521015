// SPDX-License-Identifier: GPL-3.0-or-later
// The lattice's values (owners, node types, widths) and its node record: one per lattice
// position, with its place, owner, neighbour sets and the path it belongs to.
#pragma once
#include <cstdint>

#include "engine/set_of_nodes.h"

constexpr int16_t O_NONE = 0;
constexpr int16_t O_VERT = 1;
constexpr int16_t O_HORZ = 2;

constexpr int16_t T_MAJOR = 1;
constexpr int16_t T_MINOR = 2;
constexpr int16_t T_ERROR = -1;

constexpr int16_t DEFAULT_WIDTH = 6;
constexpr int16_t MIN_WIDTH = 6;
constexpr int16_t MAX_WIDTH = 20;
// Every node record of a board, major and minor, and the most links one node can have.
constexpr int NODE_COUNT = MAX_WIDTH * MAX_WIDTH + (MAX_WIDTH - 1) * (MAX_WIDTH - 1);
constexpr int MAX_LINKS = 8;

struct Path;

// The fields the search reads for every linked node (owner, path) come first, in one cache
// line with the node's place.
struct Node {
    int16_t owner = O_NONE;
    int16_t type = T_ERROR;
    int16_t x = -1;
    int16_t y = -1;
    Path *path = nullptr;
    // The record's position among the NODE_COUNT records of its board, for the board's
    // per-node tables; set when the node is placed.
    int16_t index = 0;
    SetOfNodes horzLinks;
    SetOfNodes vertLinks;
    SetOfNodes crossLinks;
};

// The position of a placed node's record among the NODE_COUNT records of a board.
inline int NodeIndex(const Node *node) {
    return node->index;
}
