// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing into the back buffer: the full paint, bars, marks, the turn strip, the highlight,
// erasing and the winning path, checked pixel by pixel.
#include <QImage>
#include <gtest/gtest.h>

#include "board_helpers.h"
#include "report_recorder.h"
#include "view/win_board.h"
#include "view_test_support.h"

namespace {

// N = 6 in a 640 x 480 client area with the default settings: cells 90 x 68, margins (5, 2).
class DrawingTest : public testing::Test {
  protected:
    DrawingTest() {
        WriteWholeFile("zarvik.ini", DefaultSettingsText());
        board = std::make_unique<WinBoard>(6);
        board->MakeBrushes(&image);
        Layout();
    }

    void Layout() {
        board->CalcLayout(static_cast<int16_t>(image.width()),
                          static_cast<int16_t>(image.height()));
    }
    void PaintAll() {
        Layout();
        board->Paint(&image, image.rect());
    }

    // The picture of a new board, built from the documented geometry alone: a black client
    // area, red marks 18 x 14 half a cell left and right of every major node, blue marks
    // 18 x 14 half a cell above and below, and the turn strip.
    static QImage NewBoardPicture(uint32_t strip) {
        QImage expected = ClientImage(640, 480);
        FillExpected(expected, 0, 0, 640, 480, BLACK);
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 7; ++column) {
                const int cx = 50 + 90 * column, cy = 70 + 68 * row;
                FillExpected(expected, cx - 9, cy - 7, cx + 9, cy + 7, RED);
            }
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 6; ++column) {
                const int cx = 95 + 90 * column, cy = 36 + 68 * row;
                FillExpected(expected, cx - 9, cy - 7, cx + 9, cy + 7, BLUE);
            }
        FillExpected(expected, 0, 0, 640, 4, strip);
        return expected;
    }

    ScopedTempDir dir;
    ReportRecorder reports;
    QImage image = ClientImage(640, 480);
    std::unique_ptr<WinBoard> board;
};

