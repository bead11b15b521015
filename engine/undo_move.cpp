// Taking back one node: the rest of its path is claimed again member by member, so that it
// splits where the released node joined it. The paths that result, and the order of their
// members, are those of claiming the members one at a time; they are worked out in one
// pass instead of building every intermediate path.
#include <bit>
#include <new>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/report.h"
#include "engine/path_score.h"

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

// Members point to their chain's root or to a root since joined into another, so two steps
// almost always reach it; taken without asking in between.
int Board::ChainRoot(int index) {
    index = chainNodes[chainNodes[index].root].root;
    while (chainNodes[index].root != index) {
        chainNodes[index].root = chainNodes[chainNodes[index].root].root;
        index = chainNodes[index].root;
    }
    return index;
}

// Claiming a node that links to the paths A (first) and B (second) forms the path
// reverse(B), reverse(A), node. Each forming path is kept as a chain of its members in
// which every member knows its up to two chain neighbours without a direction, so that a
// chain is read from either end and joining two chains, reversed or not, is one link.
// Members of one forming path share a root (where the chain's two ends and figures are
// kept), found through their roots.
template <class Members> int Board::FormChains(Members first, Members last, bool withFigures) {
    // The first free slot of each (a member has at most two chain neighbours).
    auto link = [this](int a, int b) {
        int16_t *slotsA = chainNodes[a].link;
        int16_t *slotsB = chainNodes[b].link;
        slotsA[slotsA[0] != 0] = static_cast<int16_t>(b + 1);
        slotsB[slotsB[0] != 0] = static_cast<int16_t>(a + 1);
    };

    // Which linked members are claimed again already: outside a search the owners say so;
    // during one, where the link bits keep the members as the side to move's, each claimed
    // member marks itself in its linked nodes' claimedLinks (the members start with none).
    if (links.OwnerBitsOn())
        for (Members it = first; it != last; ++it)
            claimedLinks[NodeIndex(*it)] = 0;

    int started = 0;
    // Claim the members one by one and join the chains they link. A chain keeps the root of
    // the first chain a member joins, and the member points to it directly.
    for (Members it = first; it != last; ++it) {
        Node *m = *it;
        const int mi = NodeIndex(m);
        m->owner = turn;
        chainNodes[mi] = {{0, 0}, static_cast<int16_t>(mi)};

        int a = -1;
        int b = -1;
        if (const LinkTable::Scan *scan = links.ScanOf(m)) {
            unsigned claimed;
            if (links.OwnerBitsOn()) {
                claimed = claimedLinks[mi];
                for (unsigned bits = links.OwnerBits(turn, mi); bits; bits &= bits - 1) {
                    const int k = std::countr_zero(bits);
                    claimedLinks[scan->index[k]] |= static_cast<uint8_t>(1u << scan->back[k]);
                }
            } else {
                claimed = links.OwnedLinks(m, *scan, turn);
            }
            claimed &= scan->walkBits[turn];
            if (claimed) {
                // The first linked member gives A; B is the first with another root.
                a = ChainRoot(scan->index[std::countr_zero(claimed)]);
                for (unsigned others = claimed & (claimed - 1); others; others &= others - 1) {
                    const int r = ChainRoot(scan->index[std::countr_zero(others)]);
                    if (r != a) {
                        b = r;
                        break;
                    }
                }
            }
        }
        if (a < 0) {
            chains[mi].ends[0] = static_cast<int16_t>(mi);
            chains[mi].ends[1] = static_cast<int16_t>(mi);
            if (withFigures)
                chains[mi].figures = MemberFigures(*m, m->owner);
            chainStarts[started++] = static_cast<int16_t>(mi);
            continue;
        }
        Chain &joined = chains[a];
        link(joined.ends[0], mi); // reverse(A) ends at A's first member
        int16_t first = joined.ends[1];
        chainNodes[mi].root = static_cast<int16_t>(a);
        if (withFigures)
            joined.figures.Merge(MemberFigures(*m, m->owner));
        if (b >= 0) {
            link(chains[b].ends[0], joined.ends[1]); // reverse(B) runs into reverse(A)
            first = chains[b].ends[1];
            chainNodes[b].root = static_cast<int16_t>(a);
            if (withFigures)
                joined.figures.Merge(chains[b].figures);
        }
        joined.ends[0] = first;
        joined.ends[1] = static_cast<int16_t>(mi);
    }
    return started;
}

void Board::ReformPaths(const std::vector<Node *> &members) {
    const int started = FormChains(members.rbegin(), members.rend(), true);
    // Give every resulting chain (those begun that were not joined into another) its path
    // record, members in chain order (added from the chain's far end, each in front), and
    // weigh it from the figures gathered while joining.
    for (int i = 0; i < started; ++i) {
        const int r = chainStarts[i];
        if (chainNodes[r].root != r)
            continue;
        Path *path = new (std::nothrow) Path;
        if (!path)
            ReportMessage("Board::ResultingPath()", "Not Enough Memory", M_CRITICAL);
        WalkChain(chains[r].ends[1], [&](Node *node) {
            if (NodeEntry *entry = spareEntries) {
                spareEntries = entry->next;
                path->members.PushEntry(entry, node);
            } else {
                path->members.Add(node, NO_WEIGHT);
            }
            node->path = path;
        });
        WeighPath(path, &chains[r].figures, WeighingPersonality());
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
    FormChains(MemberOrder{head}, MemberOrder{nullptr}, false);
    NodeEntry *entry = head;
    WalkChain(chains[ChainRoot(NodeIndex(head->node))].ends[0], [&](Node *node) {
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
