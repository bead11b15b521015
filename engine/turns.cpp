// SPDX-License-Identifier: GPL-3.0-or-later
// Whose turn it is, and with it which personality and candidate list are in force.
#include "engine/board.h"
#include "engine/report.h"

// Keeps turn, personality and candidates in step. Any value other than O_VERT or O_HORZ leaves
// nobody to move, with no personality or candidate list, and reports an error.
int16_t Board::SetTurn(int16_t side) {
    if (side == O_VERT) {
        turn = O_VERT;
        personality = &vertPersonality;
        candidates = vertCandidates;
    } else if (side == O_HORZ) {
        turn = O_HORZ;
        personality = &horzPersonality;
        candidates = horzCandidates;
    } else {
        turn = O_NONE;
        personality = nullptr;
        candidates = nullptr;
        ReportMessage("Board::SetTurn", "Invalid Turn Value -- Set to O_NONE", M_ERROR);
    }
    return turn;
}

int16_t Board::SwapTurns() {
    if (turn == O_VERT) {
        SetTurn(O_HORZ);
    } else if (turn == O_HORZ) {
        SetTurn(O_VERT);
    } else {
        // Starting from O_NONE leaves O_NONE, and the error is reported twice: once by SetTurn and
        // once here.
        SetTurn(O_NONE);
        ReportMessage("Board::SwapTurns()", "Invalid Turn to start with O_NONE", M_ERROR);
    }
    return turn;
}
