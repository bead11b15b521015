// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/side_shares.h"

#include <new>

void SideShares::Start() {
    for (int16_t side : {O_VERT, O_HORZ}) {
        if (!shares_[side])
            shares_[side].reset(new (std::nothrow) Share[NODE_COUNT]());
        PathsChanged(side); // the board may have changed since the last search
    }
    on_ = shares_[O_VERT] && shares_[O_HORZ];
}
