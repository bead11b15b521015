// SPDX-License-Identifier: GPL-3.0-or-later
// WinBoard's drawing: brushes, the full paint, position marks, node bars, the turn strip, the
// winning path and the highlight, all as solid rectangle fills into the back buffer.
#include "engine/report.h"
#include "view/solid_fill.h"
#include "view/win_board.h"

namespace {

// Drawing uses the 32-bit half sizes as 16-bit pixel distances.
int16_t Low16(int32_t value) {
    return static_cast<int16_t>(value);
}

// Only a SolidColorsOnly of exactly 1 turns on the nearest-colour lookup on dc; any other value
// keeps the colour as given. dc may be null, as ApplyToBoard passes when the window has no back
// buffer. The caller owns the returned brush.
QBrush *MakeSolidBrush(const QImage *dc, uint32_t colour, int16_t solidOnly) {
    if (solidOnly == 1)
        colour = GetNearestColor(dc, colour);
    return new QBrush(ToQColor(colour), Qt::SolidPattern);
}

} // namespace

void WinBoard::ReleaseBrushes() {
    for (QBrush **brush : {&brHorzPath, &brVertPath, &brHorzPos, &brVertPos, &brAutoPath,
                           &brBackground, &brWinningPath}) {
        delete *brush;
        *brush = nullptr;
    }
}

// All seven new brushes are made before ReleaseBrushes deletes and nulls the old ones, so the
// brush fields go from the old set straight to the new set and are never left pointing at deleted
// brushes in between.
void WinBoard::MakeBrushes(QImage *dc) {
    const int16_t solid = settings.SolidColorsOnly;
    QBrush *horzPath = MakeSolidBrush(dc, settings.RGBHorzPath, solid);
    QBrush *vertPath = MakeSolidBrush(dc, settings.RGBVertPath, solid);
    QBrush *horzPos = MakeSolidBrush(dc, settings.RGBHorzPos, solid);
    QBrush *vertPos = MakeSolidBrush(dc, settings.RGBVertPos, solid);
    QBrush *autoPath = MakeSolidBrush(dc, settings.RGBAutoPath, solid);
    QBrush *background = MakeSolidBrush(dc, settings.RGBBackground, solid);
    QBrush *winningPath = MakeSolidBrush(dc, settings.RGBWinningPath, solid);

    ReleaseBrushes();
    brHorzPath = horzPath;
    brVertPath = vertPath;
    brHorzPos = horzPos;
    brVertPos = vertPos;
    brAutoPath = autoPath;
    brBackground = background;
    brWinningPath = winningPath;

    // Recompute the half sizes from the current sizes, keeping the cells.
    CalcLayout(latticeW, latticeH);
}

// The centre is in board pixels, and the margins move it into the buffer. For example, cx 60,
// marginX 5 and halfW 3 give left 62 and right 68.
int16_t WinBoard::FillBox(QImage *dc, QBrush *brush, int16_t cx, int16_t cy, int16_t halfW,
                          int16_t halfH) {
    const int left = cx + marginX - halfW;
    const int right = cx + halfW + marginX;
    const int top = cy + marginY - halfH;
    const int bottom = cy + halfH + marginY;
    return FillRect(dc, left, top, right, bottom, brush);
}

// Drawing order: background, then marks and bars, then the winning path over its members' bars,
// and the turn strip last. Right and bottom are left plus width and top plus height, one past
// rect.right() and rect.bottom().
int16_t WinBoard::Paint(QImage *dc, const QRect &rect) {
    FillRect(dc, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(),
             brBackground);
    const int16_t n = width;
    for (int16_t y = 0; y < n; ++y) {
        for (int16_t x = 0; x < n; ++x) {
            // Interior majors with both coordinates even share all four marks with their
            // neighbours, which draw them.
            if (x % 2 == 1 || y % 2 == 1 || x == 0 || x == n - 1 || y == 0 || y == n - 1)
                DrawPos(dc, NodeAt(T_MAJOR, x, y));
            DrawNode(dc, NodeAt(T_MAJOR, x, y), nullptr);
            // Minors exist only between majors: a board of width 5 has 25 majors and 16 minors.
            if (x < n - 1 && y < n - 1)
                DrawNode(dc, NodeAt(T_MINOR, x, y), nullptr);
        }
    }
    if (gameOver == 1)
        DrawWinningPath(dc);
    DrawTurn(dc);
    return 0;
}

