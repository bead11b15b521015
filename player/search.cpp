// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player's move search: refresh the candidate list from DeltaFree, take an
// immediate win or block, otherwise look ahead from the best few candidates.
#include <algorithm>
#include <new>

#include "engine/board.h"
#include "engine/report.h"
#include "engine/wrap_arith.h"
#include "player/finish_node_weight.h"
#include "player/position_gains.h"
#include "player/search_interrupt.h"
#include "player/search_scope.h"

namespace {
constexpr int32_t WIN_BONUS = 1073741823;
constexpr int32_t BLOCK_BONUS = 536870911;
constexpr int32_t IMMEDIATE_THRESHOLD = 100;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;

// The breadth of the next level: (100 - trim)% of this one, kept to its low 16 bits.
int16_t TrimBreadth(int32_t breadth, int32_t trimPercent) {
    return static_cast<int16_t>(applyPercent(breadth, wrapSub(100, trimPercent)));
}
} // namespace

Node *Board::AutoMove(int32_t limit) {
    if (gameOver == 1)
        return nullptr;
    if (!personality || !candidates) // nobody is to move
        return nullptr;

    SearchScope scope(*this, personality);
    workCandidates = candidates;
    interrupted = 0;
    const Personality *p = searchPersonality;

    if (limit > 0) {
        timeLimit = limit;
        searchStart = CalendarSeconds();
        timeLimitOn = 1;
    } else {
        timeLimitOn = 0;
    }

    workCandidates->Remove(lastHorzMove);
    workCandidates->Remove(lastVertMove);

    Node *best = nullptr;
    int32_t bestValue = INT32_MIN;

    // Refresh: re-weigh every node the last moves touched; never cut short. The new weights
    // go into the candidate list together, as one AddUnique after another would put them.
    if (!DeltaFree) {
        ReportMessage("Board::AutoMove", "DeltaFree is Empty!", M_INTERNAL);
    } else {
        std::vector<SetOfNodes::Weighed> &refreshed = refreshedCandidates;
        refreshed.clear();
        bool placed = true;
        for (NodeEntry *e = DeltaFree->head; e; e = e->next) {
            Node *n = e->node;
            int32_t w = ComputeNodeWeight(n);
            if (moveWins == 1 && p->PathIsWinner >= IMMEDIATE_THRESHOLD) {
                w = wrapAdd(w, WIN_BONUS);
                if (w > bestValue) {
                    best = n;
                    bestValue = w;
                }
            }
            if (opponentWins == 1 && p->PathIsWinner >= IMMEDIATE_THRESHOLD) {
                w = wrapAdd(w, BLOCK_BONUS);
                if (w > bestValue) {
                    best = n;
                    bestValue = w;
                }
            }
            refreshed.push_back({n, w});
            placed = placed && (n->type == T_MAJOR || n->type == T_MINOR);
        }
        if (placed) {
            workCandidates->AddUniqueAll(refreshed);
        } else {
            for (const SetOfNodes::Weighed &r : refreshed)
                workCandidates->AddUnique(r.node, r.weight);
        }
    }

    const int16_t breadth = TrimBreadth(p->GameTreeMaxBreadth, p->GameTreeBreadthTrim);

    // Examine the best candidates, each for the player and, weighted, for the opponent.
    if (!best) {
        int16_t i = 0;
        for (NodeEntry *e = workCandidates->head;
             e && static_cast<int32_t>(i) < p->GameTreeMaxBreadth && interrupted == 0;
             e = e->next) {
            int32_t v = e->weight;
            const int32_t own = LookAhead(e->node, 2, breadth);
            v = wrapAdd(v, own);
            SwapTurns();
            const int32_t theirs = LookAhead(e->node, 2, breadth);
            v = wrapAdd(v, applyPercent(theirs, p->GamePredictability));
            SwapTurns();
            if (v > bestValue) {
                best = e->node;
                bestValue = v;
            }
            CheckInterrupt();
            i = static_cast<int16_t>(i + 1);
        }
    }

    return best;
}

int32_t Board::AutoWeight(Node *node, int16_t level, int16_t breadth) {
    if (searchScopeOpen)
        return LookAhead(node, level, breadth);
    // On its own: a search of this one look-ahead, with the searching personality a caller
    // has set, else the side to move's.
    Personality *p = searching && searchPersonality ? searchPersonality : personality;
    if (!p)
        return 0; // nobody is to move
    SearchScope scope(*this, p);
    return LookAhead(node, level, breadth);
}

