// SPDX-License-Identifier: GPL-3.0-or-later
// Each placed node's links as a table of indices and bits, read by every link walk of the
// moves, the node weighting and the look-ahead instead of the three neighbour sets. Built by
// Board::Resize from those sets, so it holds the same links in the orders they give.
// During a search it also keeps, for every node, which of its links lead to a node of each
// owner (the owner bits): sound only while every change of owner goes through OwnerChanged,
// which the look-ahead's claims and undos do; so they are on only inside a search's scope.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/node.h"

class LinkTable {
  public:
    // One node's links newest first: the reverse of the order AdjNodes walks them for free
    // neighbours (the vertLinks, the horzLinks, then the cross links), with the walks each
    // belongs to. A side's walk is its same-lattice links and the cross links, so its order
    // is this one without the other side's same-lattice links.
    struct alignas(32) Scan {     // two to a cache line
        int16_t index[MAX_LINKS]; // the linked nodes' NodeIndex (NodeOf gives the node)
        uint8_t back[MAX_LINKS];  // where this node stands in each linked node's scan
        uint8_t walkBits[3];      // the links of each walk (O_NONE: all), bit k for index[k]
        uint8_t count;
    };

    // Records the links of the placed nodes (count of them) from their neighbour sets.
    void Record(Node *const *placed, int count);
    // The node's scan, or none for a node not placed.
    const Scan *ScanOf(const Node *node) const {
        return node->type == T_MAJOR || node->type == T_MINOR ? &scans_[NodeIndex(node)] : nullptr;
    }
    // Every placed node by its NodeIndex.
    Node *NodeOf(int index) const { return nodeOf_[index]; }

    // The links of a scanned node whose nodes the owner (O_NONE, O_VERT or O_HORZ) holds:
    // from the owner bits while they are on, else from the linked nodes' owners.
    unsigned OwnedLinks(const Node *node, const Scan &scan, int16_t owner) const {
        if (ownerBitsOn_)
            return ownedLinks_[owner][NodeIndex(node)];
        unsigned bits = 0;
        for (int k = 0; k < scan.count; ++k)
            bits |= static_cast<unsigned>(nodeOf_[scan.index[k]]->owner == owner) << k;
        return bits;
    }
    // The owner bits of the node at index for the owner; only while they are on.
    uint8_t OwnerBits(int16_t owner, int index) const { return ownedLinks_[owner][index]; }

    // Owner bits from the owners of the placed nodes as they stand, then kept by OwnerChanged
    // until Stop.
    void StartOwnerBits(Node *const *placed, int count);
    void StopOwnerBits() { ownerBitsOn_ = false; }
    bool OwnerBitsOn() const { return ownerBitsOn_; }
    // A placed node changes hands: each node linked to it keeps its new owner at the place
    // this one has in its scan (links are two-way).
    void OwnerChanged(const Node *node, int16_t from, int16_t to);

  private:
    std::unique_ptr<Scan[]> scans_; // NODE_COUNT of them
    Node *nodeOf_[NODE_COUNT] = {};
    uint8_t ownedLinks_[3][NODE_COUNT] = {};
    bool ownerBitsOn_ = false;
};
