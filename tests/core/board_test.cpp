// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "board_helpers.h"
#include "report_recorder.h"

// Width 6 has 36 majors and 25 minors, 61 in all; DeltaFree lists them newest first, so the last
// placed, M 5 5, comes first and M 0 0 last, with each minor appearing between the majors placed
// around it, as m 4 4 between M 4 5 and M 4 4.
TEST(BoardLattice, Width6PlacesAllNodesAndQueuesThemNewestFirst) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    EXPECT_EQ(b->GetWidth(), 6);
    ASSERT_EQ(b->DeltaFree->count, 61);
    auto order = Names(*b->DeltaFree);
    std::vector<std::string> start = {"M 5 5", "M 5 4", "M 5 3", "M 5 2", "M 5 1", "M 5 0",
                                      "M 4 5", "m 4 4", "M 4 4"};
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 9), start);
    EXPECT_EQ(order.back(), "M 0 0");
    EXPECT_TRUE(recorder.reports.empty());

    // The arrays are sized for the largest board (20 by 20 majors, 19 by 19 minors); only width by
    // width majors and (width - 1) squared minors get a type.
    int majors = 0, minors = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            majors += b->majors[x][y].type == T_MAJOR;
            if (x < 19 && y < 19)
                minors += b->minors[x][y].type == T_MINOR;
        }
    EXPECT_EQ(majors, 36);
    EXPECT_EQ(minors, 25);
    // A major just beyond the width stays unplaced: type T_ERROR and x of -1.
    EXPECT_EQ(b->majors[6][0].type, T_ERROR);
    EXPECT_EQ(b->majors[6][0].x, -1);
}

// Each of these widths falls outside the allowed range and becomes DEFAULT_WIDTH with no report,
// while 20 is kept: 400 majors plus 361 minors.
TEST(BoardLattice, WidthOutOfRangeBecomesDefaultSilently) {
    ReportRecorder recorder;
    for (int16_t w : {int16_t(5), int16_t(21), int16_t(-3), int16_t(0)}) {
        auto b = std::make_unique<Board>(w);
        EXPECT_EQ(b->GetWidth(), DEFAULT_WIDTH) << w;
    }
    auto big = std::make_unique<Board>(20);
    EXPECT_EQ(big->DeltaFree->count, 400 + 361);
    EXPECT_TRUE(recorder.reports.empty());
}

// Each set lists its neighbours newest first; corner and edge nodes have fewer, as Major (0, 0)
// with one of each kind, while an inner major crosses the four minors from (x - 1, y - 1) to (x,
// y).
TEST(BoardLattice, NeighbourSetsInReverseInsertionOrder) {
    auto b = std::make_unique<Board>(6);
    struct Case {
        Node *node;
        std::vector<std::string> horz, vert, cross;
    };
    const Case cases[] = {
        {Major(*b, 0, 0), {"M 1 0"}, {"M 0 1"}, {"m 0 0"}},
        {Major(*b, 2, 0), {"M 3 0", "M 1 0"}, {"M 2 1"}, {"m 1 0", "m 2 0"}},
        {Major(*b, 2, 3),
         {"M 3 3", "M 1 3"},
         {"M 2 4", "M 2 2"},
         {"m 1 2", "m 1 3", "m 2 2", "m 2 3"}},
        {Major(*b, 5, 5), {"M 4 5"}, {"M 5 4"}, {"m 4 4"}},
        {Minor(*b, 0, 0), {"m 0 1"}, {"m 1 0"}, {"M 1 1", "M 0 1", "M 1 0", "M 0 0"}},
        {Minor(*b, 2, 2),
         {"m 2 3", "m 2 1"},
         {"m 3 2", "m 1 2"},
         {"M 3 3", "M 2 3", "M 3 2", "M 2 2"}},
        {Minor(*b, 4, 4), {"m 4 3"}, {"m 3 4"}, {"M 5 5", "M 4 5", "M 5 4", "M 4 4"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Names(c.node->horzLinks), c.horz) << Name(c.node);
        EXPECT_EQ(Names(c.node->vertLinks), c.vert) << Name(c.node);
        EXPECT_EQ(Names(c.node->crossLinks), c.cross) << Name(c.node);
    }
}

// On a width-7 board, every link in each of the three sets must have a matching link back in the
// same set of the neighbour.
TEST(BoardLattice, LinksAreSymmetric) {
    auto b = std::make_unique<Board>(7);
    auto check = [&](Node *n) {
        for (auto sets : {&Node::horzLinks, &Node::vertLinks, &Node::crossLinks})
            for (NodeEntry *e = (n->*sets).head; e; e = e->next) {
                bool back = false;
                for (NodeEntry *f = (e->node->*sets).head; f; f = f->next)
                    back = back || f->node == n;
                EXPECT_TRUE(back) << Name(n) << " -> " << Name(e->node);
            }
    };
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            check(Major(*b, x, y));
            if (x < 6 && y < 6)
                check(Minor(*b, x, y));
        }
}