int32_t Board::LookAhead(Node *node, int16_t level, int16_t breadth) {
    // 1. Below the depth, without breadth or once interrupted there is nothing to add.
    const Personality *p = searchPersonality;
    if (static_cast<int32_t>(level) > p->GameTreeMaxDepth || level <= 0 || breadth <= 0 ||
        interrupted == 1)
        return 0;
    if (!node) {
        ReportMessage("Board::AutoWeight", "Invalid Node", M_INTERNAL);
        return 0;
    }
    // A stale candidate that has been claimed since it was weighed cannot be claimed
    // tentatively: doing so would take it from its owner when the move is undone.
    if (node->owner != O_NONE)
        return 0;

    // 2. Claim the node tentatively for the side to move, and find the children: the free
    //    nodes next to the path it forms. At the last level a stand-in path does.
    int32_t sum = 0;
    // The board's own DeltaFree stays out of the look-ahead's way.
    SetOfNodes *savedDeltaFree = DeltaFree;
    DeltaFree = nullptr;
    std::vector<Node *> &found = tentativeChildren;
    // Below the last level nothing more is claimed: there the move may be stood in for.
    const int16_t childBreadth = TrimBreadth(breadth, p->GameTreeBreadthTrim);
    const auto next = static_cast<int16_t>(level + 1);
    const bool lastLevel =
        static_cast<int32_t>(next) > p->GameTreeMaxDepth || next <= 0 || childBreadth <= 0;
    const StandIn standIn = lastLevel ? StandInMove(node, found) : StandIn::notApplicable;
    const bool claimed = standIn == StandIn::notApplicable ? TentativeMove(node, found)
                                                           : standIn == StandIn::claimed;
    if (claimed && gainsStable)
        positionGains->Claimed(NodeIndex(node));
    bool failed = false;

    // 3. Choose the children to look at, on the shared look-ahead stack above the deeper
    //    levels': all of them, or the breadth heaviest, weighed (or their gains taken from an
    //    earlier visit of the same position).
    const std::size_t base = lookAhead.size();
    bool trimmed = false;
    try {
        if (static_cast<int32_t>(found.size()) > breadth) {
            // Keep only the breadth heaviest, as a sorted set would order them (heaviest
            // first, the one weighed later first among equals), visited lightest first.
            // They are kept in that order while weighing: a child weighed later goes before
            // every kept one that is not heavier, and pushes out the last when all are kept.
            lookAhead.resize(base + static_cast<std::size_t>(breadth));
            WeighedChild *kept = lookAhead.data() + base;
            int32_t keptCount = 0;
            // A position reached before by claiming the same nodes in another order has the
            // same gains; those of a new one are kept.
            const uint64_t position = gainsStable ? positionGains->Key(turn) : 0;
            uint32_t knownCount = 0;
            const PositionGains::Gain *known =
                position ? positionGains->Find(position, knownCount) : nullptr;
            const uint32_t knownMark = known ? FreshKnownMark() : 0;
            for (uint32_t i = 0; i < knownCount; ++i) {
                knownAt[known[i].node] = knownMark;
                gainAt[known[i].node] = i;
            }
            const bool keeping = position && !known && positionGains->HasRoom();
            if (keeping)
                positionGains->Begin();
            for (Node *child : found) {
                const int ci = NodeIndex(child);
                int32_t gain;
                if (known && knownAt[ci] == knownMark) {
                    const PositionGains::Gain &g = known[gainAt[ci]];
                    gain = g.gain;
                    moveWins = g.moveWins;
                    opponentWins = g.opponentWins;
                } else {
                    gain = NodeGain(child);
                    if (keeping)
                        positionGains->Add({gain, static_cast<int16_t>(ci),
                                            static_cast<int8_t>(moveWins),
                                            static_cast<int8_t>(opponentWins)});
                }
                const int32_t w = FinishNodeWeight(child, gain);
                if (keptCount == breadth) {
                    if (w < kept[keptCount - 1].weight)
                        continue;
                    --keptCount;
                }
                int32_t at = keptCount++;
                for (; at > 0 && kept[at - 1].weight <= w; --at)
                    kept[at] = kept[at - 1];
                kept[at] = {child, w, gain, moveWins, opponentWins};
            }
            if (keeping)
                positionGains->End(position);
            trimmed = true;
            std::reverse(kept, kept + breadth);
        } else {
            for (Node *child : found)
                lookAhead.push_back({child, NO_WEIGHT, 0, 0, 0});
        }
    } catch (const std::bad_alloc &) {
        ReportMessage("Board::AutoWeight", "Not Enough Memory", M_ERROR);
        lookAhead.resize(base);
        failed = true;
    }

    // 4. Sum each kept child's node weight and its own look-ahead one level down.
    if (!failed) {
        // The gain weighed in the trim still holds when the kept child is weighed again below
        // (only the random draw is new): when the children's own look-ahead returns at once,
        // nothing changes the board in between; otherwise the look-ahead of the children
        // before it leaves the same nodes claimed, so the same gain follows when path weights
        // depend on the paths' figures alone.
        const bool keptGainsHold = lastLevel || gainsStable;
        for (std::size_t i = base; i < lookAhead.size() && interrupted == 0; ++i) {
            const WeighedChild kept = lookAhead[i];
            Node *child = kept.node;
            int32_t childWeight;
            if (trimmed && keptGainsHold) {
                moveWins = kept.moveWins;
                opponentWins = kept.opponentWins;
                childWeight = FinishNodeWeight(child, kept.gain);
            } else {
                childWeight = ComputeNodeWeight(child);
            }
            const int32_t childValue =
                LookAhead(child, static_cast<int16_t>(level + 1), childBreadth);
            sum = wrapAdd(sum, childWeight);
            sum = wrapAdd(sum, childValue);
            CheckInterrupt();
        }
    }
    lookAhead.resize(base);

    // 5. Take the move back, give DeltaFree back, and fade the sum.
    if (standIn == StandIn::claimed)
        TakeBackStandIn(node);
    else
        UndoMove(node);
    if (claimed && gainsStable)
        positionGains->Undone();
    DeltaFree = savedDeltaFree;
    if (failed)
        return 0;
    return applyPercent(sum, p->GameTreeValueFade);
}

void Board::CheckInterrupt() {
    bool fired = false;
    if (RightButtonPressed()) {
        peekMsg.message = WM_RBUTTONDOWN;
        fired = true;
    } else if (timeLimitOn == 1 && wrapSub(CalendarSeconds(), searchStart) > timeLimit) {
        fired = true;
    }
    if (fired)
        interrupted = 1;
}

uint32_t Board::FreshKnownMark() {
    if (++knownMark == 0) { // the marks wrapped: start them afresh
        std::fill(std::begin(knownAt), std::end(knownAt), 0u);
        knownMark = 1;
    }
    return knownMark;
}

Node *Board::HintMove() {
    QueueFreeNodes();
    return AutoMove(0);
}
