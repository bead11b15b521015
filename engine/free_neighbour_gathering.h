// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering the free nodes linked to a path's members, each once, in the order of first
// finding: the moves gather a new path's free neighbours on the way as they form it. A
// gathering takes a mark no node carries yet and marks the nodes it has found, so nothing is
// cleared between gatherings. One gathering at a time: Start begins a new one.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/link_table.h"
#include "engine/node.h"

class FreeNeighbourGathering {
  public:
    void Start() {
        if (++mark_ == 0) { // the marks wrapped: start them afresh
            for (uint32_t &at : foundAt_)
                at = 0;
            mark_ = 1;
        }
        count_ = 0;
    }
    // Adds the member's free neighbours, newest link first, that were not found yet.
    // Whether a link leads to a node not found yet is as good as random, so the loop does not
    // branch on it: every linked free node is written at the end and counted only when it is
    // new. Every write is at the number of nodes found so far, which cannot pass NODE_COUNT.
    void Gather(const Node *member, const LinkTable &links) {
        const LinkTable::Scan *scan = links.ScanOf(member);
        if (!scan)
            return; // an unplaced member has no links
        std::size_t n = count_;
        for (unsigned bits = links.OwnedLinks(member, *scan, O_NONE); bits; bits &= bits - 1) {
            const int k = std::countr_zero(bits);
            uint32_t &at = foundAt_[scan->index[k]];
            const bool fresh = at != mark_;
            at = mark_;
            gathered_[n] = links.NodeOf(scan->index[k]);
            n += fresh;
        }
        count_ = n;
    }
    Node *const *begin() const { return gathered_; }
    Node *const *end() const { return gathered_ + count_; }

  private:
    uint32_t foundAt_[NODE_COUNT] = {};
    uint32_t mark_ = 0;
    std::size_t count_ = 0;
    Node *gathered_[NODE_COUNT + 1];
};