TEST_F(DrawingTest, NewBoardShowsMarksOnBlackAndTheRedTurnStrip) {
    EXPECT_EQ(board->Paint(&image, image.rect()), 0);
    EXPECT_TRUE(SameImage(image, NewBoardPicture(RED)));
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(DrawingTest, ClaimedNodesShowAsBarsBetweenTheirOwnersMarks) {
    Claim(*board, O_HORZ, Major(*board, 0, 0));
    PaintAll();
    QImage expected = NewBoardPicture(BLUE); // Vertical is to move now
    FillExpected(expected, 59, 63, 131, 77, RED);
    EXPECT_TRUE(SameImage(image, expected));
    // The bar ends exactly at the inner edges of the marks centred at (50, 70) and (140, 70).
    EXPECT_EQ(PixelAt(image, 58, 70), RED);
    EXPECT_EQ(PixelAt(image, 131, 70), RED);

    Claim(*board, O_VERT, Minor(*board, 0, 0));
    PaintAll();
    FillExpected(expected, 104, 97, 176, 111, BLUE);
    FillExpected(expected, 0, 0, 640, 4, RED);
    EXPECT_TRUE(SameImage(image, expected));
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(DrawingTest, BarShapesByOwnerAndType) {
    struct Case {
        int16_t type, x, y, owner;
        int left, top, right, bottom;
        uint32_t colour;
    };
    // Centres: major (2, 3) at (275, 274), minor (2, 3) at (320, 308).
    const Case cases[] = {
        {T_MAJOR, 2, 3, O_HORZ, 239, 267, 311, 281, RED},  // across
        {T_MINOR, 2, 3, O_HORZ, 311, 281, 329, 335, RED},  // upright
        {T_MAJOR, 2, 3, O_VERT, 266, 247, 284, 301, BLUE}, // upright
        {T_MINOR, 2, 3, O_VERT, 284, 301, 356, 315, BLUE}, // across
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " owner " << c.owner);
        FillExpected(image, 0, 0, 640, 480, BLACK);
        Node *node = board->NodeAt(c.type, c.x, c.y);
        node->owner = c.owner;
        EXPECT_EQ(board->DrawNode(&image, node, nullptr), 0);
        node->owner = O_NONE;
        QImage expected = ClientImage(640, 480);
        FillExpected(expected, 0, 0, 640, 480, BLACK);
        FillExpected(expected, c.left, c.top, c.right, c.bottom, c.colour);
        EXPECT_TRUE(SameImage(image, expected));
    }
}

TEST_F(DrawingTest, DrawNodeWithAGivenBrushUsesIt) {
    FillExpected(image, 0, 0, 640, 480, BLACK);
    Claim(*board, O_HORZ, Major(*board, 0, 0));
    EXPECT_EQ(board->DrawNode(&image, Major(*board, 0, 0), board->brAutoPath), 0);
    EXPECT_EQ(PixelAt(image, 95, 70), YELLOW);
    EXPECT_EQ(PixelAt(image, 59, 63), YELLOW);
    EXPECT_EQ(PixelAt(image, 58, 63), BLACK);
}

TEST_F(DrawingTest, FreeOrFaultyNodesDrawNothing) {
    FillExpected(image, 0, 0, 640, 480, BLACK);
    const QImage before = image;

    EXPECT_EQ(board->DrawNode(&image, Major(*board, 1, 1), nullptr), 0);
    EXPECT_EQ(board->DrawNode(&image, nullptr, nullptr), -1);
    EXPECT_TRUE(reports.reports.empty());

    Node *node = Major(*board, 1, 1);
    node->owner = 3;
    EXPECT_EQ(board->DrawNode(&image, node, nullptr), -1);
    node->owner = O_NONE;

    Node stray; // never placed: type T_ERROR
    stray.owner = O_HORZ;
    EXPECT_EQ(board->DrawNode(&image, &stray, nullptr), -1);

    EXPECT_EQ(board->DrawPos(&image, Minor(*board, 0, 0)), -1);
    EXPECT_EQ(board->DrawPos(&image, nullptr), -1);

    ASSERT_EQ(reports.reports.size(), 4u);
    const std::pair<const char *, const char *> expected[] = {
        {"WinBoard::DrawNode", "Invalid Owner"},
        {"WinBoard::DrawNode", "Invalid Node Type"},
        {"WinBoard::DrawPos", "Invalid Node Type"},
        {"WinBoard::DrawPos", "Invalid Node Requested"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reports.reports[i].where, expected[i].first);
        EXPECT_EQ(reports.reports[i].text, expected[i].second);
        EXPECT_EQ(reports.reports[i].severity, M_ERROR);
        EXPECT_EQ(reports.reports[i].caption, "Zarvik! ERROR");
    }
    EXPECT_TRUE(SameImage(image, before));
}

TEST_F(DrawingTest, DrawPosFillsTheFourMarksOfAMajorNode) {
    FillExpected(image, 0, 0, 640, 480, BLACK);
    EXPECT_EQ(board->DrawPos(&image, Major(*board, 2, 1)), 0);
    // Major (2, 1) is centred at (275, 138).
    QImage expected = ClientImage(640, 480);
    FillExpected(expected, 0, 0, 640, 480, BLACK);
    FillExpected(expected, 266, 97, 284, 111, BLUE);
    FillExpected(expected, 266, 165, 284, 179, BLUE);
    FillExpected(expected, 221, 131, 239, 145, RED);
    FillExpected(expected, 311, 131, 329, 145, RED);
    EXPECT_TRUE(SameImage(image, expected));
}

TEST_F(DrawingTest, FillBoxExcludesRightAndBottomAndSkipsEmptyBoxes) {
    FillExpected(image, 0, 0, 640, 480, BLACK);
    // Centre (100, 100) in the lattice is (105, 102) in the client area.
    EXPECT_EQ(board->FillBox(&image, board->brHorzPath, 100, 100, 1, 2), 1);
    EXPECT_EQ(board->FillBox(&image, board->brHorzPath, 200, 200, 0, 5), 1);
    EXPECT_EQ(board->FillBox(&image, board->brHorzPath, 300, 300, 5, -3), 1);
    EXPECT_EQ(board->FillBox(&image, nullptr, 50, 50, 5, 5), 0);
    EXPECT_EQ(board->FillBox(nullptr, board->brHorzPath, 50, 50, 5, 5), 0);
    // Partly or wholly outside the image: clipped.
    EXPECT_EQ(board->FillBox(&image, board->brVertPath, -10, -5, 20, 10), 1);
    EXPECT_EQ(board->FillBox(&image, board->brVertPath, 32767, 32767, 32767, 32767), 1);
    QImage expected = ClientImage(640, 480);
    FillExpected(expected, 0, 0, 640, 480, BLACK);
    FillExpected(expected, 104, 100, 106, 104, RED);
    FillExpected(expected, 0, 0, 15, 7, BLUE);
    FillExpected(expected, 5, 2, 640, 480, BLUE);
    EXPECT_TRUE(SameImage(image, expected));
}

TEST_F(DrawingTest, TurnStripSpansTheImageInTheColourOfTheSideToMove) {
    QImage narrow = ClientImage(300, 50);
    struct Case {
        int16_t turn;
        uint32_t colour;
    };
    for (Case c : {Case{O_HORZ, RED}, Case{O_VERT, BLUE}, Case{O_NONE, BLACK}}) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn);
        board->turn = c.turn;
        FillExpected(narrow, 0, 0, 300, 50, Rgb(1, 2, 3));
        board->DrawTurn(&narrow);
        QImage expected = ClientImage(300, 50);
        FillExpected(expected, 0, 0, 300, 50, Rgb(1, 2, 3));
        FillExpected(expected, 0, 0, 300, 4, c.colour);
        EXPECT_TRUE(SameImage(narrow, expected));
    }
}

