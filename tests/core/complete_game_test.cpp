// SPDX-License-Identifier: GPL-3.0-or-later
// A whole person-against-person game on a width-6 board, through recorded moves only.
#include <gtest/gtest.h>

#include <memory>

#include "board_helpers.h"
#include "report_recorder.h"

// Horizontal builds two pieces of row 2, (0, 2) to (2, 2) and (4, 2) to (5, 2) through minor (4,
// 2), while vertical plays scattered moves, then (3, 2) joins them.
TEST(CompleteGame, HorizontalWinsAcrossRowTwo) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    struct Move {
        int16_t type;
        int x, y;
        int16_t mover;
    };
    const Move moves[] = {
        {T_MAJOR, 0, 2, O_HORZ}, {T_MAJOR, 3, 0, O_VERT}, {T_MAJOR, 1, 2, O_HORZ},
        {T_MAJOR, 3, 1, O_VERT}, {T_MAJOR, 2, 2, O_HORZ}, {T_MAJOR, 1, 4, O_VERT},
        {T_MAJOR, 4, 2, O_HORZ}, {T_MAJOR, 1, 5, O_VERT}, {T_MINOR, 4, 2, O_HORZ},
        {T_MAJOR, 0, 0, O_VERT}, {T_MAJOR, 5, 2, O_HORZ}, {T_MAJOR, 5, 5, O_VERT},
    };
    for (const Move &m : moves) {
        ASSERT_EQ(b->turn, m.mover);
        Node *n = b->NodeAt(m.type, m.x, m.y);
        ASSERT_EQ(b->IsEmpty(n), 1);
        EXPECT_EQ(b->MakeMove(n, 1), 0);
        EXPECT_EQ(n->owner, m.mover);
        // After the first move DeltaFree holds every free node; after each later one,
        // exactly the free nodes around the path that move formed.
        if (b->moveCount == 1) {
            EXPECT_EQ(b->DeltaFree->count, 60);
        } else {
            // PathAdjFreeNodes returns a new set that the caller owns, hence the unique_ptr.
            std::unique_ptr<SetOfNodes> around(b->PathAdjFreeNodes(n->path));
            EXPECT_EQ(NameSet(*b->DeltaFree), NameSet(*around)) << Name(n);
        }
    }
    EXPECT_EQ(b->gameOver, 0);
    // Vertical's (3, 0) and (3, 1) are vertical neighbours, so the second move joined the first's
    // path.
    EXPECT_EQ(Major(*b, 3, 0)->path, Major(*b, 3, 1)->path);
    EXPECT_EQ(Major(*b, 4, 2)->path->members.count, 3); // (4,2), m(4,2), (5,2)
    EXPECT_EQ(Major(*b, 0, 2)->path->members.count, 3);
    EXPECT_NE(Major(*b, 0, 2)->path, Major(*b, 4, 2)->path);

    // The joining move wins.
    Node *last = Major(*b, 3, 2);
    // MakeMove returns 1 for the winning move: (3, 2) links (2, 2) and (4, 2), merging 3 + 3 + 1 =
    // 7 members whose majors run from column 0 to 5, a span of 6; the turn still passes to
    // vertical and moveCount reaches 12 + 1 = 13.
    EXPECT_EQ(b->MakeMove(last, 1), 1);
    EXPECT_EQ(b->gameOver, 1);
    EXPECT_EQ(b->winningNode, last);
    EXPECT_EQ(b->winningNode->owner, O_HORZ);
    EXPECT_EQ(b->turn, O_VERT);
    EXPECT_EQ(b->moveCount, 13);
    EXPECT_EQ(b->lastHorzMove, last);
    EXPECT_EQ(b->lastVertMove, Major(*b, 5, 5));
    Path *won = last->path;
    EXPECT_EQ(won->members.count, 7);
    EXPECT_EQ(won->winner, 1);
    EXPECT_EQ(won->majorSpan, 6);
    EXPECT_EQ(Major(*b, 0, 2)->path, won);

    // The shortest winning path keeps only the six majors of row 2 and leaves out minor (4, 2),
    // which horizontal still owns.
    b->GetShortestWinningPath();
    EXPECT_EQ(NameSet(b->shortestPath->members),
              (std::set<std::string>{"M 0 2", "M 1 2", "M 2 2", "M 3 2", "M 4 2", "M 5 2"}));
    EXPECT_EQ(Minor(*b, 4, 2)->owner, O_HORZ);
    EXPECT_EQ(b->turn, O_VERT);
    EXPECT_TRUE(recorder.reports.empty());
}
