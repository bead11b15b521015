// Taking back one node: the rest of its path is claimed again member by member, so that it
// splits where the released node joined it. The paths that result, and the order of their
// members, are those of claiming the members one at a time; they are worked out in one
// pass instead of building every intermediate path.
#include <bit>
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

// The chain neighbour of a member that is not previous: one of its two slots holds previous
// (or, at a chain's end, where the walk starts from none, the other slot is empty), so the
// other is the two slots and previous taken together by exclusive or, with no branch on
// which slot it is.
static Node *OtherChainNeighbour(Node *const slots[2], const Node *previous) {
    return reinterpret_cast<Node *>(reinterpret_cast<uintptr_t>(slots[0]) ^
                                    reinterpret_cast<uintptr_t>(slots[1]) ^
                                    reinterpret_cast<uintptr_t>(previous));
}

// Claiming a node that links to the paths A (first) and B (second) forms the path
// reverse(B), reverse(A), node. Each forming path is kept as a chain of its members in
// which every member knows its up to two chain neighbours without a direction, so that a
// chain is read from either end and joining two chains, reversed or not, is one link.
// Members of one forming path share a root (where the chain's two ends and figures are
// kept), found through their roots.
void Board::ReformPaths(const std::vector<Node *> &members) {
    // Members point to their chain's root or to a root since joined into another, so two
    // steps almost always reach it; taken without asking in between.
    auto root = [this](int index) {
        index = chainNodes[chainNodes[index].root].root;
        while (chainNodes[index].root != index) {
            chainNodes[index].root = chainNodes[chainNodes[index].root].root;
            index = chainNodes[index].root;
        }
        return index;
    };
    // The first free slot of each (a member has at most two chain neighbours).
    auto link = [this](Node *a, Node *b) {
        Node **slotsA = chainNodes[NodeIndex(a)].link;
        Node **slotsB = chainNodes[NodeIndex(b)].link;
        slotsA[slotsA[0] != nullptr] = b;
        slotsB[slotsB[0] != nullptr] = a;
    };

    // The members not claimed yet carry the mark; with the others, the side to move's nodes
    // are the ones its links' owners show (during a search, where those are kept as they
    // are after the undo, the members not claimed yet must be left out by the mark).
    if (++reformMark == 0) { // the marks wrapped: start them afresh
        for (ChainNode &c : chainNodes)
            c.pending = 0;
        reformMark = 1;
    }
    const uint32_t pending = reformMark;
    for (Node *m : members)
        chainNodes[NodeIndex(m)].pending = pending;

    int started = 0; // chains begun by a member that joined none
    // 1. Claim the members one by one and join the chains they link. A chain keeps the
    //    root of the first chain a member joins, and the member points to it directly.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        Node *m = *it;
        const int mi = NodeIndex(m);
        m->owner = turn;
        chainNodes[mi] = {{nullptr, nullptr}, 0, static_cast<int16_t>(mi)};

        int a = -1;
        int b = -1;
        if (const LinkScan *scan = ScanOf(m)) {
            for (unsigned bits = OwnedLinks(m, *scan, turn) & scan->walkBits[turn]; bits;
                 bits &= bits - 1) {
                const int linked = scan->index[std::countr_zero(bits)];
                if (chainNodes[linked].pending == pending)
                    continue;
                const int r = root(linked);
                if (a < 0) {
                    a = r;
                } else if (r != a) {
                    b = r;
                    break;
                }
            }
        }
        const PathFigures own = MemberFigures(*m, m->owner);
        if (a < 0) {
            chains[mi] = {{m, m}, own};
            chainStarts[started++] = static_cast<int16_t>(mi);
            continue;
        }
        Chain &joined = chains[a];
        link(joined.ends[0], m); // reverse(A) ends at A's first member
        Node *first = joined.ends[1];
        chainNodes[mi].root = static_cast<int16_t>(a);
        joined.figures.Merge(own);
        if (b >= 0) {
            link(chains[b].ends[0], joined.ends[1]); // reverse(B) runs into reverse(A)
            first = chains[b].ends[1];
            chainNodes[b].root = static_cast<int16_t>(a);
            joined.figures.Merge(chains[b].figures);
        }
        joined.ends[0] = first;
        joined.ends[1] = m;
    }

    // 2. Give every resulting chain (those begun that were not joined into another) its path
    //    record, members in chain order (added from the chain's far end, each in front), and
    //    weigh it from the figures gathered while joining.
    for (int i = 0; i < started; ++i) {
        const int r = chainStarts[i];
        if (chainNodes[r].root != r)
            continue;
        Path *path = new (std::nothrow) Path;
        if (!path)
            ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
        Node *previous = nullptr;
        for (Node *at = chains[r].ends[1]; at;) {
            if (NodeEntry *entry = spareEntries) {
                spareEntries = entry->next;
                path->members.PushEntry(entry, at);
            } else {
                path->members.Add(at, NO_WEIGHT);
            }
            at->path = path;
            Node **slots = chainNodes[NodeIndex(at)].link;
            Node *next = OtherChainNeighbour(slots, previous);
            previous = at;
            at = next;
        }
        WeighPath(path, &chains[r].figures, WeighingPersonality());
    }
}
