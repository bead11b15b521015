// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/search_scope.h"

#include <new>

#include "engine/board.h"
#include "player/position_gains.h"

// Only the outermost scope on a board does anything: when one is already open, opened_ stays
// false, so this constructor returns at once and the destructor restores nothing for a nested
// entry.
SearchScope::SearchScope(Board &board, Personality *searchingWith) : board_(board) {
    if (board.searchScopeOpen)
        return;
    opened_ = true;
    board.searchScopeOpen = true;
    savedSearching_ = board.searching;
    savedSearchPersonality_ = board.searchPersonality;
    savedWorkCandidates_ = board.workCandidates;

    board.searching = 1;
    board.searchPersonality = searchingWith;
    board.sideShares.Start();
    board.links.StartOwnerBits(board.placedNodes.data(),
                               static_cast<int>(board.placedNodes.size()));
    // Position gains are kept only when path weights follow from their figures for the searching
    // personality; the table is allocated once, without throwing, and later searches call Start on
    // the same table again.
    board.gainsStable = board.PathWeightsFollowFigures(*searchingWith);
    if (board.gainsStable && !board.positionGains)
        board.positionGains.reset(new (std::nothrow) PositionGains);
    if (!board.positionGains)
        board.gainsStable = false; // without memory for them, every gain is weighed
    if (board.gainsStable)
        board.positionGains->Start();
}

// Only gainsStable is cleared here; the position gains table stays allocated on the board for the
// next search to reuse.
SearchScope::~SearchScope() {
    if (!opened_)
        return;
    board_.searching = savedSearching_;
    board_.sideShares.Stop();
    board_.links.StopOwnerBits();
    board_.gainsStable = false;
    board_.workCandidates = savedWorkCandidates_;
    board_.searchPersonality = savedSearchPersonality_;
    board_.searchScopeOpen = false;
}
