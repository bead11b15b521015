// SPDX-License-Identifier: GPL-3.0-or-later
// The opponent's share of a node weight during a search, by the side whose paths it weighs
// and NodeIndex, with a version per side that moves on whenever a path of that side may have
// changed (members, owners or weight). A share depends only on that side's paths, and the
// look-ahead claims for the other side only, so most nodes weighed again find theirs current.
// Every change of a path goes through PathsChanged (the moves, undo and path weighing call
// it), which is what makes a share whose version is current sound. Shares are kept only while
// on: inside a search's scope, where one personality weighs.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/node.h"

class SideShares {
  public:
    struct Share {
        uint32_t version; // the side's paths' version when worked out; 0: never
        int32_t gain;
        int16_t winner;
    };

    // A path of the side (O_VERT or O_HORZ; others are ignored) may have changed.
    void PathsChanged(int16_t side) {
        if (side != O_VERT && side != O_HORZ)
            return;
        if (++version_[side] == 0) { // wrapped: nothing worked out before may count as current
            if (shares_[side])
                for (int i = 0; i < NODE_COUNT; ++i)
                    shares_[side][i].version = 0;
            version_[side] = 1;
        }
    }
    // Keeps shares from now on, forgetting those of earlier searches; stays off without
    // memory for them.
    void Start();
    void Stop() { on_ = false; }

    // The share slot of the side's paths for the node at index, or none while off.
    Share *At(int16_t side, int index) { return on_ ? &shares_[side][index] : nullptr; }
    bool Current(const Share &share, int16_t side) const { return share.version == version_[side]; }
    void Keep(Share &share, int16_t side, int32_t gain, int16_t winner) {
        share = {version_[side], gain, winner};
    }

  private:
    uint32_t version_[3] = {1, 1, 1};
    std::unique_ptr<Share[]> shares_[3];
    bool on_ = false;
};
