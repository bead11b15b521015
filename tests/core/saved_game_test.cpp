// SPDX-License-Identifier: GPL-3.0-or-later
// The ".gam" saved-game text: writing a board and rebuilding a game from the text.
#include "engine/saved_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/report.h"
#include "report_recorder.h"
#include "test_files.h"

namespace {

using Report = std::tuple<std::string, std::string, int16_t>; // where, text, severity
using OwnedNode = std::tuple<char, int, int, int>;            // 'M' or 'm', x, y, owner

// The text written for a new width-6 board: header, dimension, side word and end line, each ending
// in CR LF, with no node lines.
const char FRESH_GAME[] = "ZARVIK:_Game_Status\r\nDimension 6\r\nHORIZONTAL\r\n"
                          "End of ZARVIK! Game Definition\r\n";
// Expected reports, in where, text and severity order, so a list can be compared directly with
// Reports(). The where-texts must match what the loader passes, punctuation and all.
const Report INVALID_INPUT{"istream &operator>>(ostream &stream Board *obj)", "Invalid Input File",
                           M_ERROR};
// Any load that ends without a readable side word reports this through SetTurn, after the loader's
// own report.
const Report INVALID_TURN{"Board::SetTurn", "Invalid Turn Value -- Set to O_NONE", M_ERROR};
// A node line whose position is off the board reaches MakeMove with no node, which reports this
// and skips the line.
const Report NULL_NODE{"Board::MakeMove()", "Null Node Pointer", M_INTERNAL};
const Report LARGER_BOARD{"istream &operator>>(ostream &stream, Board *obj)",
                          "The ZARVIK! Saved Game is for a Larger Board than is\n Permitted on "
                          "this Machine Now",
                          M_WARNING};

std::string Saved(const Board &board) {
    std::ostringstream stream(std::ios::binary);
    stream << board;
    return stream.str();
}

// Scans the full MAX_WIDTH arrays rather than the board's width, so nodes owned outside the
// current width would also show. The minor array is one shorter each way, hence the guard. 'M' and
// 'm' tell a major from a minor at the same x and y.
std::set<OwnedNode> Owned(const Board &board) {
    std::set<OwnedNode> owned;
    for (int x = 0; x < MAX_WIDTH; ++x)
        for (int y = 0; y < MAX_WIDTH; ++y) {
            if (board.majors[x][y].owner != O_NONE)
                owned.insert({'M', x, y, board.majors[x][y].owner});
            if (x < MAX_WIDTH - 1 && y < MAX_WIDTH - 1 && board.minors[x][y].owner != O_NONE)
                owned.insert({'m', x, y, board.minors[x][y].owner});
        }
    return owned;
}

int FreeNodes(const Board &board) {
    const int n = board.width;
    // A width-n board has n*n majors and (n-1)*(n-1) minors. At width 6 that is 36 + 25 = 61
    // nodes, so with 3 owned this gives 58.
    return n * n + (n - 1) * (n - 1) - static_cast<int>(Owned(board).size());
}

// Every owned node belongs to a path whose members all have its owner and name that path.
void ExpectConsistentPaths(Board &board) {
    for (int type : {T_MAJOR, T_MINOR})
        for (int x = 0; x < board.width; ++x)
            for (int y = 0; y < board.width; ++y) {
                // NodeAt can give null for a position, which the check skips along with free
                // nodes.
                Node *node = board.NodeAt(type, x, y);
                if (!node || node->owner == O_NONE)
                    continue;
                ASSERT_NE(nullptr, node->path);
                bool found = false;
                for (Node *member = node->path->members.First(); member;
                     member = node->path->members.Next()) {
                    ASSERT_EQ(node->owner, member->owner);
                    ASSERT_EQ(node->path, member->path);
                    // Besides sharing owner and path, the node itself must be listed among its
                    // path's members.
                    found = found || member == node;
                }
                ASSERT_TRUE(found);
            }
}

struct Move {
    int16_t type, x, y;
};

// Recorded moves, the sides taking turns.
void PlayMoves(Board &board, std::initializer_list<Move> moves) {
    for (const Move &move : moves)
        board.MakeMoveAt(move.type, move.x, move.y, 1);
}

// The recorder is built with each test, so it captures only that test's reports. Load starts from
// a default-width board, so the width comes from the text, or stays the default when none is read.
class SavedGame : public ::testing::Test {
  protected:
    std::unique_ptr<Board> Load(const std::string &text) {
        auto board = std::make_unique<Board>(DEFAULT_WIDTH);
        std::istringstream stream(text, std::ios::binary);
        stream >> *board;
        return board;
    }

