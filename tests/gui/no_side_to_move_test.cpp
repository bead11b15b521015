// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged saved game can leave the board with nobody to move: the reader reports it, and
// then a click or Skip Turn only says so, leaving the board and the program as they are,
// until Restart, New Game or Open starts a playable game.
#include <algorithm>
#include <functional>

#include "gui_test_support.h"

namespace {

using NoSideToMoveTest = GuiTest;

const char NO_SIDE_TEXT[] = "This game has no side to move, so no move can be made or passed.\n\n"
                            "Start a playable game with New Game, or Open a saved game.";

TEST_F(NoSideToMoveTest, ClickAndSkipTurnSaySoAndLeaveTheBoardAlone) {
    WriteWholeFile("damaged.gam", "ZARVIK:_Game_Status\r\nDimension 6\r\nSIDEWAYS\r\n"
                                  "M 0 2 2\r\nM 4 4 1\r\nEnd of ZARVIK! Game Definition\r\n");
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    platform.fileAnswers = {QString("damaged.gam")};
    Trigger("OPEN");
    WinBoard *board = window->GameBoard;
    ASSERT_EQ(board->GetTurn(), O_NONE);
    EXPECT_EQ(Caption(), "Zarvik! -- Nobody's Turn");
    std::vector<std::string> readerReports = ReportTexts();
    EXPECT_NE(std::find(readerReports.begin(), readerReports.end(), "Invalid Input File"),
              readerReports.end());

    struct Action {
        const char *name;
        std::function<void()> run;
        const char *where;
    };
    const Action actions[] = {
        {"click on a free node", [&] { Click(Major(2, 2)); }, "TMainWindow::WMLBUTTONDOWN"},
        {"click on a claimed node", [&] { Click(Major(0, 2)); }, "TMainWindow::WMLBUTTONDOWN"},
        {"Skip Turn", [&] { Trigger("SKIP"); }, "TMainWindow::SKIP"},
    };
    for (const Action &action : actions) {
        SCOPED_TRACE(action.name);
        reports.clear();
        platform.beeps = 0;
        action.run();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].where, action.where);
        EXPECT_EQ(reports[0].text, NO_SIDE_TEXT);
        EXPECT_EQ(reports[0].severity, M_WARNING);
        EXPECT_EQ(window->GameBoard, board);
        EXPECT_EQ(board->GetTurn(), O_NONE);
        EXPECT_EQ(board->moveCount, 2);
        EXPECT_EQ(Major(2, 2)->owner, O_NONE);
        EXPECT_EQ(Major(0, 2)->owner, O_HORZ);
        EXPECT_EQ(Caption(), "Zarvik! -- Nobody's Turn");
        EXPECT_TRUE(platform.timersSet.empty());
    }

    // Restart gives a playable game, and the click then plays.
    Trigger("RESTART");
    ASSERT_NE(window->GameBoard->GetTurn(), O_NONE);
    const int16_t mover = window->GameBoard->GetTurn();
    window->ClientArea()->repaint(); // lays the new board out
    reports.clear();
    Click(Major(2, 2));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Major(2, 2)->owner, mover);
}

} // namespace
