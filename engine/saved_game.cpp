// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/saved_game.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/board.h"
#include "engine/report.h"
#include "engine/text_words.h"

namespace {

const char HEADER_WORD[] = "ZARVIK:_Game_Status";
const char DIMENSION_LABEL[] = "Dimension ";
const char TRAILER_LINE[] = "End of ZARVIK! Game Definition";
const char LINE_END[] = "\r\n";
const char WIDTH_WHERE[] = "istream &operator>>(ostream &stream, Board *obj)";
const char SIDE_WHERE[] = "istream &operator>>(ostream &stream Board *obj)";
// A word keeps at most this many characters; the rest of a longer word is dropped.
constexpr std::size_t WORD_CHARS = 99;

// Reads the next word as a signed 16-bit integer constant (decimal, octal after a leading 0,
// hexadecimal after 0x). A word that is not wholly such a number, or whose value does not fit
// 16 bits, or that is too long for the word buffer, is unreadable: the stream is put into a
// failed state, so every later read finds nothing and the reader goes on as at the end.
bool ReadNumber(std::istream &stream, int16_t &number) {
    std::string word;
    bool cut = false;
    if (!ReadWord(stream, word, WORD_CHARS, &cut))
        return false;
    int64_t value = 0;
    if (cut || !ParseIntegerConstant(word, INT16_MIN, INT16_MAX, value)) {
        stream.setstate(std::ios::failbit);
        return false;
    }
    number = static_cast<int16_t>(value);
    return true;
}

void AppendNodeLine(std::string &text, char kind, const Node &node) {
    text += kind;
    text += ' ';
    text += std::to_string(node.x);
    text += ' ';
    text += std::to_string(node.y);
    text += ' ';
    text += std::to_string(node.owner);
    text += LINE_END;
}

// Reads the node lines, claiming each node for its owner without passing the turn. Leaves
// the turn with the owner of the last line taken (Horizontal, from Resize, when none was).
void ReadNodeLines(std::istream &stream, Board &board) {
    int16_t lastSide = board.GetTurn();
    char kind = 0;
    while (ReadNonBlank(stream, kind) && (kind == 'M' || kind == 'm')) {
        int16_t x = 0;
        int16_t y = 0;
        int16_t owner = 0;
        // A line cut short by the end of the file or an unreadable number ends the lines.
        if (!ReadNumber(stream, x) || !ReadNumber(stream, y) || !ReadNumber(stream, owner))
            break;
        const int16_t type = kind == 'M' ? T_MAJOR : T_MINOR;
        if (board.SetTurn(owner) == O_NONE) {
            // SetTurn has reported the owner; the line is skipped and the side to move
            // stays a real player for the rebuilding below.
            board.SetTurn(lastSide);
            continue;
        }
        lastSide = owner;
        // A node that an earlier line already claimed is left as it is: claiming it again
        // would corrupt its paths.
        const Node *node = board.NodeAt(type, x, y);
        if (node && node->owner != O_NONE)
            continue;
        // Positions off the board are reported by MakeMove, which then skips the line.
        board.MakeMoveAt(type, x, y, 0);
    }
}

// Fills both candidate lists without look-ahead, starting with the side to move now.
void RebuildCandidates(Board &board) {
    const int32_t horzDepth = board.horzPersonality.GameTreeMaxDepth;
    const int32_t vertDepth = board.vertPersonality.GameTreeMaxDepth;
    board.horzPersonality.GameTreeMaxDepth = 0;
    board.vertPersonality.GameTreeMaxDepth = 0;
    board.loading = 1;

    board.lastHorzMove = nullptr;
    board.lastVertMove = nullptr;
    const int16_t moveCount = board.moveCount;
    board.moveCount = 0;
    board.AutoMove(0);

    board.SwapTurns();
    board.lastHorzMove = nullptr;
    board.lastVertMove = nullptr;
    board.AutoMove(0);

    board.SwapTurns();
    board.lastHorzMove = nullptr;
    board.lastVertMove = nullptr;
    board.moveCount = moveCount;
    board.AutoMove(0);

    board.horzPersonality.GameTreeMaxDepth = horzDepth;
    board.vertPersonality.GameTreeMaxDepth = vertDepth;
    board.loading = 0;
}

} // namespace

std::ostream &operator<<(std::ostream &stream, const Board &board) {
    // Built as one text and written at once, so the stream's number format cannot change it.
    std::string text = HEADER_WORD;
    text += LINE_END;
    text += DIMENSION_LABEL;
    text += std::to_string(board.width);
    text += LINE_END;
    text += board.turn == O_VERT ? "VERTICAL" : "HORIZONTAL";
    text += LINE_END;
    const int n = std::clamp<int>(board.width, 0, MAX_WIDTH);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (board.majors[x][y].owner != O_NONE)
                AppendNodeLine(text, 'M', board.majors[x][y]);
            if (x < n - 1 && y < n - 1 && board.minors[x][y].owner != O_NONE)
                AppendNodeLine(text, 'm', board.minors[x][y]);
        }
    }
    text += TRAILER_LINE;
    text += LINE_END;
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return stream;
}

std::istream &operator>>(std::istream &stream, Board &board) {
    std::string word;
    // The header and the label are not examined.
    ReadWord(stream, word, WORD_CHARS);
    ReadWord(stream, word, WORD_CHARS);

    // The width; an unreadable one (missing, not a number, beyond 16 bits) gives the
    // default width.
    int16_t width = DEFAULT_WIDTH;
    if (!ReadNumber(stream, width))
        width = DEFAULT_WIDTH;
    if (width > MAX_WIDTH) {
        ReportMessage(WIDTH_WHERE,
                      "The ZARVIK! Saved Game is for a Larger Board than is\n Permitted on "
                      "this Machine Now",
                      M_WARNING);
        width = MAX_WIDTH;
    }
    board.Resize(width);

    // The side to move. A missing or unknown side word leaves nobody to move; SetTurn
    // reports that at the end.
    int16_t side = O_NONE;
    if (ReadWord(stream, word, WORD_CHARS)) {
        if (word[0] == 'V')
            side = O_VERT;
        else if (word[0] == 'H')
            side = O_HORZ;
    }
    if (side == O_NONE)
        ReportMessage(SIDE_WHERE, "Invalid Input File", M_ERROR);

    ReadNodeLines(stream, board);
    // Every free node is weighed afresh into both candidate lists; then the side read
    // above moves.
    board.QueueFreeNodes();
    RebuildCandidates(board);
    board.SetTurn(side);
    return stream;
}

std::ostream &operator<<(std::ostream &stream, const Board *board) {
    if (!board) {
        stream.setstate(std::ios::failbit);
        return stream;
    }
    return stream << *board;
}

std::istream &operator>>(std::istream &stream, Board *board) {
    if (!board) {
        stream.setstate(std::ios::failbit);
        return stream;
    }
    return stream >> *board;
}
