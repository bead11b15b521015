// SPDX-License-Identifier: GPL-3.0-or-later
#include "move_list.h"

#include <charconv>
#include <sstream>

#include "game_record.h"

// Joins the nodes with single spaces. Each node is its side letter from SideLetter, then M for
// T_MAJOR or m for any other type, then x and y. An empty list gives an empty string.
std::string MoveListText(const std::vector<PlacedNode> &nodes) {
    std::string text;
    for (const PlacedNode &n : nodes) {
        if (!text.empty())
            text += ' ';
        text += std::string(SideLetter(n.side)) + (n.type == T_MAJOR ? " M " : " m ") +
                std::to_string(n.x) + ' ' + std::to_string(n.y);
    }
    return text;
}

namespace {

// Accepts only a whole word of decimal digits naming 0 to MAX_WIDTH - 1. A word such as "3x" fails
// because ptr stops short of end, and "-1" fails on number < 0.
bool Coordinate(const std::string &word, int16_t &value) {
    int number = 0;
    const char *end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, number);
    if (ec != std::errc() || ptr != end || word.empty() || number < 0 || number >= MAX_WIDTH)
        return false;
    value = static_cast<int16_t>(number);
    return true;
}

} // namespace

// Reads groups of four whitespace-separated words into a local list. On any failure, nodes is left
// unchanged.
bool ParseMoveList(const std::string &text, std::vector<PlacedNode> &nodes, std::string &error) {
    std::istringstream in(text);
    std::vector<PlacedNode> list;
    std::string side, type, x, y;
    while (in >> side) {
        PlacedNode n;
        // The limit is tested before a group is read, so only the group that would be node
        // MAX_LIST_NODES + 1 is refused.
        if (list.size() >= MAX_LIST_NODES) {
            error = "more nodes than any board holds";
            return false;
        }
        // A trailing incomplete group such as "H M 3" fails here, because extracting y fails.
        if (!(in >> type >> x >> y) || (side != "H" && side != "V") ||
            (type != "M" && type != "m") || !Coordinate(x, n.x) || !Coordinate(y, n.y)) {
            // Nodes are numbered from 1 in the message.
            error = "node " + std::to_string(list.size() + 1) +
                    " is not written as a side (H or V), M or m, x and y";
            return false;
        }
        n.side = side == "H" ? O_HORZ : O_VERT;
        n.type = type == "M" ? T_MAJOR : T_MINOR;
        list.push_back(n);
    }
    nodes = std::move(list);
    return true;
}

// Each node is claimed by setting the turn to its side and making it as a move. The original side
// to move is saved first and put back at the end.
bool PlaceNodes(Board &board, const std::vector<PlacedNode> &nodes, std::string &error,
                bool mayWin) {
    const int16_t turn = board.GetTurn();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PlacedNode &n = nodes[i];
        // Dropping the first two characters of the one-node text removes a one-letter side and its
        // space, so "H M 3 4" gives "M 3 4".
        const std::string which = "node " + std::to_string(i + 1) + " (" +
                                  MoveListText({n}).substr(2) + ")";
        Node *node = board.NodeAt(n.type, n.x, n.y);
        // A null node is taken to mean the coordinates lie off a board of this width.
        if (!node) {
            error = which + " is not on a board of width " + std::to_string(board.GetWidth());
            return false;
        }
        if (node->owner != O_NONE) {
            error = which + " is taken already";
            return false;
        }
        // A winner is checked before each node, so a win reached inside the list fails at the next
        // node. A win after the last node is handled below.
        if (board.gameOver != 0) {
            error = "the position has a winner before " + which;
            return false;
        }
        board.SetTurn(n.side);
        board.MakeMove(node, 1); // answers whether the game is over
        // MakeMove's answer is not used; the claim is confirmed by the owner it left.
        if (node->owner != n.side) {
            error = which + " cannot be claimed";
            return false;
        }
    }
    board.SetTurn(turn);
    // mayWin lets the moves of a finished game end on a winning position.
    if (board.gameOver != 0 && !mayWin) {
        error = "the position already has a winner";
        return false;
    }
    return true;
}
