// SPDX-License-Identifier: GPL-3.0-or-later
// Gains weighed at the positions of one search, so that a position the look-ahead reaches
// again, by claiming the same nodes in another order, takes them again instead of weighing.
// Only sound while a node's gain depends on which nodes are claimed alone (path weights that
// follow from the paths' figures); the search decides that.
#pragma once
#include <cstdint>
#include <vector>

class PositionGains {
  public:
    struct Gain {
        int32_t gain;
        int16_t node; // NodeIndex
        int8_t moveWins;
        int8_t opponentWins;
    };

    // A new search from the board as it stands: no position is known.
    void Start();
    // The look-ahead claimed a node (by NodeIndex) for the side to move, or took back the last.
    void Claimed(int node) { claims_.push_back(static_cast<int16_t>(node)); }
    void Undone() { claims_.pop_back(); }
    // The current position for the side to move, or 0 when it has too many claims to be told.
    uint64_t Key(int16_t side) const;
    // The gains kept for the position (count of them in count), or none.
    const Gain *Find(uint64_t key, uint32_t &count) const;
    // Whether the gains of one more position can be kept: the table is let fill only half
    // way, so that every probe for a key ends at an empty slot soon (Find's and End's probe
    // loops end there).
    bool HasRoom() const { return stored_ * 2 < CAPACITY; }
    // Keeps the gains weighed at a position not known yet: Begin, Add each, then End.
    void Begin() { begin_ = static_cast<uint32_t>(gains_.size()); }
    void Add(const Gain &gain) { gains_.push_back(gain); }
    void End(uint64_t key);

  private:
    static constexpr uint32_t CAPACITY = 8192; // positions, a power of two
    static constexpr int MAX_CLAIMS = 6;       // 10 bits each and the side in a 64-bit key
    struct Slot {
        uint64_t key = 0;
        uint32_t search = 0; // the search that stored it; other searches' slots are empty
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::vector<Slot> slots_; // CAPACITY of them from the first search on
    std::vector<Gain> gains_;
    std::vector<int16_t> claims_;
    uint32_t search_ = 0;
    uint32_t stored_ = 0;
    uint32_t begin_ = 0;
};
