// Taking back one node: the rest of its path is claimed again member by member, so that it
// splits where the released node joined it. The paths that result, and the order of their
// members, are those of claiming the members one at a time; they are worked out in one
// pass instead of building every intermediate path.
#include <new>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/report.h"
#include "player/path_score.h"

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

    PathsChanged(node->owner);
    PathsChanged(turn);
    // Only the node changes hands for good: the other members are claimed again for the side
    // to move, whose they are.
    LinkOwnerChanged(node, node->owner, O_NONE);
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
        delete path;
    }
    node->owner = O_NONE;
    node->path = nullptr;

    replaying = 1;
    ReformPaths(remaining);
    replaying = 0;

    --moveCount;
#ifdef ZARVIK_CHECK_INVARIANTS
    if (!loading)
        ReportBrokenInvariants(*this);
#endif
    return 1;
}

// Claiming a node that links to the paths A (first) and B (second) forms the path
// reverse(B), reverse(A), node. Each forming path is kept as a chain of its members in
// which every member knows its up to two chain neighbours without a direction, so that a
// chain is read from either end and joining two chains, reversed or not, is one link.
// Members of one forming path share a root (with the chain's two ends), found through
// chainRoot.
void Board::ReformPaths(const std::vector<Node *> &members) {
    auto root = [this](int index) {
        while (chainRoot[index] != index) {
            chainRoot[index] = chainRoot[chainRoot[index]];
            index = chainRoot[index];
        }
        return index;
    };
    auto link = [this](Node *a, Node *b) {
        Node **slotsA = chainLink[NodeIndex(a)];
        Node **slotsB = chainLink[NodeIndex(b)];
        (slotsA[0] ? slotsA[1] : slotsA[0]) = b;
        (slotsB[0] ? slotsB[1] : slotsB[0]) = a;
    };

    // 1. Claim the members one by one and join the chains they link.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        Node *m = *it;
        const int mi = NodeIndex(m);
        m->owner = turn;
        chainLink[mi][0] = nullptr;
        chainLink[mi][1] = nullptr;
        chainRoot[mi] = static_cast<int16_t>(mi);
        reformed[mi] = nullptr;
        chainFigures[mi] = MemberFigures(*m, m->owner);

        int a = -1;
        int b = -1;
        VisitLinkedNewestFirst(m, turn, [&](Node *linked) {
            const int r = root(NodeIndex(linked));
            if (a < 0)
                a = r;
            else if (r != a)
                b = r;
            return b >= 0;
        });
        Node *first = m;
        if (a >= 0) {
            link(chainEnds[a][0], m); // reverse(A) ends at A's first member
            first = chainEnds[a][1];
            chainRoot[a] = static_cast<int16_t>(mi);
            chainFigures[mi].Merge(chainFigures[a]);
        }
        if (b >= 0) {
            link(chainEnds[b][0], chainEnds[a][1]); // reverse(B) runs into reverse(A)
            first = chainEnds[b][1];
            chainRoot[b] = static_cast<int16_t>(mi);
            chainFigures[mi].Merge(chainFigures[b]);
        }
        chainEnds[mi][0] = first;
        chainEnds[mi][1] = m;
    }

    // 2. Give every resulting chain its path record, members in chain order, and weigh it
    //    from the figures gathered while joining.
    for (Node *m : members) {
        const int r = root(NodeIndex(m));
        if (reformed[r])
            continue;
        Path *path = new (std::nothrow) Path;
        if (!path)
            ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
        reformed[r] = path;
        std::vector<Node *> &chain = chainMembers;
        chain.clear();
        Node *previous = nullptr;
        for (Node *at = chainEnds[r][0]; at;) {
            chain.push_back(at);
            Node **slots = chainLink[NodeIndex(at)];
            Node *next = slots[0] == previous ? slots[1] : slots[0];
            previous = at;
            at = next;
        }
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            path->members.Add(*c, NO_WEIGHT);
            (*c)->path = path;
        }
        WeighPath(path, &chainFigures[r], WeighingPersonality());
    }
}
