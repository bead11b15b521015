// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_cursor.h"

#include <algorithm>

#include <QBrush>

#include "view/colour.h"
#include "view/solid_fill.h"

namespace {

// Rows interleave majors and minors, so width 8 has rows 0 to 14, with majors on the even ones.
int LastRow(int16_t width) {
    return 2 * (width - 1);
}

// Majors stand in the even columns 0 to 2N-2 of even rows, minors in the odd columns 1 to
// 2N-3 of odd rows.
int FirstColumn(int row) {
    // Each row starts at its parity: 0 for a major row and 1 for a minor row.
    return row % 2;
}

int LastColumn(int row, int16_t width) {
    return row % 2 == 0 ? 2 * (width - 1) : 2 * (width - 1) - 1;
}

// The column of the row nearest to the wanted one; between two, the one to the right.
int ColumnNear(int wanted, int row, int16_t width) {
    // Columns must share the row's parity, so an odd difference moves right by one. For example,
    // wanted 4 on row 3 gives 5, and wanted 14 on row 3 gives 15, clamped to 13.
    int column = wanted;
    if ((column - row) % 2 != 0)
        column += 1;
    return std::clamp(column, FirstColumn(row), LastColumn(row, width));
}

} // namespace

// A negative row means no cursor has been placed yet. Any other position is pulled back onto the
// lattice, which matters after the width shrinks.
void FitCursor(BoardCursor &cursor, int16_t width) {
    if (cursor.row < 0) {
        // This chooses a major node near the centre: width 8 gives row 6 and column 6, which is x
        // = y = 3.
        cursor.row = 2 * ((width - 1) / 2);
        cursor.column = cursor.row;
        cursor.wantedColumn = cursor.column;
        return;
    }
    cursor.row = std::clamp(cursor.row, 0, LastRow(width));
    cursor.column = ColumnNear(cursor.column, cursor.row, width);
}

// Fitting first keeps every step working from a valid node.
void StepCursor(BoardCursor &cursor, int16_t width, CursorStep step) {
    FitCursor(cursor, width);
    const int lastRow = LastRow(width);
    switch (step) {
    case CursorStep::Left:
        // Neighbours in a row are two columns apart, and moves stop at the row's ends instead of
        // wrapping.
        cursor.column = std::max(cursor.column - 2, FirstColumn(cursor.row));
        break;
    case CursorStep::Right:
        cursor.column = std::min(cursor.column + 2, LastColumn(cursor.row, width));
        break;
    case CursorStep::RowStart:
        cursor.column = FirstColumn(cursor.row);
        break;
    case CursorStep::RowEnd:
        cursor.column = LastColumn(cursor.row, width);
        break;
    case CursorStep::First:
        cursor.row = 0;
        cursor.column = 0;
        break;
    case CursorStep::Last:
        cursor.row = lastRow;
        cursor.column = LastColumn(lastRow, width);
        break;
    case CursorStep::Up:
    case CursorStep::Down:
    case CursorStep::Top:
    case CursorStep::Bottom:
        // Vertical steps return before wantedColumn is updated. A column 14 on an even row becomes
        // 13 on the odd row below and 14 again on the next even row.
        if (step == CursorStep::Up)
            cursor.row = std::max(cursor.row - 1, 0);
        else if (step == CursorStep::Down)
            cursor.row = std::min(cursor.row + 1, lastRow);
        else
            cursor.row = step == CursorStep::Top ? 0 : lastRow;
        // Up and Down keep to the column the cursor came from.
        cursor.column = ColumnNear(cursor.wantedColumn, cursor.row, width);
        return;
    }
    // Horizontal and corner moves reset the column that later vertical moves aim for.
    cursor.wantedColumn = cursor.column;
}

void PlaceCursor(BoardCursor &cursor, const Node &node) {
    const bool major = node.type == T_MAJOR;
    // This is the inverse of CursorNode: a major at (x, y) takes row 2y and column 2x, and a minor
    // takes 2y + 1 and 2x + 1.
    cursor.row = major ? 2 * node.y : 2 * node.y + 1;
    cursor.column = major ? 2 * node.x : 2 * node.x + 1;
    cursor.wantedColumn = cursor.column;
}

Node *CursorNode(Board &board, const BoardCursor &cursor) {
    if (cursor.row < 0)
        return nullptr;
    // Even rows hold majors at column/2; odd rows hold minors at (column - 1)/2.
    if (cursor.row % 2 == 0)
        return board.NodeAt(T_MAJOR, static_cast<int16_t>(cursor.column / 2),
                            static_cast<int16_t>(cursor.row / 2));
    return board.NodeAt(T_MINOR, static_cast<int16_t>((cursor.column - 1) / 2),
                        static_cast<int16_t>((cursor.row - 1) / 2));
}

// Both axes move half a cell per step, so column 0 sits at marginX + cellW.
QPoint CursorPoint(const WinBoard &board, const BoardCursor &cursor) {
    // Half a cell per row and column, from the first major node one cell into the lattice.
    return {board.marginX + board.cellW + cursor.column * board.cellW / 2,
            board.marginY + board.cellH + cursor.row * board.cellH / 2};
}

uint32_t CursorColour(const DisplaySettings &settings) {
    constexpr uint32_t CANDIDATES[] = {MakeColour(255, 255, 255), MakeColour(0, 255, 255),
                                       MakeColour(255, 0, 255),   MakeColour(128, 128, 128),
                                       MakeColour(255, 128, 0),   MakeColour(128, 255, 128),
                                       MakeColour(192, 192, 192), MakeColour(128, 0, 64)};
    const uint32_t used[] = {settings.RGBHorzPath,   settings.RGBVertPath, settings.RGBHorzPos,
                             settings.RGBVertPos,    settings.RGBAutoPath, settings.RGBBackground,
                             settings.RGBWinningPath};
    for (uint32_t candidate : CANDIDATES) {
        bool taken = false;
        for (uint32_t colour : used)
            taken = taken || (colour & 0xffffff) == candidate;
        if (!taken)
            return candidate;
    }
    return CANDIDATES[0]; // eight candidates, seven colours: not reached
}

void DrawCursor(QImage *dc, const WinBoard &board, const BoardCursor &cursor) {
    if (!cursor.shown || cursor.row < 0 || board.cellW <= 0 || board.cellH <= 0)
        return;
    const QBrush brush(ToQColor(CursorColour(board.settings)), Qt::SolidPattern);
    const QPoint centre = CursorPoint(board, cursor);
    // The mark is a square outline with sides of half a cell and bars at least 2 pixels thick. For
    // cells of 48 by 40 that gives halves of 12 and 10 and a thickness of 2.
    const int halfW = std::max(2, board.cellW / 4);
    const int halfH = std::max(2, board.cellH / 4);
    const int thick = std::max(2, std::min(board.cellW, board.cellH) / 24);
    const int left = centre.x() - halfW;
    const int right = centre.x() + halfW;
    const int top = centre.y() - halfH;
    const int bottom = centre.y() + halfH;
    // The four bars are the top, bottom, left and right sides, and they overlap at the corners.
    FillRect(dc, left, top, right, top + thick, &brush);
    FillRect(dc, left, bottom - thick, right, bottom, &brush);
    FillRect(dc, left, top, left + thick, bottom, &brush);
    FillRect(dc, right - thick, top, right, bottom, &brush);
}
