// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's place on the board: one node, major or minor, that the arrow keys move over
// and that Enter or Space claims as a click on its centre would. Seen from the screen the
// lattice is a list of rows from top to bottom, rows of majors and rows of minors taking
// turns half a cell apart; Left and Right go along a row, Up and Down to the next row, keeping
// to the column the cursor came from as a text cursor does. It shows only once a key has been
// used, as a hollow square drawn last into the back buffer, in a colour no brush uses.
#pragma once
#include <cstdint>

#include <QImage>
#include <QPoint>

#include "view/win_board.h"

struct BoardCursor {
    // Rows and columns count half cells: a major (x, y) stands at row 2y, column 2x, a minor
    // (x, y) at row 2y + 1, column 2x + 1.
    int row = -1; // -1 until the cursor is first placed
    int column = 0;
    int wantedColumn = 0; // the column Up and Down keep to
    bool shown = false;
};

enum class CursorStep { Left, Right, Up, Down, RowStart, RowEnd, Top, Bottom, First, Last };

// Places a cursor that has no place yet on the centre major node, and brings one placed on
// another board back onto a board of this width.
void FitCursor(BoardCursor &cursor, int16_t width);
void StepCursor(BoardCursor &cursor, int16_t width, CursorStep step);
// Puts the cursor on a node of the board.
void PlaceCursor(BoardCursor &cursor, const Node &node);

Node *CursorNode(Board &board, const BoardCursor &cursor);
// The centre of the cursor's node in client pixels, from the board's last layout.
QPoint CursorPoint(const WinBoard &board, const BoardCursor &cursor);

// The first of a few plain colours that none of the seven colours of the settings is.
uint32_t CursorColour(const DisplaySettings &settings);
// Draws a shown cursor: a square frame half a cell wide around its node's centre.
void DrawCursor(QImage *dc, const WinBoard &board, const BoardCursor &cursor);
