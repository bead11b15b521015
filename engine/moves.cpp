// Claiming and releasing nodes: linking, forming and merging paths, win detection, and
// keeping DeltaFree (the free nodes whose weights the computer player must refresh).
#include <new>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/report.h"

// Same-lattice links by the owner's crossing direction (both for free neighbours), then the
// links to the other lattice.
void Board::RecordLinkWalks() {
    if (!linkWalks)
        linkWalks.reset(new (std::nothrow) LinkWalks);
    if (!linkWalks)
        ReportMessage("Board::Resize", "Not Enough Memory", M_CRITICAL);
    auto record = [](LinkWalk &walk, std::initializer_list<SetOfNodes *> sets) {
        walk.count = 0;
        for (SetOfNodes *links : sets)
            for (NodeEntry *e = links->head; e && walk.count < MAX_LINKS; e = e->next)
                walk.node[walk.count++] = e->node;
    };
    auto recordNode = [&](Node &node) {
        const int i = NodeIndex(&node);
        LinkWalk &free = linkWalks->bySide[O_NONE][i];
        record(free, {&node.vertLinks, &node.horzLinks, &node.crossLinks});
        free.vertCount = node.vertLinks.count;
        free.horzCount = node.horzLinks.count;
        record(linkWalks->bySide[O_VERT][i], {&node.vertLinks, &node.crossLinks});
        record(linkWalks->bySide[O_HORZ][i], {&node.horzLinks, &node.crossLinks});
    };
    for (int16_t x = 0; x < width; ++x)
        for (int16_t y = 0; y < width; ++y) {
            recordNode(majors[x][y]);
            if (x < width - 1 && y < width - 1)
                recordNode(minors[x][y]);
        }
}

const Board::LinkWalk *Board::WalkOf(const Node *node, int16_t owner) const {
    if (owner != O_NONE && owner != O_VERT && owner != O_HORZ)
        return nullptr;
    if (node->type != T_MAJOR && node->type != T_MINOR)
        return nullptr;
    return &linkWalks->bySide[owner][NodeIndex(node)];
}

int Board::LinkedNodes(Node *node, int16_t owner, Node *out[MAX_LINKS]) {
    int n = 0;
    if (const LinkWalk *walk = WalkOf(node, owner)) {
        for (int i = 0; i < walk->count; ++i)
            if (walk->node[i]->owner == owner)
                out[n++] = walk->node[i];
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

void Board::LinkedPathsOfBothSides(Node *node, Path *first[3], Path *second[3]) {
    const LinkWalk *walk = WalkOf(node, O_NONE);
    if (!walk) {
        const int16_t side = turn;
        for (int16_t s : {O_VERT, O_HORZ}) {
            turn = s;
            LinkedPaths(node, first[s], second[s]);
        }
        turn = side;
        return;
    }
    int16_t owners[MAX_LINKS];
    Path *paths[MAX_LINKS];
    for (int i = 0; i < walk->count; ++i) {
        owners[i] = walk->node[i]->owner;
        paths[i] = walk->node[i]->path;
    }
    // A side's links are its same-lattice ones, then the cross links; newest first is the
    // reverse of that.
    const int crossStart = walk->vertCount + walk->horzCount;
    for (int16_t s : {O_VERT, O_HORZ}) {
        first[s] = nullptr;
        second[s] = nullptr;
        const int sameStart = s == O_VERT ? 0 : walk->vertCount;
        const int sameEnd = s == O_VERT ? walk->vertCount : crossStart;
        bool done = false;
        for (int i = walk->count - 1; i >= crossStart && !done; --i)
            if (owners[i] == s)
                done = TakeLinkedPath(paths[i], first[s], second[s]);
        for (int i = sameEnd - 1; i >= sameStart && !done; --i)
            if (owners[i] == s)
                done = TakeLinkedPath(paths[i], first[s], second[s]);
    }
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

Path *Board::MergedPath(Node *node, Path *first, Path *second) {
    Path *path = PathOf(node);
    for (Path *joined : {first, second})
        if (joined)
            path->members.TakeReversed(joined->members);
    return path;
}

Path *Board::AdoptPath(Path *path) {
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

int16_t Board::MakeMove(Node *node, int16_t record) {
    if (!node) {
        ReportMessage("Board::MakeMove()", "Null Node Pointer", M_INTERNAL);
        return 0;
    }
    if (!NodeAt(node->type, node->x, node->y)) {
        ReportMessage("Board::MakeMove()", "Invalid Board Position", M_INTERNAL);
        return 0;
    }
    if (!replaying && DeltaFree && moveCount != 0) {
        delete DeltaFree;
        DeltaFree = nullptr;
    }
    // The new path is the one ResultingPath describes; it takes over the joined paths'
    // entries, and its figures follow from their caches when those are current.
    Path *first = nullptr;
    Path *second = nullptr;
    LinkedPaths(node, first, second);
    PathFigures figures;
    bool figuresKnown = true;
    for (Path *joined : {second, first}) {
        if (joined && joined->weightValid == 1)
            figures.Merge(CachedFigures(*joined));
        else if (joined)
            figuresKnown = false;
    }
    Path *path = MergedPath(node, first, second);
    if (!path) {
        ReportMessage("Board::MakeMove()", "No Path Resulted From Move", M_ERROR);
        return 0;
    }
    node->owner = turn;
    node->path = path;
    AdoptPath(path);
    // Weighing reads every member's owner, so it follows the adoption.
    if (figuresKnown) {
        figures.AddMember(*node);
        WeighPath(path, &figures);
    } else {
        ComputePathWeight(path);
    }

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
    // Gathering each member's free neighbours into the set one by one, a node found again
    // moves to the front: the set ends up holding every node once, ordered by when it was
    // found last, latest first. Note the last finding of each, then add them in that order.
    adjacentSeen.clear();
    for (NodeEntry *e = path->members.head; e; e = e->next) {
        Node *linked[MAX_LINKS];
        const int n = LinkedNodes(e->node, O_NONE, linked);
        for (int i = 0; i < n; ++i) {
            lastSeen[NodeIndex(linked[i])] = static_cast<int32_t>(adjacentSeen.size());
            adjacentSeen.push_back(linked[i]);
        }
    }
    for (std::size_t i = 0; i < adjacentSeen.size(); ++i)
        if (lastSeen[NodeIndex(adjacentSeen[i])] == static_cast<int32_t>(i))
            set->Add(adjacentSeen[i], NO_WEIGHT);
    return set;
}
