// SPDX-License-Identifier: GPL-3.0-or-later
// Stripping the winning path of its dead ends, so that the view can highlight the
// crossing itself.
#include <new>

#include "engine/board.h"
#include "engine/report.h"

// Counts the two sides of the node's axis it links toward, 0 to 2: a neighbour from AdjNodes on
// either side of its coordinate, or the board edge a major node lies on. An equal coordinate
// counts as high for a major node and as low for a minor one.
int16_t Board::LinkedSides(Node *node) {
    SetOfNodes linked;
    AdjNodes(node, &linked, 0);

    bool low = false;
    bool high = false;
    const bool horz = node->owner == O_HORZ;
    const bool major = node->type == T_MAJOR;
    for (NodeEntry *e = linked.head; e; e = e->next) {
        const Node *n = e->node;
        if (horz && major) {
            low = low || n->x < node->x;
            high = high || n->x >= node->x;
        } else if (horz) {
            low = low || n->y <= node->y;
            high = high || n->y > node->y;
        } else if (major) {
            low = low || n->y < node->y;
            high = high || n->y >= node->y;
        } else {
            low = low || n->x <= node->x;
            high = high || n->x > node->x;
        }
    }
    // Example: a horizontal major node at x 0 whose only neighbour is at x 1 gets high from that
    // neighbour and low from the edge, giving 2.
    if (major) {
        const int16_t c = horz ? node->x : node->y;
        low = low || c == 0;
        high = high || c == width - 1;
    }
    return static_cast<int16_t>(low) + static_cast<int16_t>(high);
}

// Frees one member of the side to move that links to fewer than two sides per pass, listing it in
// the returned set for the caller to delete, until a pass frees none or the path is empty.
SetOfNodes *Board::RemoveDeadEndNodes(Path *path, int16_t detach) {
    SetOfNodes *removed = new (std::nothrow) SetOfNodes;
    if (!removed)
        ReportMessage("Board::RemoveDeadEndNodes", "Not Enough Memory", M_CRITICAL);

    bool removedOne = true;
    while (removedOne && path->members.count > 0) {
        removedOne = false;
        for (Node *member = path->members.First(); member; member = path->members.Next()) {
            if (member->owner != turn || LinkedSides(member) >= 2)
                continue;
            if (detach)
                path->RemoveMember(member);
            removed->Add(member, NO_WEIGHT);
            // Without detach, this member no longer matches turn in later passes, so it is skipped
            // and the loop still ends.
            member->owner = O_NONE;
            removedOne = true;
            break; // the walk starts again from the first member
        }
    }
    return removed;
}

// Builds shortestPath only once per won game. The winning node is added back after stripping, so
// it is never removed.
void Board::GetShortestWinningPath() {
    if (gameOver != 1 || !winningNode)
        return;
    if (shortestPath)
        return;
    shortestPath = new (std::nothrow) Path;
    if (!shortestPath)
        ReportMessage("Board::GetShortestWinningPath", "Not Enough Memory", M_CRITICAL);

    Path others;
    for (NodeEntry *e = winningNode->path->members.head; e; e = e->next) {
        if (e->node == winningNode)
            continue;
        others.AddMember(e->node);
        shortestPath->AddMember(e->node);
    }

    const int16_t savedTurn = turn;
    // RemoveDeadEndNodes strips only members owned by turn.
    SetTurn(winningNode->owner);
    delete RemoveDeadEndNodes(shortestPath, 1);
    shortestPath->AddMember(winningNode);
    winningNode->path = shortestPath;
    // Gives every non-winning member back to the winner, stripped ones included, without adding
    // any of them to a path.
    ClaimAll(&others.members, nullptr);
    SetTurn(savedTurn);
}

void Board::ClaimAll(SetOfNodes *set, Path *path) {
    for (NodeEntry *e = set->head; e; e = e->next) {
        e->node->owner = turn;
        if (path)
            path->AddMember(e->node);
    }
}
