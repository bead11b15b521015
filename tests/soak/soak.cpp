// SPDX-License-Identifier: GPL-3.0-or-later
// zarvik_soak: plays many random games on the model and checks the whole board state after
// every move and undo. Each game has a random width, random personalities drawn over the whole
// range of every factor (extremes and negatives included), a random first mover, a time limit
// of 0 or 1 second on a clock that runs fast, right-button presses after a random number of
// stop tests, hints, tentative moves taken back, and one save and load in mid-game whose board
// must equal the saved one. Any report, broken invariant or unfinished game fails the run.
//
//   zarvik_soak [games [first seed]]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/report.h"
#include "engine/saved_game.h"
#include "engine/wrap_arith.h"
#include "player/search_interrupt.h"

namespace {

using Random = std::mt19937;

int Between(Random &random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}
bool Chance(Random &random, int percent) {
    return Between(random, 0, 99) < percent;
}

// A factor value: the edges of the signed 32-bit range and of the percentages and 16-bit
// truncations the search applies, small values, or anything at all.
int32_t FactorValue(Random &random) {
    static const int32_t edges[] = {INT32_MIN,
                                    INT32_MIN + 1,
                                    -100000,
                                    -65536,
                                    -32769,
                                    -101,
                                    -100,
                                    -1,
                                    0,
                                    1,
                                    2,
                                    3,
                                    5,
                                    10,
                                    50,
                                    99,
                                    100,
                                    101,
                                    1000,
                                    32767,
                                    32768,
                                    65535,
                                    65536,
                                    100000,
                                    INT32_MAX - 1,
                                    INT32_MAX};
    switch (Between(random, 0, 3)) {
    case 0:
        return edges[Between(random, 0, static_cast<int>(std::size(edges)) - 1)];
    case 1:
        return Between(random, -5, 120);
    case 2:
        return Between(random, -1000000, 1000000);
    default:
        return static_cast<int32_t>(random());
    }
}

Personality RandomPersonality(Random &random) {
    Personality p;
    p.SetName("Soak");
    for (const PersonalityFactor &factor : PersonalityFactors)
        p.*factor.field = FactorValue(random);
    return p;
}

// The deepest level the look-ahead reaches with a breadth of at least one: 0 when there is none.
// Each tentative move and undo costs a power of the size of the paths it touches.
int32_t LookAheadDepth(const Personality &p) {
    const auto breadth = static_cast<int16_t>(
        applyPercent(p.GameTreeMaxBreadth, wrapSub(100, p.GameTreeBreadthTrim)));
    return breadth > 0 && p.GameTreeMaxDepth >= 2 ? p.GameTreeMaxDepth : 0;
}

// The search's outside world: a right press noted after a random number of stop tests, and a
// calendar clock that moves one second every few readings.
struct SearchWorld {
    int pollsLeft = 0;
    int32_t seconds = 0;
    int readingsPerSecond = 1;
    int readings = 0;
};
SearchWorld world;

void InstallSearchWorld() {
    SetRightButtonPoll([] { return world.pollsLeft-- <= 0; });
    SetCalendarClock([] {
        if (++world.readings % world.readingsPerSecond == 0)
            ++world.seconds;
        return world.seconds;
    });
}

struct Failure {
    std::string what;
};

[[noreturn]] void Fail(const std::string &what) {
    throw Failure{what};
}

void Check(Board &board, const char *after) {
    if (std::string broken = CheckBoardInvariants(board); !broken.empty())
        Fail(std::string("after ") + after + ": " + broken);
}

// Owners of every node, the side to move and the paths as sets of positions.
std::string Snapshot(const Board &board) {
    std::ostringstream text;
    text << board.width << ' ' << board.turn << ' ' << board.moveCount << ' ' << board.gameOver
         << '\n';
    std::set<std::set<std::string>> paths;
    board.ForEachPlacedNode([&](const Node &node) {
        text << node.owner;
        if (!node.path)
            return;
        std::set<std::string> members;
        for (NodeEntry *e = node.path->members.head; e; e = e->next)
            members.insert(std::to_string(e->node->type) + ":" + std::to_string(e->node->x) + "," +
                           std::to_string(e->node->y));
        paths.insert(members);
    });
    for (const auto &path : paths) {
        text << "\npath";
        for (const std::string &member : path)
            text << ' ' << member;
    }
    return text.str();
}

std::vector<Node *> FreeNodes(Board &board) {
    std::vector<Node *> free;
    board.ForEachPlacedNode([&free](Node &node) {
        if (node.owner == O_NONE)
            free.push_back(&node);
    });
    return free;
}

// Starts a search with fresh stop conditions. A look-ahead deeper than six levels meets its
// press sooner: each stop test there follows a line of tentative moves.
void PrepareSearch(Random &random, const Board &board) {
    const bool deep = board.personality && LookAheadDepth(*board.personality) > 6;
    world.pollsLeft = Between(random, 0, 3) == 0 ? 0 : Between(random, 1, deep ? 10 : 100);
    world.readingsPerSecond = Between(random, 1, 200);
}

struct Totals {
    long moves = 0;
    long hints = 0;
    long undos = 0;
    long wins = 0;
};

void PlayGame(uint32_t seed, Totals &totals) {
    Random random(seed);
    const Personality horz = RandomPersonality(random);
    const Personality vert = RandomPersonality(random);
    // A look-ahead claims node after node down one line before its first stop test, and each
    // tentative move and undo takes time in proportion to the paths it touches: players that
    // look ahead get boards of up to 12 nodes wide, those that look deeper than six levels up
    // to 8, so that every game takes moments.
    const int32_t depth = std::max(LookAheadDepth(horz), LookAheadDepth(vert));
    const int16_t widest = depth > 6 ? 8 : depth > 0 ? 12 : 20;
    const int16_t width = static_cast<int16_t>(Chance(random, 70) ? Between(random, 6, 10)
                                                                  : Between(random, 6, widest));
    auto board = std::make_unique<Board>(width);
    board->horzPersonality = horz;
    board->vertPersonality = vert;
    board->SetTurn(Chance(random, 50) ? O_HORZ : O_VERT);
    Check(*board, "the start");

    const int nodes = width * width + (width - 1) * (width - 1);
    const int saveAt = Between(random, 1, nodes / 2);
    for (int move = 0; board->gameOver == 0; ++move) {
        std::vector<Node *> free = FreeNodes(*board);
        if (free.empty())
            Fail("the board is full and nobody won");

        if (Chance(random, 10)) {
            // A hint changes nothing of the game.
            const std::string before = Snapshot(*board);
            PrepareSearch(random, *board);
            board->HintMove();
            ++totals.hints;
            if (Snapshot(*board) != before)
                Fail("a hint changed the board");
            Check(*board, "a hint");
        }
        if (Chance(random, 10)) {
            // A tentative move of the side to move, taken back as the search does it.
            Node *node = free[Between(random, 0, static_cast<int>(free.size()) - 1)];
            SetOfNodes *deltaFree = board->DeltaFree;
            board->DeltaFree = nullptr;
            board->searching = 1;
            board->searchPersonality = board->personality;
            board->workCandidates = board->candidates;
            board->MakeMove(node, 0);
            Check(*board, "a tentative move");
            delete board->DeltaFree;
            board->DeltaFree = nullptr;
            if (board->UndoMove(node) != 1)
                Fail("an undo was refused");
            ++totals.undos;
            Check(*board, "an undo");
            delete board->DeltaFree;
            board->DeltaFree = deltaFree;
            board->searching = 0;
            board->searchPersonality = nullptr;
            board->workCandidates = nullptr;
            Check(*board, "the end of a tentative move");
        }

        // The computer's move, or a person's when it finds none that is free.
        PrepareSearch(random, *board);
        Node *node = board->AutoMove(Chance(random, 50) ? 1 : 0);
        if (!node || node->owner != O_NONE || Chance(random, 15)) {
            free = FreeNodes(*board);
            node = free[Between(random, 0, static_cast<int>(free.size()) - 1)];
        }
        board->MakeMove(node, 1);
        ++totals.moves;
        Check(*board, "a move");

        if (move == saveAt && board->gameOver == 0) {
            std::stringstream file;
            file << *board;
            auto loaded = std::make_unique<Board>(DEFAULT_WIDTH);
            loaded->horzPersonality = board->horzPersonality;
            loaded->vertPersonality = board->vertPersonality;
            file >> *loaded;
            if (Snapshot(*loaded) != Snapshot(*board))
                Fail("the loaded game differs from the saved one");
            Check(*loaded, "a load");
            board = std::move(loaded);
        }
    }
    if (!board->winningNode || board->winningNode->owner == O_NONE || !board->winningNode->path ||
        board->winningNode->path->winner != 1)
        Fail("the game is over without a winning path");
    ++totals.wins;
}

} // namespace

int main(int argc, char **argv) {
    const long games = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300;
    const uint32_t firstSeed =
        argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
    std::string reported;
    SetReportObserver([&](const std::string &where, const std::string &text, int16_t severity) {
        reported = where + ": " + text + " (severity " + std::to_string(severity) + ")";
    });
    SetMessageBoxFunction([](const std::string &, const std::string &) {});
    InstallSearchWorld();

    Totals totals;
    for (long game = 0; game < games; ++game) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(game);
        try {
            PlayGame(seed, totals);
        } catch (const Failure &failure) {
            std::fprintf(stderr, "game with seed %u: %s\n", seed, failure.what.c_str());
            return 1;
        }
        if (!reported.empty()) {
            std::fprintf(stderr, "game with seed %u reported %s\n", seed, reported.c_str());
            return 1;
        }
        if ((game + 1) % 1000 == 0)
            std::printf("%ld games\n", game + 1);
    }
    std::printf("%ld games ended cleanly: %ld moves, %ld hints, %ld undos, %ld wins\n", games,
                totals.moves, totals.hints, totals.undos, totals.wins);
    return 0;
}