TEST_F(DrawingTest, TurnStripIsDrawnOverTheLattice) {
    board->settings.SizeVertPos = 300; // blue marks now reach above the top edge
    board->MakeBrushes(&image);
    PaintAll();
    EXPECT_EQ(PixelAt(image, 95, 3), RED);
    EXPECT_EQ(PixelAt(image, 95, 4), BLUE);
}

TEST_F(DrawingTest, HighlightFollowsTheLastMove) {
    PaintAll();
    Node *first = Major(*board, 0, 0);
    Claim(*board, O_HORZ, first);
    EXPECT_EQ(board->Highlight(&image, first, 1), 0);
    EXPECT_EQ(board->highlighted, first);
    EXPECT_EQ(PixelAt(image, 95, 70), YELLOW);

    Node *second = Minor(*board, 0, 0);
    Claim(*board, O_VERT, second);
    EXPECT_EQ(board->Highlight(&image, second, 1), 0);
    EXPECT_EQ(board->highlighted, second);
    EXPECT_EQ(PixelAt(image, 95, 70), RED);
    EXPECT_EQ(PixelAt(image, 59, 63), RED);
    EXPECT_EQ(PixelAt(image, 140, 104), YELLOW);
    EXPECT_EQ(PixelAt(image, 104, 97), YELLOW);

    // A repaint loses the highlight; redrawing the remembered node brings it back.
    PaintAll();
    EXPECT_EQ(PixelAt(image, 140, 104), BLUE);
    EXPECT_EQ(board->Highlight(&image, nullptr, 0), 0);
    EXPECT_EQ(board->highlighted, second);
    EXPECT_EQ(PixelAt(image, 140, 104), YELLOW);
    EXPECT_EQ(PixelAt(image, 95, 70), RED);

    // With the option off: the move is drawn plainly and the old highlight is forgotten.
    Node *third = Major(*board, 3, 3);
    Claim(*board, O_HORZ, third);
    EXPECT_EQ(board->DrawNode(&image, third, nullptr), 0);
    EXPECT_EQ(board->Highlight(&image, nullptr, 1), -1);
    EXPECT_EQ(board->highlighted, nullptr);
    EXPECT_EQ(PixelAt(image, 140, 104), BLUE);
    EXPECT_EQ(PixelAt(image, 365, 274), RED);
    EXPECT_EQ(board->Highlight(&image, nullptr, 0), -1);
}

