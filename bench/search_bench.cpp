// SPDX-License-Identifier: GPL-3.0-or-later
// Node weighting and the move search on fixed mid-game positions of width 10 and 20, with
// the default personality and two look-ahead personalities.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "engine/board.h"
#include "engine/saved_game.h"
#include "player/random.h"

namespace {

const std::string DATA = ZARVIK_BENCH_DATA;
const char *POSITIONS[] = {"midgame_w10.gam", "midgame_w20.gam"};
const char *PERSONALITIES[] = {"default.per", "lookahead_8x3.per", "lookahead_12x4.per"};

Personality LoadPersonality(const char *file) {
    Personality p;
    std::ifstream in(DATA + "/" + file, std::ios::binary);
    ReadPersonality(in, p);
    return p;
}

// A freshly loaded position with the personality on both sides.
std::unique_ptr<Board> LoadPosition(const char *file, const Personality &p) {
    auto board = std::make_unique<Board>(DEFAULT_WIDTH);
    board->horzPersonality = p;
    board->vertPersonality = p;
    std::ifstream in(DATA + "/" + file, std::ios::binary);
    in >> *board;
    return board;
}

void BM_ComputeNodeWeight(benchmark::State &state) {
    const Personality p = LoadPersonality(PERSONALITIES[state.range(1)]);
    auto board = LoadPosition(POSITIONS[state.range(0)], p);
    std::vector<Node *> free;
    for (NodeEntry *e = board->candidates->head; e; e = e->next)
        free.push_back(e->node);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->ComputeNodeWeight(free[i]));
        i = (i + 1) % free.size();
    }
}

void BM_AutoMove(benchmark::State &state) {
    const Personality p = LoadPersonality(PERSONALITIES[state.range(1)]);
    for (auto _ : state) {
        state.PauseTiming();
        auto board = LoadPosition(POSITIONS[state.range(0)], p);
        // As after a load or a hint request: every free node is refreshed, then searched.
        state.ResumeTiming();
        benchmark::DoNotOptimize(board->AutoMove(0));
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}

// A whole game from the empty board, lookahead_12x4.per (Horizontal, first) against
// lookahead_8x3.per, as zarvik-match plays it; reports the slowest move of each side.
void BM_WholeGame(benchmark::State &state) {
    const Personality horz = LoadPersonality("lookahead_12x4.per");
    const Personality vert = LoadPersonality("lookahead_8x3.per");
    double slowest[3] = {0, 0, 0};
    int moves = 0;
    for (auto _ : state) {
        ResetRandomForTests();
        auto board = std::make_unique<Board>(static_cast<int16_t>(state.range(0)));
        board->horzPersonality = horz;
        board->vertPersonality = vert;
        moves = 0;
        while (board->gameOver == 0) {
            const int16_t side = board->GetTurn();
            const auto start = std::chrono::steady_clock::now();
            Node *node = board->AutoMove(0);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            slowest[side] = std::max(slowest[side], took.count());
            if (!node || node->owner != O_NONE)
                break;
            board->MakeMove(node, 1);
            ++moves;
        }
    }
    state.counters["moves"] = moves;
    state.counters["slowest_move_12x4_s"] = slowest[O_HORZ];
    state.counters["slowest_move_8x3_s"] = slowest[O_VERT];
}

void Arguments(benchmark::internal::Benchmark *b) {
    b->ArgNames({"width20", "personality"});
    for (int position = 0; position < 2; ++position)
        for (int personality = 0; personality < 3; ++personality)
            b->Args({position, personality});
}

} // namespace

BENCHMARK(BM_ComputeNodeWeight)->Apply(Arguments);
BENCHMARK(BM_AutoMove)->Apply(Arguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGame)->ArgName("width")->Arg(14)->Arg(20)->Unit(benchmark::kMillisecond);
