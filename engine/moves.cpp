// Claiming and releasing nodes: linking, forming and merging paths, win detection, and
// keeping DeltaFree (the free nodes whose weights the computer player must refresh).
#include <new>

#include "engine/board.h"
#include "engine/report.h"

// Same-lattice links by the owner's crossing direction (both for free neighbours), then the
// links to the other lattice.
int Board::LinkedNodes(Node *node, int16_t owner, Node *out[MAX_LINKS]) {
    int n = 0;
    auto walk = [&](SetOfNodes &links) {
        for (NodeEntry *e = links.head; e; e = e->next)
            if (e->node->owner == owner && n < MAX_LINKS)
                out[n++] = e->node;
    };
    if (owner == O_VERT) {
        walk(node->vertLinks);
    } else if (owner == O_HORZ) {
        walk(node->horzLinks);
    } else if (owner == O_NONE) {
        walk(node->vertLinks);
        walk(node->horzLinks);
    }
    walk(node->crossLinks);
    return n;
}

void Board::AdjNodes(Node *node, SetOfNodes *target, int16_t mode) {
    Node *linked[MAX_LINKS];
    const int n = LinkedNodes(node, mode == 0 ? turn : O_NONE, linked);
    for (int i = 0; i < n; ++i)
        target->AddUnique(linked[i], NO_WEIGHT);
}

// The linked set yields the nodes newest first, the reverse of the walk; at most two
// distinct paths meet at a node.
void Board::LinkedPaths(Node *node, Path *&first, Path *&second) {
    Node *linked[MAX_LINKS];
    first = nullptr;
    second = nullptr;
    for (int i = LinkedNodes(node, turn, linked) - 1; i >= 0; --i) {
        Path *p = linked[i]->path;
        if (!first) {
            first = p;
        } else if (p && p != first) {
            second = p;
            return;
        }
    }
}

Path *Board::ResultingPath(Node *node) {
    Path *first = nullptr;
    Path *second = nullptr;
    LinkedPaths(node, first, second);

    Path *path = new (std::nothrow) Path;
    if (!path)
        ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
    // The node and the joined paths' members are distinct, so each goes in front without
    // looking for an earlier entry: the second path's members (reversed), the first's
    // (reversed), the node last.
    path->AddMember(node);
    for (Path *joined : {first, second})
        if (joined)
            for (NodeEntry *e = joined->members.head; e; e = e->next)
                path->members.Add(e->node, NO_WEIGHT);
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
    Path *path = ResultingPath(node);
    if (!path) {
        ReportMessage("Board::MakeMove()", "No Path Resulted From Move", M_ERROR);
        return 0;
    }
    node->owner = turn;
    node->path = path;
    AdoptPath(path);
    // Weighing reads every member's owner, so it follows the adoption.
    ComputePathWeight(path);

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