TEST_F(DrawingTest, HintIsErasedByTheNextMove) {
    PaintAll();
    const QImage newBoard = image;
    // The hint shows the free minor (2, 2) as Horizontal's bar in the highlight colour.
    Node *hint = Minor(*board, 2, 2);
    hint->owner = board->turn;
    EXPECT_EQ(board->Highlight(&image, hint, 1), 0);
    hint->owner = O_NONE;
    EXPECT_EQ(PixelAt(image, 320, 240), YELLOW);
    EXPECT_EQ(PixelAt(image, 320, 214), YELLOW);

    Node *move = Major(*board, 4, 4);
    Claim(*board, O_HORZ, move);
    EXPECT_EQ(board->Highlight(&image, move, 1), 0);
    // The hint is painted over with the background in both bar shapes; only the move,
    // centred at (455, 342), shows in the highlight colour; the strip was not redrawn.
    QImage expected = newBoard;
    FillExpected(expected, 419, 335, 491, 349, YELLOW);
    EXPECT_TRUE(SameImage(image, expected));
    EXPECT_EQ(hint->owner, O_NONE);
}

TEST_F(DrawingTest, EraseNodeCoversBothBarShapesOfAFreeNode) {
    FillExpected(image, 0, 0, 640, 480, Rgb(9, 9, 9));
    Node *node = Minor(*board, 1, 1); // centred at (230, 172)
    EXPECT_EQ(board->EraseNode(&image, node), 0);
    EXPECT_EQ(node->owner, O_NONE);
    QImage expected = ClientImage(640, 480);
    FillExpected(expected, 0, 0, 640, 480, Rgb(9, 9, 9));
    FillExpected(expected, 221, 145, 239, 199, BLACK); // Horizontal: upright
    FillExpected(expected, 194, 165, 266, 179, BLACK); // Vertical: across
    EXPECT_TRUE(SameImage(image, expected));

    Claim(*board, O_HORZ, node);
    const QImage before = image;
    EXPECT_EQ(board->EraseNode(&image, node), -1);
    EXPECT_EQ(board->EraseNode(&image, nullptr), -1);
    EXPECT_EQ(node->owner, O_HORZ);
    EXPECT_TRUE(SameImage(image, before));
}

TEST_F(DrawingTest, HighlightOfANodeOffThisBoardDrawsNothing) {
    FillExpected(image, 0, 0, 640, 480, BLACK);
    Node offBoard; // type T_ERROR, coordinates -1
    offBoard.owner = O_HORZ;
    EXPECT_EQ(board->Highlight(&image, &offBoard, 1), -1);
    EXPECT_EQ(board->highlighted, &offBoard);
    board->highlighted = nullptr;
    QImage expected = ClientImage(640, 480);
    FillExpected(expected, 0, 0, 640, 480, BLACK);
    EXPECT_TRUE(SameImage(image, expected));
}

// Horizontal wins along row 2 with a side branch: minor (2, 2) and major (2, 3).
void PlayHorizontalWinWithBranch(WinBoard &board) {
    Claim(board, O_HORZ, Minor(board, 2, 2));
    Claim(board, O_HORZ, Major(board, 2, 3));
    for (int16_t x : {0, 1, 2, 3, 4, 5})
        Claim(board, O_HORZ, Major(board, x, 2));
}

