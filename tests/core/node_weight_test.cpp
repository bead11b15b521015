// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "board_helpers.h"
#include "player/random.h"

TEST(RandomGenerator, FirstDrawsAfterStartUp) {
    ResetRandomForTests();
    std::vector<int16_t> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(NextRandom());
    EXPECT_EQ(draws, (std::vector<int16_t>{346, 130, 10982, 1090, 11656}));
    // A second reset must replay the sequence from its first draw, which the weight tests below
    // rely on to get exact random terms.
    ResetRandomForTests();
    EXPECT_EQ(NextRandom(), 346);
}

TEST(NodeWeight, EmptyBoardMajorNodeWithDefaultPersonality) {
    auto b = std::make_unique<Board>(6);
    ResetRandomForTests();
    // Own gain 3, the opponent's 3 x 1 / 100 = 0, random 2 x 346 / 32768 = 0, NodeMajor 1.
    EXPECT_EQ(b->ComputeNodeWeight(Major(*b, 2, 2)), 4);
    // Later draws vary. With NodeRandom 1 the random term is 2 x r / 32768, which this test allows
    // to be 0 or 1, so the weight is 4 or 5.
    for (int i = 0; i < 50; ++i) {
        const int32_t w = b->ComputeNodeWeight(Major(*b, 2, 2));
        EXPECT_TRUE(w == 4 || w == 5) << w;
    }
    // Weighing is only a trial: the node stays unowned and without a path, the turn is unchanged,
    // and an empty board shows no win for either side.
    EXPECT_EQ(Major(*b, 2, 2)->owner, O_NONE);
    EXPECT_EQ(Major(*b, 2, 2)->path, nullptr);
    EXPECT_EQ(b->turn, O_HORZ);
    EXPECT_EQ(b->moveWins, 0);
    EXPECT_EQ(b->opponentWins, 0);
}

TEST(NodeWeight, RandomTermFollowsTheLow16BitsOfNodeRandom) {
    struct Case {
        int32_t nodeRandom;
        int32_t low, high;
    };
    const Case cases[] = {
        {65535, 0, 0},        // low 16 bits -1: q = 0
        {-1, 0, 0},           // q = 0
        {32767, -32767, 0},   // q = -32768
        {0, 0, 0},            // q = 1: 1 x r / 32768 = 0
        {100, 0, 100},
    };
    for (const Case &c : cases) {
        auto b = std::make_unique<Board>(6);
        b->horzPersonality.NodeRandom = c.nodeRandom;
        b->horzPersonality.NodeMajor = 0;
        b->horzPersonality.GamePredictability = 0;
        bool sawNonZero = false;
        for (int i = 0; i < 200; ++i) {
            // With NodeMajor and GamePredictability at 0, subtracting the lone node's path weight
            // of 3 leaves only the random term.
            const int32_t term = b->ComputeNodeWeight(Major(*b, 2, 2)) - 3;
            EXPECT_GE(term, c.low) << c.nodeRandom;
            EXPECT_LE(term, c.high) << c.nodeRandom;
            sawNonZero = sawNonZero || term != 0;
        }
        // Only a case with a non-empty range must show a non-zero term within 200 draws; the cases
        // with q = 0 or q = 1 must never show one.
        EXPECT_EQ(sawNonZero, c.low != c.high) << c.nodeRandom;
    }
}

TEST(NodeWeight, UnitingTwoPathsPaysBoardPathCount) {
    auto b = std::make_unique<Board>(6);
    Claim(*b, O_HORZ, Major(*b, 1, 2));
    Claim(*b, O_HORZ, Major(*b, 3, 2));
    b->SetTurn(O_HORZ);
    Personality &p = b->horzPersonality;
    p.NodeRandom = -1;
    p.NodeMajor = 0;
    p.GamePredictability = 0;
    p.BoardPathCount = 7;
    // Joined path (1..3, 2): 3 + 6 members + 6 span = 15; each old path weighs 3.
    EXPECT_EQ(b->ComputeNodeWeight(Major(*b, 2, 2)), 15 - (3 + 3 + 7));
    p.BoardPathCount = -7;
    EXPECT_EQ(b->ComputeNodeWeight(Major(*b, 2, 2)), 15 - (3 + 3 - 7));
    // The opponent's gain counts by GamePredictability%: Vertical's lone node there weighs 3.
    p.GamePredictability = 200;
    EXPECT_EQ(b->ComputeNodeWeight(Major(*b, 2, 2)), 15 - (3 + 3 - 7) + 6);
    // The trial merge builds a separate path and then discards it, so each claimed node keeps its
    // one-member path.
    EXPECT_EQ(Major(*b, 1, 2)->path->members.count, 1);
    EXPECT_EQ(b->turn, O_HORZ);
}

TEST(NodeWeight, WinFlagsForEitherSide) {
    auto b = std::make_unique<Board>(6);
    for (int x = 0; x < 5; ++x)
        Claim(*b, O_HORZ, Major(*b, x, 2));
    for (int y = 1; y < 6; ++y)
        Claim(*b, O_VERT, Major(*b, 5, y));
    b->SetTurn(O_HORZ);
    b->ComputeNodeWeight(Major(*b, 5, 0)); // completes Vertical's column, not Horizontal's row
    EXPECT_EQ(b->moveWins, 0);
    // The flags refer to the side to move, so Vertical's win during Horizontal's turn is counted
    // as opponentWins.
    EXPECT_EQ(b->opponentWins, 1);
    b->SetTurn(O_VERT);
    b->ComputeNodeWeight(Major(*b, 5, 0));
    EXPECT_EQ(b->moveWins, 1);
    EXPECT_EQ(b->opponentWins, 0);
    // After both trials (5,0) is still free, and Vertical's column still has five members.
    EXPECT_EQ(Major(*b, 5, 0)->owner, O_NONE);
    EXPECT_EQ(Major(*b, 5, 1)->path->members.count, 5);
}
