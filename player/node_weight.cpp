// The weight of one free node for the side to move: what taking it would add to that
// side's paths, part of what it would add to the opponent's, a random term and a bonus by
// node type. Notes on the way whether the node would complete a win for either side.
#include "engine/board.h"
#include "engine/wrap_arith.h"
#include "player/random.h"

int32_t Board::ComputeNodeWeight(Node *node) {
    // Outside a search (a direct request) the personality of the side to move applies.
    const Personality *p = searchPersonality ? searchPersonality : personality;

    opponentWins = 0;
    moveWins = 0;
    int32_t gain[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        if (k == 0)
            SwapTurns();
        node->owner = turn;
        Path *resulting = ResultingPath(node);
        const int32_t resultingWeight = ComputePathWeight(resulting);

        // What the linked paths weigh already, plus the price of uniting two of them.
        SetOfNodes linked;
        AdjNodes(node, &linked, 0);
        int32_t absorbed = 0;
        int32_t f = 0;
        Path *p1 = nullptr;
        Path *p2 = nullptr;
        for (NodeEntry *e = linked.head; e; e = e->next) {
            Path *path = e->node->path;
            if (!p1) {
                p1 = path;
                absorbed = p1 ? ComputePathWeight(p1) : 0;
                f = 0;
            } else if (path && path != p1 && !p2) {
                p2 = path;
                absorbed = wrapAdd(absorbed, ComputePathWeight(p2));
                f = -1;
            }
            absorbed = wrapSub(absorbed, wrapMul(f, p->BoardPathCount));
            if (p2)
                break;
        }
        gain[k] = wrapSub(resultingWeight, absorbed);

        if (k == 0) {
            SwapTurns();
            opponentWins = resulting->winner;
        } else {
            moveWins = resulting->winner;
        }
        delete resulting;
    }
    node->owner = O_NONE;

    int32_t w = wrapAdd(gain[1], applyPercent(gain[0], p->GamePredictability));

    const int16_t q = static_cast<int16_t>(static_cast<int16_t>(p->NodeRandom) + 1);
    const int32_t r = NextRandom();
    w = wrapAdd(w, (static_cast<int32_t>(q) * r) / 32768);

    if (node->type == T_MAJOR)
        w = wrapAdd(w, p->NodeMajor);
    else if (node->type == T_MINOR)
        w = wrapAdd(w, p->NodeMinor);
    return w;
}
