// SPDX-License-Identifier: GPL-3.0-or-later
// Re-forming paths when a node is taken back: the rest of its path is claimed again member by
// member, and this works out in one pass which paths that forms, the order of their members
// and their figures, instead of building every path in between. Used by Board::UndoMove (the
// paths a split forms) and by taking back a stand-in move (each joined path in its record).
//
// Claiming a node that links to the paths A (first) and B (second) forms the path
// reverse(B), reverse(A), node. Each forming path is kept as a chain of its members in which
// every member knows its up to two chain neighbours without a direction, so that a chain is
// read from either end and joining two chains, reversed or not, is one link. Members of one
// forming path share a root (where the chain's two ends and figures are kept), found through
// their roots. Sound for any members of one side: the links come from the link table, which
// of them lead to members claimed already from the owners, or during a search (where the
// owner bits keep the members as the side's) from marks each claimed member leaves in its
// linked members.
#pragma once
#include <bit>
#include <cstdint>

#include "engine/link_table.h"
#include "engine/node.h"
#include "engine/path_figures.h"
#include "engine/path_score.h"

class PathReforming {
  public:
    // Claims the members in the given order for the side and forms their chains, with their
    // figures when asked; returns how many chains were begun (Started gives their roots).
    template <class Members>
    int FormChains(Members first, Members last, int16_t side, const LinkTable &links,
                   bool withFigures);
    // The chain root of the member at index.
    int ChainRoot(int index);
    // Whether the chain begun at index was joined into another.
    bool Joined(int index) const { return chainNodes_[index].root != index; }
    int Started(int i) const { return chainStarts_[i]; }
    // The two ends of the chain at a root (ends[1]: the member claimed last) and its figures.
    int End(int root, int which) const { return chains_[root].ends[which]; }
    const PathFigures &Figures(int root) const { return chains_[root].figures; }

    // Visits a chain's members from one end: the neighbour of a member that is not the one
    // before is both slots and that one taken together by exclusive or (at the end the walk
    // starts from, the other slot is empty), with no branch on which slot it is.
    template <class Visit> void WalkChain(int end, const LinkTable &links, Visit visit) {
        int previous = 0;
        for (int at = end + 1; at;) {
            const ChainNode &c = chainNodes_[at - 1];
            visit(links.NodeOf(at - 1));
            const int next = c.link[0] ^ c.link[1] ^ previous;
            previous = at;
            at = next;
        }
    }

  private:
    // Each member's chain neighbours (NodeIndex + 1, so that a free slot at a chain's end
    // reads 0) and its root; at a root, its chain. During a search, claimedLinks_ holds for
    // each member its links to the members claimed again so far.
    struct ChainNode {
        int16_t link[2];
        int16_t root;
    };
    struct Chain {
        int16_t ends[2];
        PathFigures figures;
    };
    ChainNode chainNodes_[NODE_COUNT] = {};
    Chain chains_[NODE_COUNT];
    uint8_t claimedLinks_[NODE_COUNT] = {};
    int16_t chainStarts_[NODE_COUNT];
};

// Members point to their chain's root or to a root since joined into another, so two steps
// almost always reach it; taken without asking in between.
inline int PathReforming::ChainRoot(int index) {
    index = chainNodes_[chainNodes_[index].root].root;
    while (chainNodes_[index].root != index) {
        chainNodes_[index].root = chainNodes_[chainNodes_[index].root].root;
        index = chainNodes_[index].root;
    }
    return index;
}

template <class Members>
int PathReforming::FormChains(Members first, Members last, int16_t side, const LinkTable &links,
                              bool withFigures) {
    // The first free slot of each (a member has at most two chain neighbours).
    auto link = [this](int a, int b) {
        int16_t *slotsA = chainNodes_[a].link;
        int16_t *slotsB = chainNodes_[b].link;
        slotsA[slotsA[0] != 0] = static_cast<int16_t>(b + 1);
        slotsB[slotsB[0] != 0] = static_cast<int16_t>(a + 1);
    };

    // Which linked members are claimed again already: outside a search the owners say so;
    // during one, where the owner bits keep the members as the side's, each claimed member
    // marks itself in its linked nodes' claimedLinks_ (the members start with none).
    const bool ownerBits = links.OwnerBitsOn();
    if (ownerBits)
        for (Members it = first; it != last; ++it)
            claimedLinks_[NodeIndex(*it)] = 0;

    int started = 0;
    // Claim the members one by one and join the chains they link. A chain keeps the root of
    // the first chain a member joins, and the member points to it directly.
    for (Members it = first; it != last; ++it) {
        Node *m = *it;
        const int mi = NodeIndex(m);
        m->owner = side;
        chainNodes_[mi] = {{0, 0}, static_cast<int16_t>(mi)};

        int a = -1;
        int b = -1;
        if (const LinkTable::Scan *scan = links.ScanOf(m)) {
            unsigned claimed;
            if (ownerBits) {
                claimed = claimedLinks_[mi];
                for (unsigned bits = links.OwnerBits(side, mi); bits; bits &= bits - 1) {
                    const int k = std::countr_zero(bits);
                    claimedLinks_[scan->index[k]] |= static_cast<uint8_t>(1u << scan->back[k]);
                }
            } else {
                claimed = links.OwnedLinks(m, *scan, side);
            }
            claimed &= scan->walkBits[side];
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
            chains_[mi].ends[0] = static_cast<int16_t>(mi);
            chains_[mi].ends[1] = static_cast<int16_t>(mi);
            if (withFigures)
                chains_[mi].figures = MemberFigures(*m, m->owner);
            chainStarts_[started++] = static_cast<int16_t>(mi);
            continue;
        }
        Chain &joined = chains_[a];
        link(joined.ends[0], mi); // reverse(A) ends at A's first member
        int16_t firstMember = joined.ends[1];
        chainNodes_[mi].root = static_cast<int16_t>(a);
        if (withFigures)
            joined.figures.Merge(MemberFigures(*m, m->owner));
        if (b >= 0) {
            link(chains_[b].ends[0], joined.ends[1]); // reverse(B) runs into reverse(A)
            firstMember = chains_[b].ends[1];
            chainNodes_[b].root = static_cast<int16_t>(a);
            if (withFigures)
                joined.figures.Merge(chains_[b].figures);
        }
        joined.ends[0] = firstMember;
        joined.ends[1] = static_cast<int16_t>(mi);
    }
    return started;
}
