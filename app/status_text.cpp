// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_text.h"

std::string TurnStatus(const char *name, int16_t side, bool computer) {
    // Any other side, O_NONE included, is shown as "nobody" rather than rejected.
    const char *sideName = side == O_VERT ? "Vertical" : side == O_HORZ ? "Horizontal" : "nobody";
    std::string text = std::string(name) + "'s turn (" + sideName;
    if (computer)
        text += ", computer";
    return text + ")";
}

std::string ThinkingStatus(int seconds, const char *name, bool hint) {
    // seconds is printed as given, with no rounding or unit change.
    std::string text = "Thinking\u2026 " + std::to_string(seconds) + " s (";
    if (hint)
        return text + "a hint for " + name + ")";
    return text + name + ")";
}

std::string HintStatus(const Node &node) {
    const char *kind = node.type == T_MAJOR ? "big spot" : "small spot";
    // Coordinates are zero-based, so a node with y 1 and x 2 reads "row 2, column 3".
    return std::string("Hint: the ") + kind + " in row " + std::to_string(node.y + 1) +
           ", column " + std::to_string(node.x + 1);
}

std::string ResultStatus(const char *winnerText, int moves) {
    // Only exactly 1 takes the singular; 0 reads "0 moves".
    return std::string(winnerText) + " after " + std::to_string(moves) +
           (moves == 1 ? " move" : " moves");
}
