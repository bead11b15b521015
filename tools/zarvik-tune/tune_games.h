// SPDX-License-Identifier: GPL-3.0-or-later
// The games of one tuning iteration: who plays whom, on which width, from which start and with
// which random state, all from (seed, iteration, game) alone; played by zarvik-match's game
// player, in its worker processes when there are several, and scored for each perturbed side.
#pragma once
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "match.h"
#include "tuning_file.h"

// Participants of every game: 0 is theta+, 1 is theta-, 2 and on the pool in its order.
constexpr int PLUS = 0;
constexpr int MINUS = 1;

struct TuneGame {
    int16_t width = 0;
    int horz = PLUS; // participant indexes
    int vert = MINUS;
    int deal = 0; // games with the same deal share their start and random state
    int pair = 0; // the pair of this width's games in the iteration, for the start position
};

// The games of an iteration in the order they are numbered (1-based). Self-play: per width
// and pair, theta+ as Horizontal, then theta- as Horizontal. Gauntlet: per width, pair and
// pool member, theta+ and then theta- play the same two colour-swapped games.
std::vector<TuneGame> IterationGames(const TuningFile &tuning);

// What a tuning iteration plays with: the personalities, start positions and stop flag.
struct TuneSetup {
    const TuningFile *tuning = nullptr;
    std::vector<Participant> participants;            // theta+, theta-, then the pool
    std::map<int16_t, std::vector<Opening>> openings; // by width, when from files
    const std::atomic<bool> *stop = nullptr;
};

// The start of a game of iteration k.
Opening TuneStart(const TuneSetup &setup, int k, const TuneGame &game);

// Plays game number of iteration k (1-based) on the model alone.
GameOutcome PlayTuneGame(const TuneSetup &setup, int k, const std::vector<TuneGame> &games,
                         int number);

struct IterationScore {
    int games = 0;
    double plus = 0;  // score of theta+: wins, plus half of each undecided game, per game
    double minus = 0; // the same of theta-
    int plusGames = 0;
    int minusGames = 0;
};

// Plays every game of iteration k in concurrency workers (here when 1). False when stopped
// (stopped set) or when a worker failed (error set).
bool PlayIteration(const TuneSetup &setup, int k, int concurrency, IterationScore &score,
                   bool &stopped, std::string &error);
