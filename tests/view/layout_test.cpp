// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the lattice in the client area and hit testing of client points.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_helpers.h"
#include "report_recorder.h"
#include "view/win_board.h"
#include "view_test_support.h"

namespace {

// A board in its own directory holding the default settings file, so construction is silent.
class LayoutTest : public testing::Test {
  protected:
    LayoutTest() { WriteWholeFile("zarvik.ini", DefaultSettingsText()); }
    ScopedTempDir dir;
    ReportRecorder reports;
};

struct LayoutCase {
    int16_t width, areaW, areaH;
    int16_t cellW, latticeW, marginX, cellH, latticeH, marginY;
};

TEST_F(LayoutTest, FitsLatticeOfEvenCellsAndCentresIt) {
    const LayoutCase cases[] = {
        {6, 640, 480, 90, 630, 5, 68, 476, 2},
        {20, 640, 480, 30, 630, 5, 22, 462, 9},
        {10, 400, 400, 36, 396, 2, 36, 396, 2},
        // Narrower than 2 x (N + 1): no cell at all.
        {6, 13, 480, 0, 0, 6, 68, 476, 2},
        {6, 14, 14, 2, 14, 0, 2, 14, 0},
        {6, 0, 0, 0, 0, 0, 0, 0, 0},
        // The largest area: the search starts above the 16-bit range without trouble.
        {6, 32767, 32767, 4680, 32760, 3, 4680, 32760, 3},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "N " << c.width << " area " << c.areaW << " x " << c.areaH);
        WinBoard board(c.width);
        board.CalcLayout(c.areaW, c.areaH);
        EXPECT_EQ(board.cellW, c.cellW);
        EXPECT_EQ(board.latticeW, c.latticeW);
        EXPECT_EQ(board.marginX, c.marginX);
        EXPECT_EQ(board.cellH, c.cellH);
        EXPECT_EQ(board.latticeH, c.latticeH);
        EXPECT_EQ(board.marginY, c.marginY);
    }
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(LayoutTest, HalfSizesFollowTheSettingsSizes) {
    WinBoard board(6);
    board.CalcLayout(640, 480);
    EXPECT_EQ(board.horzPosHalfW, 9);
    EXPECT_EQ(board.horzPosHalfH, 7);
    EXPECT_EQ(board.vertPosHalfW, 9);
    EXPECT_EQ(board.vertPosHalfH, 7);
    EXPECT_EQ(board.horzReachX, 36);
    EXPECT_EQ(board.vertReachX, 36);
    EXPECT_EQ(board.horzReachY, 27);
    EXPECT_EQ(board.vertReachY, 27);
    EXPECT_EQ(board.horzPathHalfW, 9);
    EXPECT_EQ(board.horzPathHalfH, 7);
    EXPECT_EQ(board.vertPathHalfW, 9);
    EXPECT_EQ(board.vertPathHalfH, 7);

    // Each size drives its own fields; values beyond the dialog's 1..50 are not clamped.
    board.settings.SizeHorzPos = 80;
    board.settings.SizeVertPos = 1;
    board.settings.SizeHorzPath = -30;
    board.settings.SizeVertPath = 50;
    board.CalcLayout(640, 480);
    EXPECT_EQ(board.horzPosHalfW, 25); // 80 x 90 x 14 / 4000 = 25.2
    EXPECT_EQ(board.horzPosHalfH, 19); // 80 x 68 x 14 / 4000 = 19.04
    EXPECT_EQ(board.horzReachX, 20);
    EXPECT_EQ(board.horzReachY, 15);
    EXPECT_EQ(board.vertPosHalfW, 0);
    EXPECT_EQ(board.vertPosHalfH, 0);
    EXPECT_EQ(board.vertReachX, 45);
    EXPECT_EQ(board.vertReachY, 34);
    EXPECT_EQ(board.horzPathHalfW, -9); // truncated toward zero
    EXPECT_EQ(board.horzPathHalfH, -7);
    EXPECT_EQ(board.vertPathHalfW, 15); // 50 x 90 x 14 / 4000 = 15.75
    EXPECT_EQ(board.vertPathHalfH, 11);
}

TEST_F(LayoutTest, HugeSizesWrapInsteadOfOverflowing) {
    WinBoard board(6);
    board.settings.SizeHorzPos = 2000000000;
    board.CalcLayout(640, 480);
    // 2e9 x 90 wraps modulo 2^32 before x 14 and / 4000.
    const uint32_t product = uint32_t{2000000000u} * 90u * 14u;
    EXPECT_EQ(board.horzPosHalfW, static_cast<int32_t>(product) / 4000);
    EXPECT_EQ(board.horzReachX, 45 - board.horzPosHalfW);
}

TEST_F(LayoutTest, MakeBrushesKeepsCellsAndDropsMargins) {
    WinBoard board(6);
    board.CalcLayout(640, 480);
    board.settings.SizeHorzPos = 10;
    board.MakeBrushes(nullptr);
    EXPECT_EQ(board.cellW, 90);
    EXPECT_EQ(board.cellH, 68);
    EXPECT_EQ(board.latticeW, 630);
    EXPECT_EQ(board.latticeH, 476);
    EXPECT_EQ(board.marginX, 0);
    EXPECT_EQ(board.marginY, 0);
    EXPECT_EQ(board.horzPosHalfW, 3); // 10 x 90 x 14 / 4000 = 3.15
}

struct HitCase {
    int16_t x, y;
    std::string node; // "M x y", "m x y" or "none"
};

void ExpectHits(WinBoard &board, const std::vector<HitCase> &cases) {
    for (const HitCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(Name(board.NodeFromPoint(c.x, c.y)), c.node);
    }
}

TEST_F(LayoutTest, PointsFindTheNearerOfTwoCandidates) {
    WinBoard board(6);
    board.CalcLayout(640, 480);
    ExpectHits(board, {
                          {95, 70, "M 0 0"},
                          {140, 104, "m 0 0"},
                          {117, 87, "M 0 0"},
                          {118, 87, "m 0 0"},
                          {560, 410, "M 5 5"},
                          {545, 410, "M 5 5"},
                          {500, 376, "m 4 4"},
                          // The nearer candidate lies off the board: no fallback.
                          {0, 0, "none"},
                          {5, 2, "none"},
                          {620, 470, "none"},
                          {590, 444, "none"},
                          {5, 70, "none"},
                          // Truncation toward zero keeps column 0 in the left margin.
                          {20, 70, "M 0 0"},
                          {-100, -100, "none"},
                          {-32768, -32768, "none"},
                          {32767, 32767, "none"},
                          {32767, -32768, "none"},
                      });
}

TEST_F(LayoutTest, TieGoesToTheMajorNode) {
    WinBoard board(10);
    board.CalcLayout(400, 400);
    ExpectHits(board, {{47, 47, "M 0 0"}, {48, 48, "m 0 0"}, {38, 38, "M 0 0"}});
}

TEST_F(LayoutTest, NoCellMeansNoNode) {
    WinBoard board(6);
    // Before any layout, and in an area too narrow or too low for a cell.
    ExpectHits(board, {{0, 0, "none"}, {95, 70, "none"}});
    for (auto [w, h] : {std::pair<int16_t, int16_t>{13, 480}, {640, 13}, {0, 0}}) {
        board.CalcLayout(w, h);
        ExpectHits(board, {{0, 0, "none"}, {3, 3, "none"}, {-5, 7, "none"}, {320, 240, "none"}});
    }
}

TEST_F(LayoutTest, EveryNodeCentreFindsItsNode) {
    for (int16_t width : {6, 13, 20}) {
        WinBoard board(width);
        board.CalcLayout(640, 480);
        for (int16_t y = 0; y < width; ++y)
            for (int16_t x = 0; x < width; ++x) {
                const int cx = board.marginX + (x + 1) * board.cellW;
                const int cy = board.marginY + (y + 1) * board.cellH;
                ASSERT_EQ(board.NodeFromPoint(cx, cy), Major(board, x, y));
                if (x < width - 1 && y < width - 1) {
                    ASSERT_EQ(board.NodeFromPoint(cx + board.cellW / 2, cy + board.cellH / 2),
                              Minor(board, x, y));
                }
            }
    }
}

} // namespace
