// SPDX-License-Identifier: GPL-3.0-or-later
// The game board as shown in the main window: Board plus its layout in the client area, hit
// testing of mouse points, and drawing with seven solid brushes made from its DisplaySettings.
//
// Device context: every drawing operation takes a QImage* as its first argument, the main
// window's back buffer, the size of the client area (its width and height are the client
// rectangle's right and bottom). Operations draw straight into that image with solid
// rectangle fills and leave copying it to the screen to the caller. A null or empty image
// draws nothing. WinBoard::MakeBrushes takes any image of the display (or null, which means a
// true-colour device): it only asks it for the nearest pure colours.
//
// Brushes are owned QBrush objects (null before the first MakeBrushes); a brush argument of
// nullptr means "none" (DrawNode then uses the owner's own brush).
#pragma once
#include <cstdint>

#include <QBrush>
#include <QImage>
#include <QRect>

#include "engine/board.h"
#include "view/display_settings.h"

class WinBoard : public Board {
  public:
    // Layout (CalcLayout); cells are always even.
    int16_t cellW = 0;
    int16_t cellH = 0;
    int16_t latticeW = 0;
    int16_t latticeH = 0;
    int16_t marginX = 0;
    int16_t marginY = 0;
    int32_t horzPosHalfW = 0;
    int32_t horzPosHalfH = 0;
    int32_t vertPosHalfW = 0;
    int32_t vertPosHalfH = 0;
    int32_t horzReachX = 0;
    int32_t horzPathHalfW = 0;
    int32_t horzReachY = 0;
    int32_t horzPathHalfH = 0;
    int32_t vertReachX = 0;
    int32_t vertPathHalfW = 0;
    int32_t vertReachY = 0;
    int32_t vertPathHalfH = 0;

    // The node last shown in the highlight colour; changed only by Highlight.
    Node *highlighted = nullptr;

    QBrush *brHorzPath = nullptr;
    QBrush *brVertPath = nullptr;
    QBrush *brHorzPos = nullptr;
    QBrush *brVertPos = nullptr;
    QBrush *brAutoPath = nullptr;
    QBrush *brBackground = nullptr;
    QBrush *brWinningPath = nullptr;

    DisplaySettings settings;

    // Builds the board of that width and loads "zarvik.ini" from the current directory into
    // settings; a missing file is reported (warning) and created with the defaults.
    // Computes no layout and makes no brushes: call MakeBrushes next.
    explicit WinBoard(int16_t width);
    ~WinBoard();

    // Layout and hit testing (client pixels, integer arithmetic truncating toward zero).
    void CalcLayout(int16_t areaW, int16_t areaH);
    // The node nearest to the point among a major and a minor candidate (a tie goes to the
    // major one), or nullptr when that candidate is off the board or there is no cell.
    Node *NodeFromPoint(int16_t x, int16_t y);

    // Drawing. Statuses are 0 on success and -1 on error unless noted.
    void MakeBrushes(QImage *dc);
    int16_t Paint(QImage *dc, const QRect &rect);
    int16_t DrawPos(QImage *dc, Node *node);
    int16_t DrawNode(QImage *dc, Node *node, QBrush *brush);
    // (cx, cy) is relative to the lattice area; 1 when filled (an empty box counts), 0 when
    // there is no image or no brush.
    int16_t FillBox(QImage *dc, QBrush *brush, int16_t cx, int16_t cy, int16_t halfW,
                    int16_t halfH);
    // The 4-pixel strip across the top of the whole image in the colour of the side to move.
    void DrawTurn(QImage *dc);
    int16_t DrawWinningPath(QImage *dc);
    int16_t EraseNode(QImage *dc, Node *node);
    int16_t Highlight(QImage *dc, Node *node, int16_t remember);

  private:
    void ReleaseBrushes();
    void LoadSettings();
};
