// Claiming and releasing nodes: linking, forming and merging paths, win detection, and
// keeping DeltaFree (the free nodes whose weights the computer player must refresh).
#include <new>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/report.h"

static void AddOwned(SetOfNodes &links, int16_t owner, SetOfNodes *target) {
    for (NodeEntry *e = links.head; e; e = e->next)
        if (e->node->owner == owner)
            target->AddUnique(e->node, NO_WEIGHT);
}

void Board::AdjNodes(Node *node, SetOfNodes *target, int16_t mode) {
    const int16_t owner = mode == 0 ? turn : O_NONE;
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

Path *Board::ResultingPath(Node *node) {
    SetOfNodes linked;
    AdjNodes(node, &linked, 0);

    // At most two distinct paths meet at a node.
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

    Path *path = new (std::nothrow) Path;
    if (!path)
        ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
    path->AddMember(node);
    for (Path *joined : {first, second})
        if (joined)
            for (NodeEntry *e = joined->members.head; e; e = e->next)
                path->AddMember(e->node);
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
#ifdef ZARVIK_CHECK_INVARIANTS
    if (!replaying && !loading)
        ReportBrokenInvariants(*this);
#endif
    return searching ? path->winner : gameOver;
}

int16_t Board::MakeMoveAt(int16_t type, int16_t x, int16_t y, int16_t record) {
    return MakeMove(NodeAt(type, x, y), record);
}

int16_t Board::UndoMove(Node *node) {
    if (!node) {
        ReportMessage("Board::UndoMove", "Invalid Board Position", M_WARNING);
        return 0;
    }
    if (!searching && node->owner != turn) {
        if (!loading)
            ReportMessage("Board::UndoMove", "Cannot Undo Nodes You Don't Own!", M_WARNING);
        return 0;
    }

    // Free every other member, then re-claim them one by one so that what remains forms
    // its paths again, split where the released node joined them.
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
        if (shortestPath == path)
            shortestPath = nullptr;
        delete path;
    }
    node->owner = O_NONE;
    node->path = nullptr;

    replaying = 1;
    for (NodeEntry *e = remaining.head; e; e = e->next)
        MakeMove(e->node, 0);
    replaying = 0;

    --moveCount;
#ifdef ZARVIK_CHECK_INVARIANTS
    if (!loading)
        ReportBrokenInvariants(*this);
#endif
    return 1;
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
    for (NodeEntry *e = path->members.head; e; e = e->next)
        AdjNodes(e->node, set, 1);
    return set;
}
