// SPDX-License-Identifier: GPL-3.0-or-later
// Recording the link table from the neighbour sets, and keeping its owner bits.
#include "engine/link_table.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/report.h"

void LinkTable::Record(Node *const *placed, int count) {
    // The scans are allocated once, on the first Record, and reused by later ones; a failed
    // allocation is reported as critical.
    if (!scans_)
        scans_.reset(new (std::nothrow) Scan[NODE_COUNT]);
    if (!scans_)
        ReportMessage("Board::Resize", "Not Enough Memory", M_CRITICAL);
    for (int p = 0; p < count; ++p) {
        Node &node = *placed[p];
        const int i = NodeIndex(&node);
        nodeOf_[i] = &node;
        // The free-neighbour walk with the sides whose walks each link is in.
        Node *walk[MAX_LINKS];
        uint8_t sides[MAX_LINKS];
        int n = 0;
        // Cross links carry O_VERT | O_HORZ, and each side is tested with &, so they join both
        // sides' walks.
        const std::pair<SetOfNodes *, int> sets[] = {{&node.vertLinks, O_VERT},
                                                     {&node.horzLinks, O_HORZ},
                                                     {&node.crossLinks, O_VERT | O_HORZ}};
        for (const auto &[links, joins] : sets)
            for (NodeEntry *e = links->head; e && n < MAX_LINKS; e = e->next) {
                walk[n] = e->node;
                sides[n++] = static_cast<uint8_t>(joins);
            }
        Scan &scan = scans_[i];
        scan.count = static_cast<uint8_t>(n);
        scan.walkBits[O_NONE] = 0;
        scan.walkBits[O_VERT] = 0;
        scan.walkBits[O_HORZ] = 0;
        for (int k = 0; k < n; ++k) {
            // Reversing puts the newest link at k = 0: with walk [v, h, c], index becomes [c, h,
            // v], walkBits[O_NONE] is 0b111, O_VERT gets 0b101 (c and v) and O_HORZ gets 0b011 (c
            // and h).
            const int at = n - 1 - k;
            scan.index[k] = static_cast<int16_t>(NodeIndex(walk[at]));
            const auto bit = static_cast<uint8_t>(1u << k);
            scan.walkBits[O_NONE] |= bit;
            for (int16_t side : {O_VERT, O_HORZ})
                if (sides[at] & side)
                    scan.walkBits[side] |= bit;
        }
    }
    // Each link's place in the linked node's scan.
    for (int p = 0; p < count; ++p) {
        // This pass runs only after every scan is filled, since back reads the linked node's scan;
        // a missing match leaves 0, and when several match the last one wins.
        const int i = NodeIndex(placed[p]);
        Scan &scan = scans_[i];
        for (int k = 0; k < scan.count; ++k) {
            const Scan &there = scans_[scan.index[k]];
            scan.back[k] = 0;
            for (int j = 0; j < there.count; ++j)
                if (there.index[j] == i)
                    scan.back[k] = static_cast<uint8_t>(j);
        }
    }
}

void LinkTable::StartOwnerBits(Node *const *placed, int count) {
    // All three owner tables are cleared, then each link sets its bit in the table of the linked
    // node's current owner; other owners set nothing.
    for (auto &byOwner : ownedLinks_)
        std::fill(std::begin(byOwner), std::end(byOwner), uint8_t{0});
    for (int p = 0; p < count; ++p) {
        const Node *node = placed[p];
        const Scan &scan = *ScanOf(node);
        for (int k = 0; k < scan.count; ++k) {
            const int16_t owner = nodeOf_[scan.index[k]]->owner;
            if (owner == O_NONE || owner == O_VERT || owner == O_HORZ)
                ownedLinks_[owner][NodeIndex(node)] |= static_cast<uint8_t>(1u << k);
        }
    }
    // The flag goes on only after the tables are complete, so OwnedLinks never reads a half-built
    // table.
    ownerBitsOn_ = true;
}

void LinkTable::OwnerChanged(const Node *node, int16_t from, int16_t to) {
    // While the owner bits are off nothing is kept, and OwnedLinks reads owners directly instead.
    if (!ownerBitsOn_)
        return;
    const Scan &scan = *ScanOf(node);
    for (int k = 0; k < scan.count; ++k) {
        const int linked = scan.index[k];
        // The bit is this node's place in the linked node's scan, so only the neighbours' tables
        // change: if this node is back[k] = 2 in L's scan, going from O_NONE to O_VERT clears bit
        // 2 of L's O_NONE entry and sets it in L's O_VERT entry.
        const auto bit = static_cast<uint8_t>(1u << scan.back[k]);
        if (from == O_NONE || from == O_VERT || from == O_HORZ)
            ownedLinks_[from][linked] &= static_cast<uint8_t>(~bit);
        if (to == O_NONE || to == O_VERT || to == O_HORZ)
            ownedLinks_[to][linked] |= bit;
    }
}
