// SPDX-License-Identifier: GPL-3.0-or-later
// A connected group of one player's nodes: its members and the weight and span attributes
// its weighting caches (winner among them, on which win detection rests).
#pragma once
#include <cstdint>

#include "engine/node.h"
#include "engine/path_figures.h"
#include "engine/set_of_nodes.h"

struct Path : PathScore {
    SetOfNodes members;

    int16_t AddMember(Node *node);
    void RemoveMember(Node *node);
};
