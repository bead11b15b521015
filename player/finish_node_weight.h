// SPDX-License-Identifier: GPL-3.0-or-later
// The last steps of a node weight, after its gain: the random draw and the node type term.
// Inline: the look-ahead finishes a weight for every child it weighs and again for every
// child it keeps.
#pragma once
#include "engine/board.h"
#include "engine/wrap_arith.h"
#include "player/random.h"

inline int32_t Board::FinishNodeWeight(Node *node, int32_t w) {
    const Personality *p = searchPersonality ? searchPersonality : personality;
    const int16_t q = static_cast<int16_t>(static_cast<int16_t>(p->NodeRandom) + 1);
    const int32_t r = NextRandom();
    w = wrapAdd(w, (static_cast<int32_t>(q) * r) / 32768);

    // Major or minor is as good as random from one node weighed to the next, so the bonus is
    // looked up rather than branched to.
    const int32_t byType[3] = {0, p->NodeMajor, p->NodeMinor};
    const auto type = static_cast<uint16_t>(node->type);
    return wrapAdd(w, byType[type <= T_MINOR ? type : 0]);
}
