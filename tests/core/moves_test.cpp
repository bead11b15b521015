// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "board_helpers.h"
#include "report_recorder.h"

// Tests how Board makes and undoes moves, with a new size-6 board for each test. It covers
// claiming nodes, how a side's claimed nodes merge into shared paths under linking rules that
// depend on the owner, the DeltaFree set, passing the turn, a winning move during search, and the
// reports raised for bad input. The helpers Major, Minor and Claim pick and claim nodes. The
// recorder collects every report, so each test can check how many there were and their text,
// origin and severity.
class Moves : public ::testing::Test {
  protected:
    std::unique_ptr<Board> b = std::make_unique<Board>(6);
    ReportRecorder recorder;
};

TEST_F(Moves, FirstMoveFormsAOneNodePathAndPassesTheTurn) {
    Node *n = Major(*b, 0, 2);
    EXPECT_EQ(b->MakeMove(n, 1), 0);
    ASSERT_NE(n->path, nullptr);
    EXPECT_EQ(n->owner, O_HORZ);
    EXPECT_EQ(n->path->members.count, 1);
    EXPECT_EQ(n->path->majorSpan, 1);
    EXPECT_EQ(n->path->winner, 0);
    EXPECT_EQ(b->moveCount, 1);
    // 60 fits a 6 by 6 major lattice plus a 5 by 5 minor lattice, 61 nodes in all, less the one
    // just claimed.
    EXPECT_EQ(b->DeltaFree->count, 60);
    EXPECT_EQ(NameSet(*b->DeltaFree).count("M 0 2"), 0u);
    EXPECT_EQ(b->turn, O_VERT);
    EXPECT_EQ(b->lastHorzMove, n);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(Moves, LinkedNodesMergeAndDeltaFreeIsTheFreeNeighbourhood) {
    // The turn alternates between horizontal and vertical, so the third move is horizontal again
    // and links to the first node's path.
    b->MakeMove(Major(*b, 0, 2), 1);
    b->MakeMove(Major(*b, 4, 4), 1);
    b->MakeMove(Major(*b, 1, 2), 1);
    Path *p = Major(*b, 0, 2)->path;
    EXPECT_EQ(p, Major(*b, 1, 2)->path);
    EXPECT_EQ(Names(p->members), (std::vector<std::string>{"M 0 2", "M 1 2"}));
    EXPECT_EQ(b->lastVertMove, Major(*b, 4, 4));
    // Free neighbours of both nodes on both lattices, the later member's found last in front.
    EXPECT_EQ(NameSet(*b->DeltaFree),
              (std::set<std::string>{"M 0 1", "M 0 3", "M 1 1", "M 1 3", "M 2 2", "m 0 1", "m 0 2",
                                     "m 1 1", "m 1 2"}));
    // The count equals the size of the name set, so DeltaFree holds no duplicates even though the
    // two members share free neighbours.
    EXPECT_EQ(b->DeltaFree->count, 9);
}

TEST_F(Moves, MinorNodeJoinsTwoPathsThroughCrossLinks) {
    Claim(*b, O_HORZ, Major(*b, 0, 2));
    Claim(*b, O_HORZ, Major(*b, 1, 3));
    // These two majors are not linked for horizontal, so they stay separate paths until the minor
    // between them joins both.
    EXPECT_NE(Major(*b, 0, 2)->path, Major(*b, 1, 3)->path);
    Claim(*b, O_HORZ, Minor(*b, 0, 2));
    Path *p = Minor(*b, 0, 2)->path;
    EXPECT_EQ(p->members.count, 3);
    EXPECT_EQ(Major(*b, 0, 2)->path, p);
    EXPECT_EQ(Major(*b, 1, 3)->path, p);
    // The second path's members come first, the claimed node last.
    EXPECT_EQ(Names(p->members).back(), "m 0 2");
}

TEST_F(Moves, LinkingRulesDependOnTheOwner) {
    struct Case {
        int16_t side;
        Node *a, *b;
        bool linked;
    };
    const Case cases[] = {
        {O_VERT, Minor(*b, 1, 1), Minor(*b, 2, 1), true},
        {O_HORZ, Minor(*b, 1, 1), Minor(*b, 2, 1), false},
        {O_HORZ, Minor(*b, 1, 1), Minor(*b, 1, 2), true},
        {O_VERT, Minor(*b, 1, 1), Minor(*b, 1, 2), false},
        {O_HORZ, Major(*b, 1, 1), Major(*b, 2, 1), true},
        {O_VERT, Major(*b, 1, 1), Major(*b, 2, 1), false},
        {O_VERT, Major(*b, 1, 1), Major(*b, 1, 2), true},
        {O_HORZ, Major(*b, 1, 1), Minor(*b, 1, 1), true},
        {O_VERT, Major(*b, 1, 1), Minor(*b, 0, 0), true},
    };
    for (const Case &c : cases) {
        auto fresh = std::make_unique<Board>(6);
        // Each case's nodes come from the fixture board, and only their type and coordinates are
        // used. They pick the same nodes on a fresh board, so claims from earlier cases cannot
        // create a link.
        Node *a = fresh->NodeAt(c.a->type, c.a->x, c.a->y);
        Node *n = fresh->NodeAt(c.b->type, c.b->x, c.b->y);
        Claim(*fresh, c.side, a);
        Claim(*fresh, c.side, n);
        EXPECT_EQ(a->path == n->path, c.linked) << Name(a) << " " << Name(n) << " side " << c.side;
    }
}

TEST_F(Moves, MinorOnlyPathNeverWins) {
    for (int x = 0; x < 5; ++x)
        Claim(*b, O_VERT, Minor(*b, x, 2));
    Path *p = Minor(*b, 0, 2)->path;
    EXPECT_EQ(p->members.count, 5);
    // Minors count as members but add nothing to majorSpan, so it stays 0 and no winner is set.
    EXPECT_EQ(p->majorSpan, 0);
    EXPECT_EQ(p->winner, 0);
    EXPECT_EQ(b->gameOver, 0);
}

TEST_F(Moves, UndoSplitsThePathAndKeepsTheTurn) {
    for (int x = 1; x <= 3; ++x)
        Claim(*b, O_HORZ, Major(*b, x, 2));
    // UndoMove accepts only nodes of the side to move, as the next test shows, so the turn is set
    // to horizontal first.
    b->SetTurn(O_HORZ);
    const int16_t before = b->moveCount;
    EXPECT_EQ(b->UndoMove(Major(*b, 2, 2)), 1);
    EXPECT_EQ(Major(*b, 2, 2)->owner, O_NONE);
    EXPECT_EQ(Major(*b, 2, 2)->path, nullptr);
    ASSERT_NE(Major(*b, 1, 2)->path, nullptr);
    EXPECT_NE(Major(*b, 1, 2)->path, Major(*b, 3, 2)->path);
    EXPECT_EQ(Major(*b, 1, 2)->path->members.count, 1);
    EXPECT_EQ(Major(*b, 3, 2)->path->members.count, 1);
    EXPECT_EQ(Major(*b, 1, 2)->owner, O_HORZ);
    EXPECT_EQ(b->moveCount, before - 1);
    // Undo takes back the move but leaves the turn where it was.
    EXPECT_EQ(b->turn, O_HORZ);
}

TEST_F(Moves, UndoOfTheOtherSidesNodeIsRefused) {
    Claim(*b, O_VERT, Major(*b, 3, 3));
    b->SetTurn(O_HORZ);
    EXPECT_EQ(b->UndoMove(Major(*b, 3, 3)), 0);
    EXPECT_EQ(Major(*b, 3, 3)->owner, O_VERT);
    // The refusal is also checked while loading is set; the three refused calls leave only two
    // reports.
    b->loading = 1;
    EXPECT_EQ(b->UndoMove(Major(*b, 3, 3)), 0);
    b->loading = 0;
    EXPECT_EQ(b->UndoMove(nullptr), 0);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].where, "Board::UndoMove");
    EXPECT_EQ(recorder.reports[0].text, "Cannot Undo Nodes You Don't Own!");
    EXPECT_EQ(recorder.reports[0].severity, M_WARNING);
    EXPECT_EQ(recorder.reports[1].text, "Invalid Board Position");
}

