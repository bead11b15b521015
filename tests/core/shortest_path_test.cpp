// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "board_helpers.h"
#include "report_recorder.h"

namespace {

// Horizontal crosses along y 2 with a side branch major (2, 3) through minor (2, 2);
// the crossing is completed by `last`.
std::unique_ptr<Board> WonWithBranch(int lastX) {
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_HORZ, Minor(*b, 2, 2));
    Claim(*b, O_HORZ, Major(*b, 2, 3));
    for (int x = 0; x < 6; ++x)
        if (x != lastX)
            Claim(*b, O_HORZ, Major(*b, x, 2));
    // Claimed last so that this node completes the crossing and becomes winningNode.
    Claim(*b, O_HORZ, Major(*b, lastX, 2));
    return b;
}

} // namespace

// Before pruning, the winning path holds the six row majors plus minor (2, 2) and major (2, 3);
// the shortest path keeps only the six majors, while the branch nodes keep their owner and their
// old eight-member path.
TEST(ShortestWinningPath, PrunesTheSideBranch) {
    auto b = WonWithBranch(5);
    ASSERT_EQ(b->gameOver, 1);
    EXPECT_EQ(b->winningNode, Major(*b, 5, 2));
    b->SetTurn(O_VERT);
    b->GetShortestWinningPath();
    ASSERT_NE(b->shortestPath, nullptr);
    EXPECT_EQ(NameSet(b->shortestPath->members),
              (std::set<std::string>{"M 0 2", "M 1 2", "M 2 2", "M 3 2", "M 4 2", "M 5 2"}));
    // Newest entries come first, so the winning node, claimed last, leads.
    EXPECT_EQ(Names(b->shortestPath->members).front(), "M 5 2"); // added last
    EXPECT_EQ(b->winningNode->path, b->shortestPath);
    EXPECT_EQ(Minor(*b, 2, 2)->owner, O_HORZ);
    EXPECT_EQ(Major(*b, 2, 3)->owner, O_HORZ);
    EXPECT_EQ(Major(*b, 2, 3)->path->members.count, 8);
    EXPECT_EQ(b->turn, O_VERT);

    // A second call keeps the same path object and its six members.
    Path *first = b->shortestPath;
    b->GetShortestWinningPath();
    EXPECT_EQ(b->shortestPath, first);
    EXPECT_EQ(first->members.count, 6);
}

TEST(ShortestWinningPath, WinningNodeInTheMiddleAndABareCrossing) {
    auto b = WonWithBranch(3);
    b->GetShortestWinningPath();
    EXPECT_EQ(b->shortestPath->members.count, 6);

    // A straight column with no branch has nothing to prune and stays at six members.
    auto bare = std::make_unique<Board>(6);
    for (int y = 0; y < 6; ++y)
        Claim(*bare, O_VERT, Major(*bare, 4, y));
    ASSERT_EQ(bare->gameOver, 1);
    bare->GetShortestWinningPath();
    EXPECT_EQ(bare->shortestPath->members.count, 6);
}

TEST(ShortestWinningPath, NothingBeforeAWin) {
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_HORZ, Major(*b, 0, 0));
    // Nothing has won, so no path is built and shortestPath stays null.
    b->GetShortestWinningPath();
    EXPECT_EQ(b->shortestPath, nullptr);
}

TEST(ShortestWinningPath, PruningDetachesDeadEndsRepeatedly) {
    // A Vertical zig-zag: minors keep linking only while both their sides are owned.
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_VERT, Major(*b, 1, 1));
    Claim(*b, O_VERT, Major(*b, 1, 2));
    Claim(*b, O_VERT, Major(*b, 1, 3));
    Path *p = Major(*b, 1, 3)->path;
    b->SetTurn(O_VERT);
    // The returned set of detached nodes belongs to the caller, hence the unique_ptr.
    std::unique_ptr<SetOfNodes> removed(b->RemoveDeadEndNodes(p, 1));
    // Nothing is linked to an edge, so the whole chain unravels.
    EXPECT_EQ(removed->count, 3);
    EXPECT_EQ(p->members.count, 0);
    // ClaimAll puts all three back into the same path, and none of them lost its owner while
    // detached.
    b->ClaimAll(removed.get(), p);
    EXPECT_EQ(p->members.count, 3);
    EXPECT_EQ(Major(*b, 1, 2)->owner, O_VERT);
}

TEST(ShortestWinningPath, LinkedSidesCountsEdgesForMajors) {
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_HORZ, Major(*b, 0, 1));
    Claim(*b, O_HORZ, Major(*b, 1, 1));
    Claim(*b, O_HORZ, Minor(*b, 3, 3));
    Claim(*b, O_HORZ, Minor(*b, 3, 4));
    b->SetTurn(O_HORZ);
    // A major on x 0 counts Horizontal's edge as a linked side, while the two minors each see only
    // the other.
    EXPECT_EQ(b->LinkedSides(Major(*b, 0, 1)), 2); // edge + (1,1)
    EXPECT_EQ(b->LinkedSides(Major(*b, 1, 1)), 1); // (0,1) only
    EXPECT_EQ(b->LinkedSides(Minor(*b, 3, 3)), 1); // (3,4) is on its high side
    EXPECT_EQ(b->LinkedSides(Minor(*b, 3, 4)), 1);
}
