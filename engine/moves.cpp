// SPDX-License-Identifier: GPL-3.0-or-later
// Claiming and releasing nodes: linking, forming and merging paths, win detection, and
// keeping DeltaFree (the free nodes whose weights the computer player must refresh).
#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/path_score.h"
#include "engine/report.h"

int Board::LinkedNodes(Node *node, int16_t owner, Node *out[MAX_LINKS]) {
    int n = 0;
    const LinkTable::Scan *scan = links.ScanOf(node);
    if (scan && (owner == O_NONE || owner == O_VERT || owner == O_HORZ)) {
        for (int k = scan->count - 1; k >= 0; --k) { // the walk is the scan read backwards
            Node *linked = links.NodeOf(scan->index[k]);
            if ((scan->walkBits[owner] >> k & 1u) && linked->owner == owner)
                out[n++] = linked;
        }
        return n;
    }
    if (node->type != T_MAJOR && node->type != T_MINOR)
        return 0; // an unplaced node has no links
    for (NodeEntry *e = node->crossLinks.head; e && n < MAX_LINKS; e = e->next)
        if (e->node->owner == owner)
            out[n++] = e->node;
    return n;
}

void Board::AdjNodes(Node *node, SetOfNodes *target, int16_t mode) {
    Node *linked[MAX_LINKS];
    const int n = LinkedNodes(node, mode == 0 ? turn : O_NONE, linked);
    for (int i = 0; i < n; ++i)
        target->AddUnique(linked[i], NO_WEIGHT);
}

namespace {

// Takes the path of the next linked node; true once two distinct paths are known (at most
// two meet at a node).
bool TakeLinkedPath(Path *p, Path *&first, Path *&second) {
    if (!first)
        first = p;
    else if (p && p != first)
        second = p;
    return second != nullptr;
}

} // namespace

void Board::LinkedPaths(Node *node, Path *&first, Path *&second) {
    first = nullptr;
    second = nullptr;
    VisitLinkedNewestFirst(
        node, turn, [&](Node *linked) { return TakeLinkedPath(linked->path, first, second); });
}

// A new path holding only the node.
static Path *PathOf(Node *node) {
    Path *path = new (std::nothrow) Path;
    if (!path)
        ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
    path->AddMember(node);
    return path;
}

Path *Board::ResultingPath(Node *node) {
    Path *first = nullptr;
    Path *second = nullptr;
    LinkedPaths(node, first, second);

    // The node and the joined paths' members are distinct, so each goes in front without
    // looking for an earlier entry: the second path's members (reversed), the first's
    // (reversed), the node last.
    Path *path = PathOf(node);
    for (Path *joined : {first, second})
        if (joined)
            for (NodeEntry *e = joined->members.head; e; e = e->next)
                path->members.Add(e->node, NO_WEIGHT);
    return path;
}

Path *Board::AdoptPath(Path *path) {
    sideShares.PathsChanged(turn);
    Path *old[2] = {nullptr, nullptr};
    for (NodeEntry *e = path->members.head; e; e = e->next) {
        Node *member = e->node;
        if (member->path && member->path != path) {
            if (!old[0])
                old[0] = member->path;
            else if (member->path != old[0] && !old[1])
                old[1] = member->path;
        }
        member->path = path;
        member->owner = turn;
    }
    delete old[0];
    delete old[1];
    return path;
}

bool Board::MovableNode(Node *node) {
    if (!node) {
        ReportMessage("Board::MakeMove()", "Null Node Pointer", M_INTERNAL);
        return false;
    }
    if (!NodeAt(node->type, node->x, node->y)) {
        ReportMessage("Board::MakeMove()", "Invalid Board Position", M_INTERNAL);
        return false;
    }
    return true;
}

