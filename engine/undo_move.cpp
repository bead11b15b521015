// SPDX-License-Identifier: GPL-3.0-or-later
// Taking back one node: the rest of its path is claimed again member by member, so that it
// splits where the released node joined it. The paths that result, and the order of their
// members, are those of claiming the members one at a time; they are worked out in one
// pass instead of building every intermediate path.
#include <bit>
#include <new>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/path_reforming.h"
#include "engine/path_score.h"
#include "engine/report.h"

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

    sideShares.PathsChanged(node->owner);
    sideShares.PathsChanged(turn);
    // Only the node changes hands for good: the other members are claimed again for the side
    // to move, whose they are.
    links.OwnerChanged(node, node->owner, O_NONE);
    // Free every other member, then re-claim them in the reverse of the path's order.
    std::vector<Node *> &remaining = undoMembers;
    remaining.clear();
    Path *path = node->path;
    if (path) {
        for (NodeEntry *e = path->members.head; e; e = e->next) {
            Node *member = e->node;
            if (member == node)
                continue;
            remaining.push_back(member);
            member->owner = O_NONE;
            member->path = nullptr;
        }
        if (shortestPath == path)
            shortestPath = nullptr;
        spareEntries = path->members.DetachEntries(); // the re-formed paths take them over
        delete path;
    }
    node->owner = O_NONE;
    node->path = nullptr;

    replaying = 1;
    ReformPaths(remaining);
    replaying = 0;
    SetOfNodes::ReleaseEntries(spareEntries);
    spareEntries = nullptr;

    --moveCount;
#ifdef ZARVIK_CHECK_INVARIANTS
    if (!loading)
        ReportBrokenInvariants(*this);
#endif
    return 1;
}

void Board::ReformPaths(const std::vector<Node *> &members) {
    const int started = reforming.FormChains(members.rbegin(), members.rend(), turn, links, true);
    // Give every resulting chain (those begun that were not joined into another) its path
    // record, members in chain order (added from the chain's far end, each in front), and
    // weigh it from the figures gathered while joining.
    for (int i = 0; i < started; ++i) {
        const int r = reforming.Started(i);
        if (reforming.Joined(r))
            continue;
        Path *path = new (std::nothrow) Path;
        if (!path)
            ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
        reforming.WalkChain(reforming.End(r, 1), links, [&](Node *node) {
            if (NodeEntry *entry = spareEntries) {
                spareEntries = entry->next;
                path->members.PushEntry(entry, node);
            } else {
                path->members.Add(node, NO_WEIGHT);
            }
            node->path = path;
        });
        WeighPath(path, &reforming.Figures(r), WeighingPersonality());
    }
}

// A path's members from its head, for FormChains.
namespace {
struct MemberOrder {
    NodeEntry *entry;
    Node *operator*() const { return entry->node; }
    MemberOrder &operator++() {
        entry = entry->next;
        return *this;
    }
    bool operator!=(const MemberOrder &other) const { return entry != other.entry; }
};
} // namespace

// The one path the members of a path form again when claimed in its order, with its
// record, entries and figures kept (the members stay those of one connected group).
void Board::ReformInPlace(Path *path) {
    NodeEntry *head = path->members.head;
    if (!head)
        return;
    reforming.FormChains(MemberOrder{head}, MemberOrder{nullptr}, turn, links, false);
    NodeEntry *entry = head;
    const int root = reforming.ChainRoot(NodeIndex(head->node));
    reforming.WalkChain(reforming.End(root, 0), links, [&](Node *node) {
        entry->node = node;
        entry = entry->next;
        node->path = path;
    });
    path->members.cursor = nullptr;
    // Weighed afresh from its figures, as a new record holding these members would be: one
    // without members of a type has its extremes at 0.
    const PathFigures figures = CachedFigures(*path);
    path->majorMin = path->majorMax = path->minorMin = path->minorMax = 0;
    WeighPath(path, &figures, WeighingPersonality());
}