TEST_F(Moves, SearchMoveThatSpansReturnsWinnerButLeavesTheGameOpen) {
    for (int x = 0; x < 5; ++x)
        Claim(*b, O_HORZ, Major(*b, x, 2));
    // The five horizontal majors x 0 to 4 on row 2 leave x 5 as the move that completes the span.
    b->SetTurn(O_HORZ);
    b->searching = 1;
    b->searchPersonality = &b->horzPersonality;
    // While searching, MakeMove returns the winner, 1, without setting gameOver, and the undo then
    // restores the five-member path.
    EXPECT_EQ(b->MakeMove(Major(*b, 5, 2), 0), 1);
    EXPECT_EQ(b->gameOver, 0);
    EXPECT_EQ(b->UndoMove(Major(*b, 5, 2)), 1);
    b->searching = 0;
    EXPECT_EQ(Major(*b, 4, 2)->path->members.count, 5);
}

TEST_F(Moves, BadNodesAreCallerFaults) {
    // Each of the four bad calls returns 0 or null and adds exactly one report, and none changes
    // moveCount.
    EXPECT_EQ(b->MakeMove(nullptr, 1), 0);
    EXPECT_EQ(b->MakeMove(&b->majors[7][7], 1), 0);
    // Minor coordinates run from 0 to 4, so 5,5 has no node and is reported as a null node
    // pointer.
    EXPECT_EQ(b->MakeMoveAt(T_MINOR, 5, 5, 1), 0);
    EXPECT_EQ(b->PathAdjFreeNodes(nullptr), nullptr);
    EXPECT_EQ(b->moveCount, 0);
    ASSERT_EQ(recorder.reports.size(), 4u);
    EXPECT_EQ(recorder.reports[0].text, "Null Node Pointer");
    EXPECT_EQ(recorder.reports[0].where, "Board::MakeMove()");
    EXPECT_EQ(recorder.reports[0].severity, M_INTERNAL);
    EXPECT_EQ(recorder.reports[1].text, "Invalid Board Position");
    EXPECT_EQ(recorder.reports[2].text, "Null Node Pointer");
    EXPECT_EQ(recorder.reports[3].where, "Board::PathAdjFreeNodes");
    EXPECT_EQ(recorder.reports[3].text, "Null Path Pointer");
}
