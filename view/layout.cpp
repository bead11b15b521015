// SPDX-License-Identifier: GPL-3.0-or-later
// WinBoard's layout in the client area and the mapping of client points to nodes.
#include <cstdint>

#include "engine/wrap_arith.h"
#include "view/win_board.h"

namespace {

// The largest lattice extent not above area that is a multiple of cells with an even
// quotient; the quotient is the cell size. A negative area counts as none.
void FitLattice(int area, int cells, int16_t &lattice, int16_t &cell) {
    int extent = area < 0 ? 0 : area;
    extent += 1;
    for (;;) {
        extent -= 1;
        if (extent % cells != 0)
            continue;
        if ((extent / cells) % 2 == 0)
            break;
    }
    lattice = static_cast<int16_t>(extent);
    cell = static_cast<int16_t>(extent / cells);
}

// size x cell x 14 / 4000, the product wrapping in 32 bits as the signed arithmetic of the
// layout rules would; sizes come unchecked from the settings file.
int32_t HalfSize(int32_t size, int16_t cell) {
    return wrapMul(wrapMul(size, cell), 14) / 4000;
}

} // namespace

void WinBoard::CalcLayout(int16_t areaW, int16_t areaH) {
    const int cells = width + 1;
    FitLattice(areaW, cells, latticeW, cellW);
    FitLattice(areaH, cells, latticeH, cellH);
    marginX = static_cast<int16_t>((areaW - latticeW) / 2);
    marginY = static_cast<int16_t>((areaH - latticeH) / 2);

    horzPosHalfW = HalfSize(settings.SizeHorzPos, cellW);
    horzPosHalfH = HalfSize(settings.SizeHorzPos, cellH);
    vertPosHalfW = HalfSize(settings.SizeVertPos, cellW);
    vertPosHalfH = HalfSize(settings.SizeVertPos, cellH);
    horzReachX = cellW / 2 - horzPosHalfW;
    horzReachY = cellH / 2 - horzPosHalfH;
    vertReachX = cellW / 2 - vertPosHalfW;
    vertReachY = cellH / 2 - vertPosHalfH;
    horzPathHalfW = HalfSize(settings.SizeHorzPath, cellW);
    horzPathHalfH = HalfSize(settings.SizeHorzPath, cellH);
    vertPathHalfW = HalfSize(settings.SizeVertPath, cellW);
    vertPathHalfH = HalfSize(settings.SizeVertPath, cellH);
}

namespace {

// Indices beyond 16 bits can only be off the board.
bool FitsCoordinate(int value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

} // namespace

Node *WinBoard::NodeFromPoint(int16_t px, int16_t py) {
    // Without a cell every point would divide by zero: nothing is under it.
    if (cellW == 0 || cellH == 0)
        return nullptr;
    const int sx = px - marginX;
    const int sy = py - marginY;

    const int mi = (sx - cellW / 2) / cellW;
    const int mj = (sy - cellH / 2) / cellH;
    const int64_t majorDx = sx - int64_t{cellW} * (mi + 1);
    const int64_t majorDy = sy - int64_t{cellH} * (mj + 1);

    const int ni = (sx - cellW) / cellW;
    const int nj = (sy - cellH) / cellH;
    const int64_t minorDx = sx - (int64_t{cellW} * 3 / 2 + int64_t{cellW} * ni);
    const int64_t minorDy = sy - (int64_t{cellH} * 3 / 2 + int64_t{cellH} * nj);

    const int64_t d1 = majorDx * majorDx + majorDy * majorDy;
    const int64_t d2 = minorDx * minorDx + minorDy * minorDy;
    if (d2 < d1) {
        if (!FitsCoordinate(ni) || !FitsCoordinate(nj))
            return nullptr;
        return NodeAt(T_MINOR, static_cast<int16_t>(ni), static_cast<int16_t>(nj));
    }
    if (!FitsCoordinate(mi) || !FitsCoordinate(mj))
        return nullptr;
    return NodeAt(T_MAJOR, static_cast<int16_t>(mi), static_cast<int16_t>(mj));
}