int16_t WinBoard::DrawPos(QImage *dc, Node *node) {
    if (!node) {
        ReportMessage("WinBoard::DrawPos", "Invalid Node Requested", M_ERROR);
        return -1;
    }
    if (node->type != T_MAJOR) {
        ReportMessage("WinBoard::DrawPos", "Invalid Node Type", M_ERROR);
        return -1;
    }
    // A major stands one cell in from the origin: x 2 with cellW 20 gives cx 60. Its vertical
    // marks go half a cell above and below it, and its horizontal marks half a cell to the left
    // and right.
    const int cx = node->x * cellW + cellW;
    const int cy = node->y * cellH + cellH;
    const int16_t vertW = Low16(vertPosHalfW);
    const int16_t vertH = Low16(vertPosHalfH);
    const int16_t horzW = Low16(horzPosHalfW);
    const int16_t horzH = Low16(horzPosHalfH);
    FillBox(dc, brVertPos, static_cast<int16_t>(cx), static_cast<int16_t>(cy - cellH / 2), vertW,
            vertH);
    FillBox(dc, brVertPos, static_cast<int16_t>(cx), static_cast<int16_t>(cy + cellH / 2), vertW,
            vertH);
    FillBox(dc, brHorzPos, static_cast<int16_t>(cx - cellW / 2), static_cast<int16_t>(cy), horzW,
            horzH);
    FillBox(dc, brHorzPos, static_cast<int16_t>(cx + cellW / 2), static_cast<int16_t>(cy), horzW,
            horzH);
    return 0;
}

int16_t WinBoard::DrawNode(QImage *dc, Node *node, QBrush *brush) {
    if (!node)
        return -1;
    int cx = 0;
    int cy = 0;
    if (node->type == T_MAJOR) {
        cx = node->x * cellW + cellW;
        cy = node->y * cellH + cellH;
    } else if (node->type == T_MINOR) {
        // Exact: the cells are even.
        cx = cellW + cellW / 2 + cellW * node->x;
        cy = cellH + cellH / 2 + cellH * node->y;
    } else {
        ReportMessage("WinBoard::DrawNode", "Invalid Node Type", M_ERROR);
        return -1;
    }

    int32_t halfW = 0;
    int32_t halfH = 0;
    // The owner sets the bar's shape and the node type picks which halves stretch: a horizontal
    // major is horzReachX wide and horzPathHalfH high, while a horizontal minor is horzPathHalfW
    // wide and horzReachY high. A given brush changes only the colour. An unowned node draws
    // nothing and still returns 0.
    switch (node->owner) {
    case O_NONE:
        return 0;
    case O_HORZ:
        halfW = node->type == T_MAJOR ? horzReachX : horzPathHalfW;
        halfH = node->type == T_MAJOR ? horzPathHalfH : horzReachY;
        if (!brush)
            brush = brHorzPath;
        break;
    case O_VERT:
        halfW = node->type == T_MAJOR ? vertPathHalfW : vertReachX;
        halfH = node->type == T_MAJOR ? vertReachY : vertPathHalfH;
        if (!brush)
            brush = brVertPath;
        break;
    default:
        ReportMessage("WinBoard::DrawNode", "Invalid Owner", M_ERROR);
        return -1;
    }
    FillBox(dc, brush, static_cast<int16_t>(cx), static_cast<int16_t>(cy), Low16(halfW),
            Low16(halfH));
    return 0;
}

void WinBoard::DrawTurn(QImage *dc) {
    if (!dc)
        return;
    // Once the game is won the strip takes the winner's colour: the turn has passed to the
    // loser, but nobody is to move any more.
    int16_t side = turn;
    if (gameOver == 1 && winningNode)
        side = winningNode->owner;
    QBrush *brush = brBackground;
    if (side == O_VERT)
        brush = brVertPos;
    else if (side == O_HORZ)
        brush = brHorzPos;
    // The strip is four pixels high across the whole buffer and ignores the margins. A side that
    // is neither player gets the background brush.
    FillRect(dc, 0, 0, dc->width(), 4, brush);
}

int16_t WinBoard::DrawWinningPath(QImage *dc) {
    if (gameOver != 1 || !winningNode)
        return -1;
    // The shortest path is worked out again before each draw. Members keep their owner's bar shape
    // but take the winning brush.
    GetShortestWinningPath();
    Path *path = winningNode->path;
    if (!path)
        return -1;
    for (Node *member = path->members.First(); member; member = path->members.Next())
        DrawNode(dc, member, brWinningPath);
    return 0;
}

// Only an unowned node can be erased; an owned or null node returns -1. The owner is set for a
// moment only so that DrawNode picks each shape, and is always put back to O_NONE.
int16_t WinBoard::EraseNode(QImage *dc, Node *node) {
    if (!node || node->owner != O_NONE)
        return -1;
    // A hint may have drawn either player's bar here: paint over both shapes.
    node->owner = O_HORZ;
    DrawNode(dc, node, brBackground);
    node->owner = O_VERT;
    DrawNode(dc, node, brBackground);
    node->owner = O_NONE;
    return 0;
}

int16_t WinBoard::Highlight(QImage *dc, Node *node, int16_t remember) {
    // The old highlight is restored first: an unowned node is painted over, and an owned one gets
    // its own bar back.
    if (highlighted) {
        if (highlighted->owner == O_NONE)
            EraseNode(dc, highlighted);
        DrawNode(dc, highlighted, nullptr);
    }
    // With remember zero the node passed in is ignored and the remembered one is drawn again. The
    // result is -1 when there is no node or NodeAt finds none at its coordinates.
    if (remember)
        highlighted = node;
    else
        node = highlighted;
    if (node && NodeAt(node->type, node->x, node->y))
        return DrawNode(dc, node, brAutoPath);
    return -1;
}
