// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for tests that set up positions on a Board.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"

inline Node *Major(Board &b, int x, int y) { return b.NodeAt(T_MAJOR, x, y); }
inline Node *Minor(Board &b, int x, int y) { return b.NodeAt(T_MINOR, x, y); }

// "M x y" / "m x y" for a node, as the saved-game lines name them.
inline std::string Name(const Node *n) {
    if (!n)
        return "none";
    return std::string(n->type == T_MAJOR ? "M" : "m") + " " + std::to_string(n->x) + " " +
           std::to_string(n->y);
}

// The members of a set in iteration order, by name.
inline std::vector<std::string> Names(const SetOfNodes &set) {
    std::vector<std::string> names;
    for (NodeEntry *e = set.head; e; e = e->next)
        names.push_back(Name(e->node));
    return names;
}

inline std::set<std::string> NameSet(const SetOfNodes &set) {
    auto names = Names(set);
    return {names.begin(), names.end()};
}

// Claims the node for the given side with a recorded move, whoever was to move.
inline int16_t Claim(Board &b, int16_t side, Node *n) {
    b.SetTurn(side);
    return b.MakeMove(n, 1);
}
