// SPDX-License-Identifier: GPL-3.0-or-later
// The board invariant check: sound states pass (fresh, after moves, undos, searches and a
// load), and each kind of damage is found.
#include <functional>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "board_helpers.h"
#include "engine/board_invariants.h"
#include "engine/saved_game.h"
#include "report_recorder.h"

namespace {

// Horizontal: major (0, 2), minor (0, 2), major (1, 3) in one path; Vertical: major (4, 4).
std::unique_ptr<Board> Position() {
    // Turns alternate from horizontal, so the first, third and fifth moves are horizontal's and
    // the second and fourth vertical's; the minor at (0, 2) links majors (0, 2), (1, 2), (0, 3)
    // and (1, 3), which is how it joins (0, 2) and (1, 3).
    auto b = std::make_unique<Board>(6);
    b->MakeMove(Major(*b, 0, 2), 1);
    b->MakeMove(Major(*b, 4, 4), 1);
    b->MakeMove(Minor(*b, 0, 2), 1);
    b->MakeMove(Major(*b, 2, 5), 1);
    b->MakeMove(Major(*b, 1, 3), 1);
    return b;
}

TEST(BoardInvariants, SoundStatesPass) {
    ReportRecorder recorder;
    Board fresh(6);
    EXPECT_EQ(CheckBoardInvariants(fresh), "");

    auto b = Position();
    EXPECT_EQ(CheckBoardInvariants(*b), "");
    // A small look-ahead keeps the search quick; checking after AutoMove and after HintMove shows
    // that each search gives the board back in a sound state, search fields included.
    b->vertPersonality.GameTreeMaxBreadth = 4;
    b->vertPersonality.GameTreeMaxDepth = 3;
    b->vertPersonality.GameTreeBreadthTrim = 10;
    ASSERT_NE(b->AutoMove(0), nullptr);
    EXPECT_EQ(CheckBoardInvariants(*b), "");
    ASSERT_NE(b->HintMove(), nullptr);
    EXPECT_EQ(CheckBoardInvariants(*b), "");

    // An undo of the middle of a path, in the search's way: the turn is the owner's.
    b->SetTurn(O_HORZ);
    // UndoMove gives 1 here; taking out the minor that joined (0, 2) and (1, 3) must still leave a
    // sound board.
    ASSERT_EQ(b->UndoMove(Minor(*b, 0, 2)), 1);
    EXPECT_EQ(CheckBoardInvariants(*b), "");

    // The saved text is read into a fresh board of the same width, and the recorder must have
    // caught no report over all these steps.
    std::stringstream saved;
    saved << *b;
    Board loaded(6);
    saved >> loaded;
    EXPECT_EQ(CheckBoardInvariants(loaded), "");
    EXPECT_TRUE(recorder.reports.empty());
}

TEST(BoardInvariants, EachKindOfDamageIsFound) {
    struct Case {
        const char *damage;
        std::function<void(Board &)> apply;
        const char *found; // a part of the description
    };
    // Each case damages one field of a sound Position directly, bypassing MakeMove, and names a
    // piece of the text the check must return.
    const Case cases[] = {
        {"a claim without a move", [](Board &b) { Major(b, 3, 3)->owner = O_HORZ; }, "moveCount"},
        {"a claimed node without a path",
         [](Board &b) {
             // Raising moveCount along with the claim keeps the count consistent, so the check has
             // to go on and find the missing path.
             Major(b, 3, 3)->owner = O_HORZ;
             ++b.moveCount;
         },
         "has no path"},
        {"a free node with a path", [](Board &b) { Major(b, 3, 3)->path = Major(b, 0, 2)->path; },
         "free major (3, 3)"},
        {"a member of another owner",
         [](Board &b) { Major(b, 0, 2)->path->members.Add(Major(b, 4, 4), NO_WEIGHT); },
         "does not belong"},
        {"a node outside its path",
         [](Board &b) { Major(b, 0, 2)->path->members.Remove(Major(b, 1, 3)); }, "not a member"},
        {"two linked nodes in two paths",
         [](Board &b) {
             // Major (1, 2) links to horizontal's (0, 2), but gets a path of its own with a
             // computed weight and a counted move, so the split paths are the only damage.
             Node *node = Major(b, 1, 2);
             b.SetTurn(O_HORZ);
             node->owner = O_HORZ;
             node->path = new Path;
             node->path->AddMember(node);
             b.ComputePathWeight(node->path);
             ++b.moveCount;
         },
         "linked but in different paths"},
        {"a path's span changed", [](Board &b) { Major(b, 0, 2)->path->majorMax = 5; }, "spans"},
        {"a path's weight changed", [](Board &b) { Major(b, 0, 2)->path->weight += 1; }, "weight"},
        {"a claimed node in DeltaFree",
         [](Board &b) { b.DeltaFree->Add(Major(b, 0, 2), NO_WEIGHT); },
         "DeltaFree holds the claimed"},
        {"a candidate twice",
         [](Board &b) {
             // The same node with the same weight twice, so the duplicate entry is the only thing
             // wrong.
             b.horzCandidates->Add(Major(b, 5, 5), 7);
             b.horzCandidates->Add(Major(b, 5, 5), 7);
         },
         "twice"},
        {"the other side's personality",
         [](Board &b) {
             // Swaps to whichever side's personality is not the current one.
             b.personality =
                 &b.horzPersonality == b.personality ? &b.vertPersonality : &b.horzPersonality;
         },
         "personality"},
        {"search state outside a search", [](Board &b) { b.workCandidates = b.candidates; },
         "outside a search"},
    };
    ReportRecorder recorder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.damage);
        auto b = Position();
        // Each copy is checked sound first, so anything found afterwards comes from the damage
        // alone.
        ASSERT_EQ(CheckBoardInvariants(*b), "");
        c.apply(*b);
        const std::string found = CheckBoardInvariants(*b);
        EXPECT_NE(found.find(c.found), std::string::npos) << found;
        // Undo what would confuse the board's own clean-up.
        b->workCandidates = nullptr;
    }
}

// ReportBrokenInvariants treats a broken invariant as critical: the process dies, and its output
// must hold the check's description.
TEST(BoardInvariantsDeathTest, ABrokenInvariantIsCritical) {
    auto b = Position();
    Major(*b, 0, 2)->path->weight += 1;
    EXPECT_DEATH(ReportBrokenInvariants(*b), "weight");
}

} // namespace
