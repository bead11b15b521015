// Feeds any bytes to the saved-game reader, loading each input into a fresh default board
// with the default personalities, as the Open command does. The reader must return, report
// only what a damaged file explains, and leave a board whose paths and turn are consistent.
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/board.h"
#include "engine/report.h"
#include "engine/saved_game.h"
#include "fuzz_support.h"
#include "player/random.h"

namespace {

bool sideRejected = false;

// The reports a damaged saved game may cause; any other one means that reading drove the
// model into a state it considers broken.
void CheckReport(const std::string &where, const std::string &text, int16_t) {
    if (text == "Invalid Input File") {
        sideRejected = true;
        return;
    }
    const bool expected =
        text == "The ZARVIK! Saved Game is for a Larger Board than is\n Permitted on this "
                "Machine Now" ||
        (where == "Board::SetTurn" && text == "Invalid Turn Value -- Set to O_NONE") ||
        (where == "Board::MakeMove()" &&
         (text == "Null Node Pointer" || text == "Invalid Board Position"));
    if (!expected)
        FuzzFailure(("unexpected report from " + where + ": " + text).c_str(), __FILE__,
                    __LINE__);
}

bool HasMember(Path *path, const Node *node) {
    for (NodeEntry *e = path->members.head; e; e = e->next)
        if (e->node == node)
            return true;
    return false;
}

// A claimed node sits in a path of its owner's nodes that lists it; a free node in none.
// Returns 1 for a claimed node, 0 for a free one.
int CheckNode(const Node &node) {
    if (node.owner == O_NONE) {
        FUZZ_CHECK(node.path == nullptr);
        return 0;
    }
    FUZZ_CHECK(node.owner == O_VERT || node.owner == O_HORZ);
    FUZZ_CHECK(node.path != nullptr);
    FUZZ_CHECK(HasMember(node.path, &node));
    for (NodeEntry *e = node.path->members.head; e; e = e->next) {
        FUZZ_CHECK(e->node->owner == node.owner);
        FUZZ_CHECK(e->node->path == node.path);
    }
    return 1;
}

void CheckBoard(Board &board) {
    const int n = board.width;
    FUZZ_CHECK(n >= MIN_WIDTH && n <= MAX_WIDTH);
    int claimed = 0;
    for (int x = 0; x < MAX_WIDTH; ++x) {
        for (int y = 0; y < MAX_WIDTH; ++y) {
            const Node &major = board.majors[x][y];
            if (x < n && y < n)
                claimed += CheckNode(major);
            else
                FUZZ_CHECK(major.owner == O_NONE && major.type == T_ERROR);
            if (x < MAX_WIDTH - 1 && y < MAX_WIDTH - 1) {
                const Node &minor = board.minors[x][y];
                if (x < n - 1 && y < n - 1)
                    claimed += CheckNode(minor);
                else
                    FUZZ_CHECK(minor.owner == O_NONE && minor.type == T_ERROR);
            }
        }
    }
    // Every line that was taken claimed exactly one node.
    FUZZ_CHECK(board.moveCount == claimed);

    // The side to move, with its personality and candidates, unless the side word was bad.
    if (sideRejected) {
        FUZZ_CHECK(board.turn == O_NONE && board.personality == nullptr);
    } else if (board.turn == O_VERT) {
        FUZZ_CHECK(board.personality == &board.vertPersonality);
        FUZZ_CHECK(board.candidates == board.vertCandidates);
    } else {
        FUZZ_CHECK(board.turn == O_HORZ);
        FUZZ_CHECK(board.personality == &board.horzPersonality);
        FUZZ_CHECK(board.candidates == board.horzCandidates);
    }

    // The search's temporary settings are undone.
    const Personality defaults;
    FUZZ_CHECK(board.horzPersonality.GameTreeMaxDepth == defaults.GameTreeMaxDepth);
    FUZZ_CHECK(board.vertPersonality.GameTreeMaxDepth == defaults.GameTreeMaxDepth);
    FUZZ_CHECK(board.loading == 0 && board.searching == 0);

    // Both candidate lists hold free nodes of this board only.
    for (SetOfNodes *list : {board.horzCandidates, board.vertCandidates}) {
        FUZZ_CHECK(list != nullptr);
        std::set<const Node *> seen;
        for (NodeEntry *e = list->head; e; e = e->next) {
            FUZZ_CHECK(e->node->owner == O_NONE && e->node->type != T_ERROR);
            FUZZ_CHECK(seen.insert(e->node).second);
        }
    }

    if (board.gameOver) {
        FUZZ_CHECK(board.winningNode != nullptr && board.winningNode->owner != O_NONE);
        FUZZ_CHECK(board.winningNode->path->winner == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    SetReportObserver(CheckReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    // The same input draws the same random numbers whenever it runs.
    ResetRandomForTests();
    sideRejected = false;
    std::istringstream in(InputText(data, size));
    auto board = std::make_unique<Board>(DEFAULT_WIDTH);
    in >> *board;
    CheckBoard(*board);
    return 0;
}