    std::vector<Report> Reports() const {
        std::vector<Report> reports;
        for (const RecordedReport &report : recorder.reports)
            reports.emplace_back(report.where, report.text, report.severity);
        return reports;
    }

    ReportRecorder recorder;
};

TEST_F(SavedGame, FreshBoardWritesFourLines) {
    Board board(DEFAULT_WIDTH);
    // The default width is 6, matching FRESH_GAME. The second board uses width 20, the largest the
    // loader keeps unclamped.
    EXPECT_EQ(FRESH_GAME, Saved(board));
    Board wide(20);
    wide.SetTurn(O_VERT);
    EXPECT_EQ("ZARVIK:_Game_Status\r\nDimension 20\r\nVERTICAL\r\n"
              "End of ZARVIK! Game Definition\r\n",
              Saved(wide));
}

// Hex, showpos and a field width are set on the stream. An exact match shows that the writer's
// output does not depend on them.
TEST_F(SavedGame, WriterIgnoresTheStreamsNumberFormat) {
    auto board = Load(DataFile("example.gam"));
    std::ostringstream stream(std::ios::binary);
    stream << std::hex << std::showpos;
    stream.width(9);
    stream << *board;
    EXPECT_EQ(DataFile("example.gam"), stream.str());
}

// Three node lines: Horizontal's major and minor at (0,2) join one path of two, and Vertical's
// major at (4,4) stands alone. Each line counts as a move, giving 3. Loading marks no last move
// and no winner.
TEST_F(SavedGame, ExampleLoadsWithItsPathsAndVerticalToMove) {
    auto board = Load(DataFile("example.gam"));
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(6, board->width);
    const std::set<OwnedNode> expected = {
        {'M', 0, 2, O_HORZ}, {'m', 0, 2, O_HORZ}, {'M', 4, 4, O_VERT}};
    EXPECT_EQ(expected, Owned(*board));
    Node &horzMajor = board->majors[0][2];
    ASSERT_NE(nullptr, horzMajor.path);
    EXPECT_EQ(horzMajor.path, board->minors[0][2].path);
    EXPECT_EQ(2, horzMajor.path->members.count);
    ASSERT_NE(nullptr, board->majors[4][4].path);
    EXPECT_EQ(1, board->majors[4][4].path->members.count);
    EXPECT_EQ(3, board->moveCount);
    EXPECT_EQ(O_VERT, board->GetTurn());
    EXPECT_EQ(&board->vertPersonality, board->personality);
    EXPECT_EQ(0, board->gameOver);
    EXPECT_EQ(nullptr, board->winningNode);
    EXPECT_EQ(nullptr, board->lastHorzMove);
    EXPECT_EQ(nullptr, board->lastVertMove);
}

// Depths set before loading must survive it. Both candidate lists must hold exactly the free
// nodes, 61 - 3 = 58 here, and the loading and searching flags must be back to zero afterwards.
TEST_F(SavedGame, LoadingRefillsBothCandidateListsAndRestoresTheSearchState) {
    auto board = std::make_unique<Board>(DEFAULT_WIDTH);
    board->horzPersonality.GameTreeMaxDepth = 4;
    board->vertPersonality.GameTreeMaxDepth = 5;
    std::istringstream stream(DataFile("example.gam"), std::ios::binary);
    stream >> *board;
    EXPECT_EQ(FreeNodes(*board), board->horzCandidates->count);
    EXPECT_EQ(FreeNodes(*board), board->vertCandidates->count);
    for (SetOfNodes *candidates : {board->horzCandidates, board->vertCandidates})
        for (Node *node = candidates->First(); node; node = candidates->Next())
            EXPECT_EQ(O_NONE, node->owner);
    EXPECT_EQ(4, board->horzPersonality.GameTreeMaxDepth);
    EXPECT_EQ(5, board->vertPersonality.GameTreeMaxDepth);
    EXPECT_EQ(0, board->loading);
    EXPECT_EQ(0, board->searching);
    EXPECT_EQ(3, board->moveCount);
}

TEST_F(SavedGame, ExampleWritesBackByteForByte) {
    const std::string text = DataFile("example.gam");
    EXPECT_EQ(text, Saved(*Load(text)));
}

// Widths above 20 are cut to 20 with a warning, and widths below the allowed range give 6 without
// a report. The number is read with its base taken from its prefix: "012" is octal 10, "0xA" is
// hexadecimal 10, and a plus sign is accepted.
TEST_F(SavedGame, WidthsAreClampedOrDefaulted) {
    struct Case {
        const char *width;
        int16_t expected;
        bool warned;
    } cases[] = {
        {"25", 20, true},   {"21", 20, true}, {"32767", 20, true}, {"20", 20, false},
        {"6", 6, false},    {"4", 6, false},  {"-3", 6, false},    {"012", 10, false},
        {"0xA", 10, false}, {"+8", 8, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        // Each case checks only its own reports.
        recorder.reports.clear();
        auto board = Load(std::string("ZARVIK:_Game_Status\r\nDimension ") + c.width +
                          "\r\nHORIZONTAL\r\nEnd of ZARVIK! Game Definition\r\n");
        EXPECT_EQ(c.expected, board->width);
        EXPECT_EQ(O_HORZ, board->GetTurn());
        if (c.warned)
            EXPECT_EQ(std::vector<Report>{LARGER_BOARD}, Reports());
        else
            EXPECT_TRUE(recorder.reports.empty());
    }
}

// An unreadable width ends the reading: default width, no side, no nodes.
TEST_F(SavedGame, UnreadableWidthGivesTheDefaultWidth) {
    for (const char *width : {"abc", "70000", "-40000", "12x", "0x", "", "99999999999999999999"}) {
        SCOPED_TRACE(width);
        recorder.reports.clear();
        // Words are split by whitespace alone, so the header and "Dimension" on one line still
        // read. With an empty width the next word, "VERTICAL", is taken as the width. It fails,
        // and everything after it is ignored, including the node line.
        auto board = Load(std::string("ZARVIK:_Game_Status Dimension ") + width +
                          "\r\nVERTICAL\r\nM 1 1 1\r\nEnd of ZARVIK! Game Definition\r\n");
        EXPECT_EQ(DEFAULT_WIDTH, board->width);
        EXPECT_TRUE(Owned(*board).empty());
        EXPECT_EQ(O_NONE, board->GetTurn());
        EXPECT_EQ((std::vector<Report>{INVALID_INPUT, INVALID_TURN}), Reports());
    }
}

// Only an uppercase first letter counts: V gives Vertical and H gives Horizontal, whatever
// follows. Lowercase or other letters leave no side.
TEST_F(SavedGame, SideWordIsJudgedByItsFirstLetter) {
    struct Case {
        const char *word;
        int16_t side;
    } cases[] = {
        {"VERTICAL", O_VERT}, {"Vertical", O_VERT}, {"V", O_VERT},        {"HORIZONTAL", O_HORZ},
        {"Hx", O_HORZ},       {"vertical", O_NONE}, {"Diagonal", O_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        recorder.reports.clear();
        auto board = Load(std::string("ZARVIK:_Game_Status\r\nDimension 6\r\n") + c.word +
                          "\r\nM 1 1 1\r\nEnd of ZARVIK! Game Definition\r\n");
        EXPECT_EQ(c.side, board->GetTurn());
        // The node lines are read whatever the side word was.
        EXPECT_EQ((std::set<OwnedNode>{{'M', 1, 1, O_VERT}}), Owned(*board));
        if (c.side == O_NONE) {
            EXPECT_EQ((std::vector<Report>{INVALID_INPUT, INVALID_TURN}), Reports());
            // Without a side to move, neither a personality nor a candidate list is chosen.
            EXPECT_EQ(nullptr, board->personality);
            EXPECT_EQ(nullptr, board->candidates);
        } else {
            EXPECT_TRUE(recorder.reports.empty());
        }
    }
}

TEST_F(SavedGame, MissingSideWordIsInvalid) {
    // The file ends after the width: the width is kept, and the missing side word gets the same
    // two reports as a bad one.
    auto board = Load("ZARVIK:_Game_Status\r\nDimension 8\r\n");
    EXPECT_EQ(8, board->width);
    EXPECT_EQ(O_NONE, board->GetTurn());
    EXPECT_EQ((std::vector<Report>{INVALID_INPUT, INVALID_TURN}), Reports());
}

TEST_F(SavedGame, NodeLinesInAnyOrderWithAnyWhiteSpace) {
    // Tabs, form feeds, vertical tabs, blank lines, lines split across breaks and no final line
    // end. Because writing back still gives the example byte for byte, the writer orders the nodes
    // itself rather than keeping the order they were read in.
    const std::string scrambled = "ZARVIK:_Game_Status Dimension\t6 VERTICAL\n\n  M   4\t4 1\n\n\n"
                                  "m 0\r\n2\r\n\r\n2 M\f0 2\v2 End of ZARVIK! Game Definition";
    auto board = Load(scrambled);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(Owned(*Load(DataFile("example.gam"))), Owned(*board));
    EXPECT_EQ(board->majors[0][2].path, board->minors[0][2].path);
    EXPECT_EQ(3, board->moveCount);
    EXPECT_EQ(DataFile("example.gam"), Saved(*board));
}

TEST_F(SavedGame, SpanningPathLoadsAsAGameOver) {
    // Horizontal, owner 2, fills row 2 out of order. Its path spans the board when (3,2), the
    // seventh line, is placed, so that node is the winner. The last line is still read, giving 8
    // moves, and the side to move stays as the file says.
    auto board = Load("ZARVIK:_Game_Status\r\nDimension 6\r\nVERTICAL\r\n"
                      "M 0 2 2\r\nM 1 2 2\r\nM 2 2 2\r\nM 4 4 1\r\nM 4 2 2\r\nM 5 2 2\r\n"
                      "M 3 2 2\r\nM 0 0 1\r\nEnd of ZARVIK! Game Definition\r\n");
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(1, board->gameOver);
    EXPECT_EQ(&board->majors[3][2], board->winningNode);
    EXPECT_EQ(O_HORZ, board->winningNode->owner);
    EXPECT_EQ(6, board->majors[3][2].path->members.count);
    EXPECT_EQ(8, board->moveCount);
    EXPECT_EQ(O_VERT, board->GetTurn());
}

TEST_F(SavedGame, PlayedGameRoundTrips) {
    Board played(9);
    // Eleven alternating moves on a width-9 board, with paths of several members for both sides.
    PlayMoves(played, {{T_MAJOR, 0, 4},
                       {T_MAJOR, 4, 0},
                       {T_MINOR, 0, 4},
                       {T_MAJOR, 4, 1},
                       {T_MAJOR, 1, 5},
                       {T_MINOR, 3, 1},
                       {T_MAJOR, 2, 5},
                       {T_MAJOR, 4, 2},
                       {T_MINOR, 7, 7},
                       {T_MAJOR, 8, 8},
                       {T_MAJOR, 3, 5}});
    ASSERT_EQ(11, played.moveCount);
    const std::string text = Saved(played);
    auto loaded = Load(text);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(text, Saved(*loaded));
    EXPECT_EQ(Owned(played), Owned(*loaded));
    EXPECT_EQ(played.GetTurn(), loaded->GetTurn());
    EXPECT_EQ(played.moveCount, loaded->moveCount);
    // Besides the owners, each path rebuilt on loading must have as many members as the one that
    // was played.
    for (int type : {T_MAJOR, T_MINOR})
        for (int16_t x = 0; x < 9; ++x)
            for (int16_t y = 0; y < 9; ++y) {
                Node *before = played.NodeAt(type, x, y);
                Node *after = loaded->NodeAt(type, x, y);
                if (before && before->path) {
                    ASSERT_NE(nullptr, after->path);
                    EXPECT_EQ(before->path->members.count, after->path->members.count)
                        << type << " " << x << " " << y;
                }
            }
    ExpectConsistentPaths(*loaded);
}

// Each case reads node lines after "VERTICAL" on a width-6 board.
TEST_F(SavedGame, DamagedNodeLines) {
    struct Case {
        const char *label;
        const char *lines;
        std::set<OwnedNode> owned;
        std::vector<Report> reports;
    } cases[] = {
        {"major off the board", "M 6 0 1\r\nM 1 1 1\r\n", {{'M', 1, 1, 1}}, {NULL_NODE}},
        {"minor off the board", "m 5 0 2\r\nM 1 1 1\r\n", {{'M', 1, 1, 1}}, {NULL_NODE}},
        {"negative position", "M -1 3 2\r\nM 1 1 1\r\n", {{'M', 1, 1, 1}}, {NULL_NODE}},
        {"owner 3", "M 2 2 3\r\nM 1 1 1\r\n", {{'M', 1, 1, 1}}, {INVALID_TURN}},
        {"owner 0 as the last line", "M 1 1 1\r\nm 2 2 0\r\n", {{'M', 1, 1, 1}}, {INVALID_TURN}},
        {"node claimed twice",
         "M 1 1 1\r\nM 1 1 2\r\nm 1 1 2\r\n",
         {{'M', 1, 1, 1}, {'m', 1, 1, 2}},
         {}},
        {"word where a number belongs", "M 1 1 1\r\nM 2 x 2\r\nM 3 3 1\r\n", {{'M', 1, 1, 1}}, {}},
        {"number glued to a word", "M 1 1 1\r\nM 2 2 2End\r\n", {{'M', 1, 1, 1}}, {}},
        {"number beyond 16 bits", "M 40000 1 1\r\nM 2 2 1\r\n", {}, {}},
        {"octal and hexadecimal", "M 0x2 02 1\r\n", {{'M', 2, 2, 1}}, {}},
        {"letter glued to x", "M1 1 1\r\n", {{'M', 1, 1, 1}}, {}},
        {"file ends inside a line", "M 1 1 1\r\nm 2 2", {{'M', 1, 1, 1}}, {}},
        {"another letter ends the lines",
         "M 1 1 1\r\nX 2 2 1\r\nM 3 3 1\r\n",
         {{'M', 1, 1, 1}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        recorder.reports.clear();
        auto board = Load(std::string("ZARVIK:_Game_Status\r\nDimension 6\r\nVERTICAL\r\n") +
                          c.lines + "End of ZARVIK! Game Definition\r\n");
        EXPECT_EQ(c.owned, Owned(*board));
        EXPECT_EQ(c.reports, Reports());
        EXPECT_EQ(O_VERT, board->GetTurn());
        // Skipped lines do not count as moves: the count equals the owned nodes.
        EXPECT_EQ(static_cast<int16_t>(c.owned.size()), board->moveCount);
        EXPECT_EQ(FreeNodes(*board), board->horzCandidates->count);
        ExpectConsistentPaths(*board);
    }
}

TEST_F(SavedGame, NodeLinesBeyondAnOversizedBoardAreSkipped) {
    // After clamping to 20, x = 22 is off the board and reports, while (19,19) is the last major
    // and is kept.
    auto board = Load("ZARVIK:_Game_Status\r\nDimension 25\r\nHORIZONTAL\r\n"
                      "M 22 1 2\r\nM 19 19 1\r\nEnd of ZARVIK! Game Definition\r\n");
    EXPECT_EQ(20, board->width);
    EXPECT_EQ((std::set<OwnedNode>{{'M', 19, 19, 1}}), Owned(*board));
    EXPECT_EQ((std::vector<Report>{LARGER_BOARD, NULL_NODE}), Reports());
    EXPECT_EQ(O_HORZ, board->GetTurn());
}

TEST_F(SavedGame, OverlongWordsAreReadWithoutOverrun) {
    // A 100000-character header word and 500 'D's are read with no report, since the header words'
    // text is not checked. "V" with trailing letters picks Vertical. The trailing 'E's end the
    // node lines.
    auto board = Load(std::string(100000, 'Z') + " " + std::string(500, 'D') + " 7 V" +
                      std::string(300, 'e') + "\r\nm 3 3 2\r\n" + std::string(1000, 'E'));
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(7, board->width);
    EXPECT_EQ(O_VERT, board->GetTurn());
    EXPECT_EQ((std::set<OwnedNode>{{'m', 3, 3, 2}}), Owned(*board));
    // A number too long for the word buffer is unreadable, however many leading zeros.
    auto padded = Load("ZARVIK:_Game_Status Dimension " + std::string(150, '0') + "8 HORIZONTAL");
    EXPECT_EQ(DEFAULT_WIDTH, padded->width);
}

// Every prefix of a saved game, from empty to complete, must load only nodes of the full game,
// with consistent paths. Only the complete text gives all of them.
TEST_F(SavedGame, EveryTruncationOfAFileLoadsPartOfIt) {
    Board played(7);
    PlayMoves(played, {{T_MAJOR, 0, 3},
                       {T_MAJOR, 3, 0},
                       {T_MINOR, 0, 3},
                       {T_MINOR, 2, 0},
                       {T_MAJOR, 1, 4},
                       {T_MAJOR, 6, 6}});
    const std::string text = Saved(played);
    const std::set<OwnedNode> all = Owned(played);
    for (std::size_t length = 0; length <= text.size(); ++length) {
        auto board = Load(text.substr(0, length));
        for (const OwnedNode &node : Owned(*board))
            ASSERT_TRUE(all.count(node)) << "length " << length;
        ExpectConsistentPaths(*board);
    }
    EXPECT_EQ(all, Owned(*Load(text)));
}

TEST_F(SavedGame, JunkNeverBreaksTheBoard) {
    const std::vector<std::string> pieces = {"ZARVIK:_Game_Status ",
                                             "Dimension ",
                                             "VERTICAL ",
                                             "H ",
                                             "M ",
                                             "m ",
                                             "1 ",
                                             "2 ",
                                             "3 ",
                                             "0x",
                                             "-",
                                             "0",
                                             "5 ",
                                             "19 ",
                                             "25 ",
                                             "\r\n",
                                             "\t",
                                             std::string(1, '\0'),
                                             "End ",
                                             std::string(150, 'w') + " "};
    // A fixed seed makes the 150 rounds repeat from run to run. Each round joins up to 119 parts,
    // about a quarter of them random bytes and the rest pieces of saved-game text.
    std::mt19937 generator(1998);
    for (int round = 0; round < 150; ++round) {
        std::string junk;
        const int parts = static_cast<int>(generator() % 120);
        for (int i = 0; i < parts; ++i) {
            if (generator() % 4 == 0)
                junk += static_cast<char>(generator() % 256);
            else
                junk += pieces[generator() % pieces.size()];
        }
        auto board = Load(junk);
        // Whatever the input, the width stays within bounds, the turn is one of the three values,
        // the loading flag is cleared and the paths hold together.
        ASSERT_GE(board->width, MIN_WIDTH) << "round " << round;
        ASSERT_LE(board->width, MAX_WIDTH) << "round " << round;
        ASSERT_TRUE(board->turn == O_NONE || board->turn == O_VERT || board->turn == O_HORZ);
        ASSERT_EQ(0, board->loading);
        ExpectConsistentPaths(*board);
    }
}

// The pointer overloads read into and write from the board pointed to. A null pointer sets the
// stream's fail state, writes nothing and makes no report.
TEST_F(SavedGame, PointerOperatorsForwardToTheBoard) {
    auto board = std::make_unique<Board>(DEFAULT_WIDTH);
    std::istringstream in(DataFile("example.gam"), std::ios::binary);
    in >> board.get();
    EXPECT_EQ(3, board->moveCount);
    std::ostringstream out(std::ios::binary);
    out << static_cast<const Board *>(board.get());
    EXPECT_EQ(DataFile("example.gam"), out.str());

    std::ostringstream nowhere;
    nowhere << static_cast<const Board *>(nullptr);
    EXPECT_TRUE(nowhere.fail());
    EXPECT_TRUE(nowhere.str().empty());
    std::istringstream nothing(DataFile("example.gam"));
    nothing >> static_cast<Board *>(nullptr);
    EXPECT_TRUE(nothing.fail());
    EXPECT_TRUE(recorder.reports.empty());
}

} // namespace
