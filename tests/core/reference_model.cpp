// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_model.h"

#include <new>

#include "engine/report.h"
#include "engine/wrap_arith.h"
#include "player/random.h"
#include "player/search_interrupt.h"

namespace reference {

namespace {

// AddUnique keeps a node that is reached through two link sets from appearing twice.
void AddOwned(SetOfNodes &links, int16_t owner, SetOfNodes *target) {
    for (NodeEntry *e = links.head; e; e = e->next)
        if (e->node->owner == owner)
            target->AddUnique(e->node, NO_WEIGHT);
}

// Scales breadth by (100 - trimPercent)% with wrapping arithmetic, then narrows the result to
// int16. For example, breadth 10 with trim 20 gives 10 x 80 / 100 = 8.
int16_t TrimBreadth(int32_t breadth, int32_t trimPercent) {
    return static_cast<int16_t>(applyPercent(breadth, wrapSub(100, trimPercent)));
}

} // namespace

// Mode 0 collects the nodes the side to move owns, through that side's own links and the cross
// links. Any other mode collects free nodes through all three link sets.
void AdjNodes(Board &b, Node *node, SetOfNodes *target, int16_t mode) {
    const int16_t owner = mode == 0 ? b.turn : O_NONE;
    if (owner == O_VERT) {
        AddOwned(node->vertLinks, owner, target);
    } else if (owner == O_HORZ) {
        AddOwned(node->horzLinks, owner, target);
    } else if (owner == O_NONE) {
        AddOwned(node->vertLinks, owner, target);
        AddOwned(node->horzLinks, owner, target);
    }
    AddOwned(node->crossLinks, owner, target);
}

// Builds a new path holding node plus every member of at most two distinct owned neighbouring
// paths, which are the paths claiming node would join. The caller owns the result, and the
// neighbouring paths are only read.
Path *ResultingPath(Board &b, Node *node) {
    SetOfNodes linked;
    AdjNodes(b, node, &linked, 0);
    Path *first = nullptr;
    Path *second = nullptr;
    for (NodeEntry *e = linked.head; e; e = e->next) {
        Path *p = e->node->path;
        if (!first) {
            first = p;
        } else if (p && p != first) {
            second = p;
            break;
        }
    }
    Path *path = new Path;
    path->AddMember(node);
    for (Path *joined : {first, second})
        if (joined)
            for (NodeEntry *e = joined->members.head; e; e = e->next)
                path->AddMember(e->node);
    return path;
}

int16_t MakeMove(Board &b, Node *node, int16_t record) {
    if (!node) {
        ReportMessage("Board::MakeMove()", "Null Node Pointer", M_INTERNAL);
        return 0;
    }
    if (!b.NodeAt(node->type, node->x, node->y)) {
        ReportMessage("Board::MakeMove()", "Invalid Board Position", M_INTERNAL);
        return 0;
    }
    // After the first move, the old free-node set is dropped and rebuilt below from the nodes next
    // to the new path. On the first move, a set built beforehand, as HintMove does, is kept and
    // only loses the claimed node.
    if (!b.replaying && b.DeltaFree && b.moveCount != 0) {
        delete b.DeltaFree;
        b.DeltaFree = nullptr;
    }
    Path *path = ResultingPath(b, node);
    node->owner = b.turn;
    node->path = path;
    b.AdoptPath(path);
    ComputePathWeight(b, path);
    if (!b.replaying) {
        ++b.moveCount;
        if (!b.DeltaFree)
            b.DeltaFree = PathAdjFreeNodes(b, path);
        else
            b.DeltaFree->Remove(node);
        // Game over is recorded only outside a search, so trial moves in the look-ahead cannot end
        // the game.
        if (!b.searching && !b.gameOver) {
            b.gameOver = path->winner;
            if (b.gameOver == 1)
                b.winningNode = node;
        }
        if (record == 1) {
            if (b.turn == O_VERT)
                b.lastVertMove = node;
            else if (b.turn == O_HORZ)
                b.lastHorzMove = node;
            b.SwapTurns();
        }
    }
    return b.searching ? path->winner : b.gameOver;
}

int16_t UndoMove(Board &b, Node *node) {
    if (!node) {
        ReportMessage("Board::UndoMove", "Invalid Board Position", M_WARNING);
        return 0;
    }
    if (!b.searching && node->owner != b.turn) {
        if (!b.loading)
            ReportMessage("Board::UndoMove", "Cannot Undo Nodes You Don't Own!", M_WARNING);
        return 0;
    }
    // Frees the whole path that contains node, then replays its other members as claims for b.turn
    // so they rebuild whatever paths remain without node. Outside a search, the ownership check
    // above makes b.turn their owner.
    SetOfNodes remaining;
    Path *path = node->path;
    if (path) {
        for (NodeEntry *e = path->members.head; e; e = e->next) {
            Node *member = e->node;
            if (member == node)
                continue;
            remaining.Add(member, NO_WEIGHT);
            member->owner = O_NONE;
            member->path = nullptr;
        }
        // Clears shortestPath when it points at the path being deleted, so it does not keep
        // pointing at freed memory.
        if (b.shortestPath == path)
            b.shortestPath = nullptr;
        delete path;
    }
    node->owner = O_NONE;
    node->path = nullptr;
    // While replaying, the claims do not count moves, touch the free-node set or change the turn,
    // so the single decrement undoes only the original claim.
    b.replaying = 1;
    for (NodeEntry *e = remaining.head; e; e = e->next)
        MakeMove(b, e->node, 0);
    b.replaying = 0;
    --b.moveCount;
    return 1;
}

SetOfNodes *PathAdjFreeNodes(Board &b, Path *path) {
    if (!path) {
        ReportMessage("Board::PathAdjFreeNodes", "Null Path Pointer", M_INTERNAL);
        return nullptr;
    }
    SetOfNodes *set = new SetOfNodes;
    for (NodeEntry *e = path->members.head; e; e = e->next)
        AdjNodes(b, e->node, set, 1);
    return set;
}

// Weighs a path once and caches the result in weight until weightValid is cleared; every sum wraps
// modulo 2^32.
int32_t ComputePathWeight(Board &b, Path *path) {
    if (path->weightValid == 1)
        return path->weight;
    const Personality *p = b.searching ? b.searchPersonality : b.personality;
    if (!p)
        ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
    path->anchored = 0;
    path->winner = 0;
    const int16_t m = path->members.count;
    // Starts with m x PathMemberCount, then adds k x PathMemberCount for the k-th member, giving
    // PathMemberCount x m(m+3)/2. For example, 3 members at factor 1 give 3 + 6 = 9.
    path->weight = wrapMul(m, p->PathMemberCount);
    if (m <= 0) {
        ReportMessage("Board::ComputeWeight", "Path Has No Members!", M_WARNING);
        return 0;
    }
    int32_t s = 0;
    bool hasMajor = false;
    bool hasMinor = false;
    for (NodeEntry *e = path->members.head; e; e = e->next) {
        const Node *member = e->node;
        s = wrapAdd(s, p->PathMemberCount);
        path->weight = wrapAdd(path->weight, s);
        // The span coordinate runs along the owner's direction: x for Horizontal, y for Vertical.
        int16_t c = 0;
        if (member->owner == O_HORZ)
            c = member->x;
        else if (member->owner == O_VERT)
            c = member->y;
        else
            ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
        if (member->type == T_MAJOR) {
            if (!hasMajor || c < path->majorMin)
                path->majorMin = c;
            if (!hasMajor || c > path->majorMax)
                path->majorMax = c;
            hasMajor = true;
        } else if (member->type == T_MINOR) {
            if (!hasMinor || c < path->minorMin)
                path->minorMin = c;
            if (!hasMinor || c > path->minorMax)
                path->minorMax = c;
            hasMinor = true;
        } else {
            ReportMessage("Board::ComputePathWeight()", "Invalid Node Type", M_ERROR);
        }
    }
    path->majorSpan = hasMajor ? static_cast<int16_t>(path->majorMax - path->majorMin + 1) : 0;
    path->minorSpan = hasMinor ? static_cast<int16_t>(path->minorMax - path->minorMin + 1) : 0;
    s = 0;
    // Each span adds its factor times 1 + 2 + ... + span. Majors at x 1 and 3 give span 3, which
    // adds 6 at factor 1.
    for (int16_t i = 0; i < path->majorSpan; ++i) {
        s = wrapAdd(s, p->PathMajorSpan);
        path->weight = wrapAdd(path->weight, s);
    }
    s = 0;
    for (int16_t i = 0; i < path->minorSpan; ++i) {
        s = wrapAdd(s, p->PathMinorSpan);
        path->weight = wrapAdd(path->weight, s);
    }
    // Anchored when the majors' lowest coordinate is the last column or their highest is 0. A lone
    // major at x 0 or x 5 on width 6 qualifies; a full row from 0 to 5 does not.
    if (path->majorMin == b.width - 1 || path->majorMax == 0) {
        path->anchored = 1;
        path->weight = wrapAdd(path->weight, p->PathIsAnchored);
    }
    if (path->majorSpan >= b.width) {
        path->winner = 1;
        path->weight = wrapAdd(path->weight, p->PathIsWinner);
    }
    path->weightValid = 1;
    return path->weight;
}

int32_t ComputeNodeWeight(Board &b, Node *node) {
    const Personality *p = b.searchPersonality ? b.searchPersonality : b.personality;
    b.opponentWins = 0;
    b.moveWins = 0;
    int32_t gain[2] = {0, 0};
    // Trial-claims node first for the opponent (k 0, turns swapped) and then for the side to move
    // (k 1), recording each side's gain and win flag. The two swaps leave the turn as it was.
    for (int k = 0; k < 2; ++k) {
        if (k == 0)
            b.SwapTurns();
        node->owner = b.turn;
        Path *resulting = ResultingPath(b, node);
        const int32_t resultingWeight = ComputePathWeight(b, resulting);
        SetOfNodes linked;
        AdjNodes(b, node, &linked, 0);
        int32_t absorbed = 0;
        int32_t f = 0;
        Path *p1 = nullptr;
        Path *p2 = nullptr;
        // Absorbed is the first neighbouring path's weight. A second distinct path adds its own
        // weight plus BoardPathCount (f = -1 subtracts -BoardPathCount), and the scan stops there.
        for (NodeEntry *e = linked.head; e; e = e->next) {
            Path *path = e->node->path;
            if (!p1) {
                p1 = path;
                absorbed = p1 ? ComputePathWeight(b, p1) : 0;
                f = 0;
            } else if (path && path != p1 && !p2) {
                p2 = path;
                absorbed = wrapAdd(absorbed, ComputePathWeight(b, p2));
                f = -1;
            }
            absorbed = wrapSub(absorbed, wrapMul(f, p->BoardPathCount));
            if (p2)
                break;
        }
        // Gain is what the joined path weighs beyond the paths it absorbs. For example, joining
        // two paths of weight 3 into one of 15 at BoardPathCount 7 gains 15 - 13 = 2.
        gain[k] = wrapSub(resultingWeight, absorbed);
        if (k == 0) {
            b.SwapTurns();
            b.opponentWins = resulting->winner;
        } else {
            b.moveWins = resulting->winner;
        }
        delete resulting;
    }
    node->owner = O_NONE;
    // The mover's gain plus the opponent's gain scaled by GamePredictability%; with the defaults,
    // 3 + 3 x 1 / 100 = 3.
    int32_t w = wrapAdd(gain[1], applyPercent(gain[0], p->GamePredictability));
    // q is the low 16 bits of NodeRandom plus 1, wrapped to 16 bits. NodeRandom 1 gives 2, 65535
    // or -1 give 0, and 32767 gives -32768.
    const int16_t q = static_cast<int16_t>(static_cast<int16_t>(p->NodeRandom) + 1);
    const int32_t r = NextRandom();
    w = wrapAdd(w, (static_cast<int32_t>(q) * r) / 32768);
    if (node->type == T_MAJOR)
        w = wrapAdd(w, p->NodeMajor);
    else if (node->type == T_MINOR)
        w = wrapAdd(w, p->NodeMinor);
    return w;
}

Node *AutoMove(Board &b, int32_t limit) {
    if (b.gameOver == 1)
        return nullptr;
    if (!b.personality || !b.candidates)
        return nullptr;
    b.searching = 1;
    b.searchPersonality = b.personality;
    // workCandidates points at b.candidates itself, so the weights added below stay in that set
    // after the search.
    b.workCandidates = b.candidates;
    b.interrupted = 0;
    const Personality *p = b.searchPersonality;
    if (limit > 0) {
        b.timeLimit = limit;
        b.searchStart = CalendarSeconds();
        b.timeLimitOn = 1;
    } else {
        b.timeLimitOn = 0;
    }
    b.workCandidates->Remove(b.lastHorzMove);
    b.workCandidates->Remove(b.lastVertMove);
    Node *best = nullptr;
    int32_t bestValue = INT32_MIN;
    if (!b.DeltaFree) {
        ReportMessage("Board::AutoMove", "DeltaFree is Empty!", M_INTERNAL);
    } else {
        for (NodeEntry *e = b.DeltaFree->head; e; e = e->next) {
            Node *n = e->node;
            int32_t w = ComputeNodeWeight(b, n);
            // With PathIsWinner at 100 or more, a node that wins, or blocks the opponent's win,
            // gets a bonus and is chosen without look-ahead. The winning bonus is the larger one,
            // and a node that does both gets both.
            if (b.moveWins == 1 && p->PathIsWinner >= 100) {
                w = wrapAdd(w, 1073741823);
                if (w > bestValue) {
                    best = n;
                    bestValue = w;
                }
            }
            if (b.opponentWins == 1 && p->PathIsWinner >= 100) {
                w = wrapAdd(w, 536870911);
                if (w > bestValue) {
                    best = n;
                    bestValue = w;
                }
            }
            b.workCandidates->AddUnique(n, w);
        }
    }
    const int16_t breadth = TrimBreadth(p->GameTreeMaxBreadth, p->GameTreeBreadthTrim);
    if (!best) {
        int16_t i = 0;
        for (NodeEntry *e = b.workCandidates->head;
             e && static_cast<int32_t>(i) < p->GameTreeMaxBreadth && b.interrupted == 0;
             e = e->next) {
            int32_t v = e->weight;
            const int32_t own = AutoWeight(b, e->node, 2, breadth);
            v = wrapAdd(v, own);
            // The opponent's look-ahead runs with turns swapped and counts by GamePredictability%;
            // the second swap restores the turn.
            b.SwapTurns();
            const int32_t theirs = AutoWeight(b, e->node, 2, breadth);
            v = wrapAdd(v, applyPercent(theirs, p->GamePredictability));
            b.SwapTurns();
            if (v > bestValue) {
                best = e->node;
                bestValue = v;
            }
            b.CheckInterrupt();
            i = static_cast<int16_t>(i + 1);
        }
    }
    b.searching = 0;
    b.workCandidates = nullptr;
    b.searchPersonality = nullptr;
    return best;
}

// Claims node without switching turns and weighs up to breadth of the free nodes next to its path.
// It recurses one level deeper for each, undoes the claim, and returns the sum scaled by
// GameTreeValueFade%; for example, 50 at 80% gives 40.
int32_t AutoWeight(Board &b, Node *node, int16_t level, int16_t breadth) {
    const Personality *p = b.searchPersonality;
    if (static_cast<int32_t>(level) > p->GameTreeMaxDepth || level <= 0 || breadth <= 0 ||
        b.interrupted == 1)
        return 0;
    if (!node) {
        ReportMessage("Board::AutoWeight", "Invalid Node", M_INTERNAL);
        return 0;
    }
    if (node->owner != O_NONE)
        return 0;
    int32_t sum = 0;
    // With DeltaFree null, MakeMove builds a fresh set of the free nodes next to the new path, and
    // that set becomes this level's children. The caller's set is restored at the end.
    SetOfNodes *savedDeltaFree = b.DeltaFree;
    b.DeltaFree = nullptr;
    MakeMove(b, node, 0);
    SetOfNodes *children = b.DeltaFree;
    b.DeltaFree = nullptr;
    // When there are more children than breadth, each one is weighed into a SetOfNodes(1) set, and
    // only that set's first breadth entries are kept.
    if (children && children->count > breadth) {
        SetOfNodes *heaviest = new SetOfNodes(1);
        for (NodeEntry *e = children->head; e; e = e->next) {
            const int32_t w = ComputeNodeWeight(b, e->node);
            heaviest->Add(e->node, w);
        }
        delete children;
        children = new SetOfNodes;
        int16_t kept = 0;
        for (NodeEntry *e = heaviest->head; e && kept < breadth; e = e->next, ++kept)
            children->Add(e->node, NO_WEIGHT);
        delete heaviest;
    }
    if (children) {
        const int16_t childBreadth = TrimBreadth(breadth, p->GameTreeBreadthTrim);
        for (NodeEntry *e = children->head; e && b.interrupted == 0; e = e->next) {
            const int32_t childWeight = ComputeNodeWeight(b, e->node);
            const int32_t childValue =
                AutoWeight(b, e->node, static_cast<int16_t>(level + 1), childBreadth);
            sum = wrapAdd(sum, childWeight);
            sum = wrapAdd(sum, childValue);
            b.CheckInterrupt();
        }
    }
    delete children;
    b.DeltaFree = nullptr;
    UndoMove(b, node);
    delete b.DeltaFree;
    b.DeltaFree = savedDeltaFree;
    return applyPercent(sum, p->GameTreeValueFade);
}

// Adds every free major and every free minor to DeltaFree, then searches without a time limit.
// Minors exist only for x and y below width - 1, and AddUnique keeps nodes already in the set from
// being added twice.
Node *HintMove(Board &b) {
    if (!b.DeltaFree)
        b.DeltaFree = new SetOfNodes;
    for (int16_t x = 0; x < b.width; ++x) {
        for (int16_t y = 0; y < b.width; ++y) {
            Node *major = &b.majors[x][y];
            if (major->owner == O_NONE)
                b.DeltaFree->AddUnique(major, NO_WEIGHT);
            if (x < b.width - 1 && y < b.width - 1 && b.minors[x][y].owner == O_NONE)
                b.DeltaFree->AddUnique(&b.minors[x][y], NO_WEIGHT);
        }
    }
    return AutoMove(b, 0);
}

} // namespace reference