TEST_F(DrawingTest, WinningPathIsDrawnAfterEveryOtherNode) {
    // Thick Horizontal bars make major (2, 2) overlap the branch's minor (2, 2), which the
    // lattice loop draws later.
    board->settings.SizeHorzPath = 200;
    board->MakeBrushes(&image);
    EXPECT_EQ(board->DrawWinningPath(&image), -1);
    PlayHorizontalWinWithBranch(*board);
    ASSERT_EQ(board->gameOver, 1);
    PaintAll();

    for (int16_t x = 0; x < 6; ++x)
        EXPECT_EQ(PixelAt(image, 95 + 90 * x, 206), YELLOW) << "major " << x;
    EXPECT_EQ(PixelAt(image, 280, 230), YELLOW); // overlap of major (2, 2) and minor (2, 2)
    EXPECT_EQ(PixelAt(image, 370, 260), RED);    // the rest of the branch keeps its colour
    EXPECT_EQ(PixelAt(image, 275, 274), RED);
    EXPECT_EQ(Minor(*board, 2, 2)->owner, O_HORZ);
    // The strip is the winner's colour, though the turn has passed to the other side.
    EXPECT_EQ(board->turn, O_VERT);
    EXPECT_EQ(PixelAt(image, 320, 2), RED);
}

TEST_F(DrawingTest, DrawWinningPathNeedsAFinishedGame) {
    FillExpected(image, 0, 0, 640, 480, BLACK);
    Claim(*board, O_HORZ, Major(*board, 0, 0));
    EXPECT_EQ(board->DrawWinningPath(&image), -1);
    board->gameOver = 1; // over, but no winning node
    EXPECT_EQ(board->DrawWinningPath(&image), -1);
    EXPECT_EQ(PixelAt(image, 95, 70), BLACK);
}

TEST_F(DrawingTest, BrushesComeFromTheSettings) {
    DisplaySettings &s = board->settings;
    s.RGBHorzPath = Rgb(1, 2, 3);
    s.RGBVertPath = Rgb(4, 5, 6);
    s.RGBHorzPos = Rgb(7, 8, 9);
    s.RGBVertPos = Rgb(10, 11, 12);
    s.RGBAutoPath = Rgb(13, 14, 15);
    s.RGBBackground = Rgb(16, 17, 18);
    s.RGBWinningPath = Rgb(19, 20, 21);
    // Solid colours on a true-colour device: the colours themselves.
    board->MakeBrushes(&image);
    EXPECT_EQ(board->brHorzPath->color(), QColor(1, 2, 3));
    EXPECT_EQ(board->brVertPath->color(), QColor(4, 5, 6));
    EXPECT_EQ(board->brHorzPos->color(), QColor(7, 8, 9));
    EXPECT_EQ(board->brVertPos->color(), QColor(10, 11, 12));
    EXPECT_EQ(board->brAutoPath->color(), QColor(13, 14, 15));
    EXPECT_EQ(board->brBackground->color(), QColor(16, 17, 18));
    EXPECT_EQ(board->brWinningPath->color(), QColor(19, 20, 21));

    // On a 16-bit device solid colours are the ones it shows purely...
    QImage shallow(8, 8, QImage::Format_RGB16);
    board->MakeBrushes(&shallow);
    EXPECT_EQ(board->brHorzPath->color(), QColor(0, 0, 0));
    // ...unless the switch is anything but 1.
    s.SolidColorsOnly = 2;
    board->MakeBrushes(&shallow);
    EXPECT_EQ(board->brHorzPath->color(), QColor(1, 2, 3));

    // Painting uses the new brushes.
    PaintAll();
    EXPECT_EQ(PixelAt(image, 320, 240), Rgb(16, 17, 18));
    EXPECT_EQ(PixelAt(image, 320, 1), Rgb(7, 8, 9));
}

TEST_F(DrawingTest, NoImageDrawsNothingAndDoesNotFail) {
    Claim(*board, O_HORZ, Major(*board, 0, 0));
    EXPECT_EQ(board->Paint(nullptr, QRect(0, 0, 640, 480)), 0);
    EXPECT_EQ(board->DrawNode(nullptr, Major(*board, 0, 0), nullptr), 0);
    board->DrawTurn(nullptr);
    QImage empty;
    EXPECT_EQ(board->Paint(&empty, empty.rect()), 0);
    EXPECT_TRUE(reports.reports.empty());
}

} // namespace
