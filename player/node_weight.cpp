// The weight of one free node for the side to move: what taking it would add to that
// side's paths, part of what it would add to the opponent's, a random term and a bonus by
// node type. Notes on the way whether the node would complete a win for either side.
#include "engine/board.h"
#include "engine/wrap_arith.h"
#include "player/random.h"

int32_t Board::ComputeNodeWeight(Node *node) { return FinishNodeWeight(node, NodeGain(node)); }

// Outside a search (a direct request) the personality of the side to move applies.
int32_t Board::NodeGain(Node *node) {
    const Personality *p = searchPersonality ? searchPersonality : personality;

    opponentWins = 0;
    moveWins = 0;
    int32_t gain[2] = {0, 0};
    Path *first[3];
    Path *second[3];
    LinkedPathsOfBothSides(node, first, second);
    for (int k = 0; k < 2; ++k) {
        if (k == 0)
            SwapTurns();
        node->owner = turn;

        // The path that taking the node would form is weighed from the figures of the node
        // and of the up to two paths it joins, without being built.
        Path *p1 = turn == O_VERT || turn == O_HORZ ? first[turn] : nullptr;
        Path *p2 = turn == O_VERT || turn == O_HORZ ? second[turn] : nullptr;
        if (turn != O_VERT && turn != O_HORZ)
            LinkedPaths(node, p1, p2);
        const int32_t w1 = p1 ? ComputePathWeight(p1) : 0;
        const int32_t w2 = p2 ? ComputePathWeight(p2) : 0;
        const PathScore resulting = ResultingPathScore(node, p1, p2);

        // What the linked paths weigh already, plus the price of uniting two of them.
        int32_t absorbed = w1;
        if (p2) {
            absorbed = wrapAdd(absorbed, w2);
            absorbed = wrapAdd(absorbed, p->BoardPathCount);
        }
        gain[k] = wrapSub(resulting.weight, absorbed);

        if (k == 0) {
            SwapTurns();
            opponentWins = resulting.winner;
        } else {
            moveWins = resulting.winner;
        }
    }
    node->owner = O_NONE;

    return wrapAdd(gain[1], applyPercent(gain[0], p->GamePredictability));
}

int32_t Board::FinishNodeWeight(Node *node, int32_t w) {
    const Personality *p = searchPersonality ? searchPersonality : personality;
    const int16_t q = static_cast<int16_t>(static_cast<int16_t>(p->NodeRandom) + 1);
    const int32_t r = NextRandom();
    w = wrapAdd(w, (static_cast<int32_t>(q) * r) / 32768);

    if (node->type == T_MAJOR)
        w = wrapAdd(w, p->NodeMajor);
    else if (node->type == T_MINOR)
        w = wrapAdd(w, p->NodeMinor);
    return w;
}