// NodeAt gives null for a minor at x = width - 1, a major at x = width, a negative coordinate or
// the type T_ERROR, and otherwise the array element itself.
TEST(BoardLattice, NodeAtBounds) {
    auto b = std::make_unique<Board>(6);
    EXPECT_EQ(b->NodeAt(T_MINOR, 5, 0), nullptr);
    EXPECT_EQ(b->NodeAt(T_MAJOR, 6, 0), nullptr);
    EXPECT_EQ(b->NodeAt(T_MAJOR, -1, 3), nullptr);
    EXPECT_EQ(b->NodeAt(T_ERROR, 1, 1), nullptr);
    EXPECT_EQ(b->NodeAt(T_MAJOR, 5, 5), &b->majors[5][5]);
    EXPECT_EQ(b->NodeAt(T_MINOR, 4, 4), &b->minors[4][4]);
}

// IsEmpty gives 1 for a free node and 0 for an owned or null node, each 0 raising one warning, so
// two reports in all.
TEST(BoardLattice, IsEmptyWarnsAboutOwnedAndMissingNodes) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    EXPECT_EQ(b->IsEmpty(Major(*b, 1, 1)), 1);
    b->MakeMove(Major(*b, 1, 1), 1);
    EXPECT_EQ(b->IsEmpty(Major(*b, 1, 1)), 0);
    EXPECT_EQ(b->IsEmpty(nullptr), 0);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].text, "Position Already Occupied");
    EXPECT_EQ(recorder.reports[0].where, "Board::IsEmpty()");
    EXPECT_EQ(recorder.reports[0].severity, M_WARNING);
    EXPECT_EQ(recorder.reports[1].text, "Node not on Board");
}

// Majors[10][10] lies outside a width-6 board, so its type is T_ERROR and CalcNeighbors refuses it
// with -1 and one error report.
TEST(BoardLattice, CalcNeighborsRefusesUnplacedNode) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    EXPECT_EQ(b->CalcNeighbors(&b->majors[10][10]), -1);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].where, "Board::CalcNeighbors()");
    EXPECT_EQ(recorder.reports[0].text, "Invalid Node Type T_ERROR");
    EXPECT_EQ(recorder.reports[0].severity, M_ERROR);
}

// Resize to 8 rebuilds the lattice: 64 majors plus 49 minors, and Major (5, 0) now has a right
// neighbour at (6, 0); the turn starts again with horizontal.
TEST(BoardLattice, ResizeAgainRebuildsForTheNewWidth) {
    auto b = std::make_unique<Board>(6);
    b->Resize(8);
    EXPECT_EQ(b->DeltaFree->count, 64 + 49);
    EXPECT_EQ(Names(Major(*b, 5, 0)->horzLinks), (std::vector<std::string>{"M 6 0", "M 4 0"}));
    EXPECT_EQ(b->turn, O_HORZ);
}

// Each valid turn brings its side's personality and candidate list; an invalid value 7 sets O_NONE
// with both null, and the later SwapTurns from O_NONE fails, three reports in all: two of the
// invalid value, then SwapTurns' error.
TEST(Turns, SetTurnSwitchesPersonalityAndCandidates) {
    ReportRecorder recorder;
    auto b = std::make_unique<Board>(6);
    EXPECT_EQ(b->turn, O_HORZ);
    EXPECT_EQ(b->personality, &b->horzPersonality);
    EXPECT_EQ(b->candidates, b->horzCandidates);
    EXPECT_EQ(b->SetTurn(O_VERT), O_VERT);
    EXPECT_EQ(b->personality, &b->vertPersonality);
    EXPECT_EQ(b->candidates, b->vertCandidates);
    EXPECT_EQ(b->SwapTurns(), O_HORZ);
    EXPECT_EQ(b->SwapTurns(), O_VERT);
    EXPECT_EQ(b->personality, &b->vertPersonality);
    EXPECT_TRUE(recorder.reports.empty());

    EXPECT_EQ(b->SetTurn(7), O_NONE);
    EXPECT_EQ(b->personality, nullptr);
    EXPECT_EQ(b->candidates, nullptr);
    EXPECT_EQ(b->SwapTurns(), O_NONE);
    ASSERT_EQ(recorder.reports.size(), 3u);
    EXPECT_EQ(recorder.reports[0].where, "Board::SetTurn");
    EXPECT_EQ(recorder.reports[0].text, "Invalid Turn Value -- Set to O_NONE");
    EXPECT_EQ(recorder.reports[1].text, "Invalid Turn Value -- Set to O_NONE");
    EXPECT_EQ(recorder.reports[2].where, "Board::SwapTurns()");
    EXPECT_EQ(recorder.reports[2].text, "Invalid Turn to start with O_NONE");
    EXPECT_EQ(recorder.reports[2].severity, M_ERROR);
}
