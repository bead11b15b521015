// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/position_gains.h"

#include "engine/board.h"

#include <algorithm>

// Allocates the slot table on the first search only. A new search does not clear the slots; it
// bumps search_, and every slot stored under an older number then counts as empty.
void PositionGains::Start() {
    if (slots_.empty())
        slots_.resize(CAPACITY);
    // Default slots carry search 0, so a counter wrapped to 0 would make every such slot look
    // current; the slots are reset and counting restarts at 1.
    if (++search_ == 0) { // wrapped: no slot may look current
        std::fill(slots_.begin(), slots_.end(), Slot{});
        search_ = 1;
    }
    gains_.clear();
    claims_.clear();
    stored_ = 0;
}

// The claimed nodes in increasing order, ten bits each, above the side.
uint64_t PositionGains::Key(int16_t side) const {
    // Key 0 means the position cannot be told: no claims, or more than fit.
    if (claims_.empty() || claims_.size() > MAX_CLAIMS)
        return 0;
    int16_t sorted[MAX_CLAIMS];
    const auto n = static_cast<int>(claims_.size());
    std::copy(claims_.begin(), claims_.end(), sorted);
    std::sort(sorted, sorted + n);
    // Two side bits plus six 10-bit nodes use 62 bits. For example, side 1 with claims 5 and 3
    // sorts to 3, 5 and gives ((1024|3)<<10)|5 = 1051653, then bit 63 is set.
    uint64_t key = static_cast<uint64_t>(side & 3);
    for (int i = 0; i < n; ++i)
        key = key << 10 | (static_cast<uint64_t>(sorted[i]) & 1023u);
    return key | uint64_t{1} << 63; // never 0
}

namespace {
uint32_t Hash(uint64_t key) {
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15u) >> 40);
}
} // namespace

const PositionGains::Gain *PositionGains::Find(uint64_t key, uint32_t &count) const {
    // Linear probing from the hashed slot ends at the first slot of another search. HasRoom
    // keeping the table half empty is what makes that come soon.
    for (uint32_t i = Hash(key);; ++i) {
        const Slot &slot = slots_[i & (CAPACITY - 1)];
        if (slot.search != search_)
            return nullptr;
        if (slot.key == key) {
            count = slot.count;
            return gains_.data() + slot.first;
        }
    }
}

// Stores the key in the first empty slot along its probe. The search calls End only for keys Find
// did not find, so no key is stored twice.
void PositionGains::End(uint64_t key) {
    for (uint32_t i = Hash(key);; ++i) {
        Slot &slot = slots_[i & (CAPACITY - 1)];
        if (slot.search != search_) {
            // The gains added since Begin, from begin_ to the end of gains_.
            slot = {key, search_, begin_, static_cast<uint32_t>(gains_.size()) - begin_};
            ++stored_;
            return;
        }
    }
}

void PositionGainsRelease::operator()(PositionGains *gains) const {
    delete gains;
}