Path *Board::ClaimNode(Node *node, std::vector<Node *> *freeNeighbours) {
    sideShares.PathsChanged(turn);
    // The new path is the one ResultingPath describes; it takes over the joined paths'
    // entries, and its figures follow from their caches when those are current.
    Path *first = nullptr;
    Path *second = nullptr;
    LinkedPaths(node, first, second);
    links.OwnerChanged(node, node->owner, turn);
    PathFigures figures;
    bool figuresKnown = true;
    for (Path *joined : {second, first}) {
        if (joined && joined->weightValid == 1)
            figures.Merge(CachedFigures(*joined));
        else if (joined)
            figuresKnown = false;
    }
    Path *path = PathOf(node);
    if (!path) {
        ReportMessage("Board::MakeMove()", "No Path Resulted From Move", M_ERROR);
        return nullptr;
    }
    node->owner = turn;
    node->path = path;

    // The joined paths' members move over one by one, as AdoptPath would make them the new
    // path's. Their order from the new path's tail is the node, the first path's members, the
    // second's: the order in which FreeNeighbours takes them, so the free neighbours are
    // gathered on the way.
    if (freeNeighbours)
        gathering.Start();
    auto adopt = [&](Node *member) {
        member->path = path;
        member->owner = turn;
        if (freeNeighbours)
            gathering.Gather(member, links);
    };
    if (freeNeighbours)
        gathering.Gather(node, links);
    for (Path *joined : {first, second})
        if (joined) {
            path->members.TakeReversed(joined->members, adopt);
            delete joined;
        }
    if (freeNeighbours)
        freeNeighbours->assign(gathering.begin(), gathering.end());

    // Weighing reads every member's owner, so it follows the adoption.
    if (figuresKnown) {
        figures.Merge(MemberFigures(*node, node->owner));
        WeighPath(path, &figures, WeighingPersonality());
    } else {
        ComputePathWeight(path);
    }
    return path;
}

int16_t Board::MakeMove(Node *node, int16_t record) {
    if (!MovableNode(node))
        return 0;
    if (!replaying && DeltaFree && moveCount != 0) {
        delete DeltaFree;
        DeltaFree = nullptr;
    }
    Path *path = ClaimNode(node, nullptr);
    if (!path)
        return 0;

    if (!replaying) {
        ++moveCount;
        if (!DeltaFree)
            DeltaFree = PathAdjFreeNodes(path);
        else
            DeltaFree->Remove(node);
        if (!searching && !gameOver) {
            gameOver = path->winner;
            if (gameOver == 1)
                winningNode = node;
        }
        if (record == 1) {
            if (turn == O_VERT)
                lastVertMove = node;
            else if (turn == O_HORZ)
                lastHorzMove = node;
            SwapTurns();
        }
    }
#ifdef ZARVIK_CHECK_INVARIANTS
    if (!replaying && !loading)
        ReportBrokenInvariants(*this);
#endif
    return searching ? path->winner : gameOver;
}

bool Board::TentativeMove(Node *node, std::vector<Node *> &children) {
    children.clear();
    if (!MovableNode(node))
        return false;
    if (!ClaimNode(node, &children))
        return false;
    ++moveCount;
#ifdef ZARVIK_CHECK_INVARIANTS
    if (!loading)
        ReportBrokenInvariants(*this);
#endif
    return true;
}

int16_t Board::MakeMoveAt(int16_t type, int16_t x, int16_t y, int16_t record) {
    return MakeMove(NodeAt(type, x, y), record);
}

SetOfNodes *Board::PathAdjFreeNodes(Path *path) {
    if (!path) {
        ReportMessage("Board::PathAdjFreeNodes", "Null Path Pointer", M_INTERNAL);
        return nullptr;
    }
    SetOfNodes *set = new (std::nothrow) SetOfNodes;
    if (!set) {
        ReportMessage("Board::PathAdjFreeNodes", "Not Enough Memory", M_ERROR);
        return nullptr;
    }
    std::vector<Node *> &found = freeNeighbours;
    FreeNeighbours(path, found);
    for (auto n = found.rbegin(); n != found.rend(); ++n)
        set->Add(*n, NO_WEIGHT);
    return set;
}

void Board::FreeNeighbours(Path *path, std::vector<Node *> &found) {
    std::vector<Node *> &members = pathMembers;
    members.clear();
    for (NodeEntry *e = path->members.head; e; e = e->next)
        members.push_back(e->node);
    gathering.Start();
    for (auto m = members.rbegin(); m != members.rend(); ++m)
        gathering.Gather(*m, links);
    found.assign(gathering.begin(), gathering.end());
}
