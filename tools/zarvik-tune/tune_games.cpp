// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune_games.h"

#include <memory>
#include <sstream>

#include "match_workers.h"
#include "player/random.h"
#include "spsa.h"

namespace {

// A seed of its own for each iteration, from which its games' random states follow.
uint64_t IterationSeed(uint64_t seed, int k) {
    // Depends only on the tuning seed and k, so every game of an iteration, and any replay of it
    // after a resume, draws the same random states whatever the concurrency.
    return MixSeed(MixSeed(seed) ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(k)));
}

} // namespace

// Deals count up across all widths. Self-play gives two colour-swapped games per deal; a gauntlet
// gives two deals per pool member, and theta+ and theta- each play both of them. Example: one
// width, one pair and a pool of 2 give 8 games on deals 1 to 4.
std::vector<TuneGame> IterationGames(const TuningFile &tuning) {
    std::vector<TuneGame> games;
    int deal = 0;
    for (const int16_t width : tuning.widths)
        for (int pair = 0; pair < tuning.pairs; ++pair) {
            if (tuning.objective == TuneObjective::SelfPlay) {
                ++deal;
                games.push_back({width, PLUS, MINUS, deal, pair});
                games.push_back({width, MINUS, PLUS, deal, pair});
                continue;
            }
            for (int p = 0; p < static_cast<int>(tuning.pool.size()); ++p) {
                const int opponent = 2 + p;
                const int first = ++deal, second = ++deal;
                for (const int side : {PLUS, MINUS}) {
                    games.push_back({width, side, opponent, first, pair});
                    games.push_back({width, opponent, side, second, pair});
                }
            }
        }
    return games;
}

Opening TuneStart(const TuneSetup &setup, int k, const TuneGame &game) {
    const TuningFile &tuning = *setup.tuning;
    // Each iteration goes on through the start positions where the one before stopped.
    const int index = (k - 1) * tuning.pairs + game.pair;
    const auto list = setup.openings.find(game.width);
    if (list != setup.openings.end() && !list->second.empty())
        return list->second[static_cast<std::size_t>(index) % list->second.size()];
    // Random openings are drawn from the tuning seed and the index, not from the iteration's seed.
    if (tuning.randomOpenings > 0)
        return RandomOpening(game.width, tuning.randomOpenings, tuning.seed, index);
    // With neither openings files nor random openings, the start is the empty opening.
    return {};
}

GameOutcome PlayTuneGame(const TuneSetup &setup, int k, const std::vector<TuneGame> &games,
                         int number) {
    const TuneGame &game = games[static_cast<std::size_t>(number - 1)];
    const Participant &horz = setup.participants[static_cast<std::size_t>(game.horz)];
    const Participant &vert = setup.participants[static_cast<std::size_t>(game.vert)];
    const uint64_t seed = IterationSeed(setup.tuning->seed, k);
    // Set before the board is made and from the deal alone, so games sharing a deal also share
    // their random state.
    SetRandomState(GameRandomState(seed, game.deal));
    auto board = std::make_unique<Board>(game.width);
    // Horizontal always moves first; r.first records this.
    board->SetTurn(O_HORZ);
    board->horzPersonality = horz.personality;
    board->vertPersonality = vert.personality;
    const Opening start = TuneStart(setup, k, game);
    std::string error;
    PlaceNodes(*board, start, error); // checked when the openings were read or drawn
    std::ostringstream moves;
    // The move text written into moves is never used.
    GameResult result = PlayMatchGame(*board, setup.tuning->timeLimit, moves, setup.stop);

    GameOutcome outcome;
    outcome.stopped = result.stopped;
    GameRecord &r = outcome.record;
    r.seed = seed;
    r.game = number;
    r.width = game.width;
    r.swapSides = true;
    r.horz = {game.horz, horz.personality.Name, horz.file, horz.checksum};
    r.vert = {game.vert, vert.personality.Name, vert.file, vert.checksum};
    r.first = O_HORZ;
    r.winner = result.winner;
    r.forfeit = result.forfeit;
    r.moves = result.moves;
    r.start = MoveListText(start);
    r.played = MoveListText(result.played);
    return outcome;
}

bool PlayIteration(const TuneSetup &setup, int k, int concurrency, IterationScore &score,
                   bool &stopped, std::string &error) {
    // The same list RunTune builds, so game numbers agree between both.
    const std::vector<TuneGame> games = IterationGames(*setup.tuning);
    IterationScore s;
    stopped = false;
    auto take = [&](const GameOutcome &outcome) {
        // One stopped game, or the stop flag, marks the whole iteration as stopped; returning
        // false ends the serial loop at once.
        if (outcome.stopped || (setup.stop && setup.stop->load())) {
            stopped = true;
            return false;
        }
        const GameRecord &r = outcome.record;
        ++s.games;
        // Only theta+ and theta- are scored, so a pool member's points are never counted; a game
        // with no winner gives each side 0.5.
        for (const PlayerEntry *p : {&r.horz, &r.vert}) {
            if (p->index != PLUS && p->index != MINUS)
                continue;
            const int16_t side = p == &r.horz ? O_HORZ : O_VERT;
            const double points = r.winner == O_NONE ? 0.5 : r.winner == side ? 1.0 : 0.0;
            (p->index == PLUS ? s.plus : s.minus) += points;
            ++(p->index == PLUS ? s.plusGames : s.minusGames);
        }
        return true;
    };
    std::vector<int> numbers;
    for (int n = 1; n <= static_cast<int>(games.size()); ++n)
        numbers.push_back(n);
    // Several workers play through zarvik-match's workers, with PlayTuneGame as the game each
    // worker plays; with one, the games are played here in order.
    if (concurrency > 1) {
        MatchSetup match;
        match.options.concurrency = concurrency;
        match.participants = setup.participants;
        match.stop = setup.stop;
        match.play = [&](int number, std::ostream &) {
            return PlayTuneGame(setup, k, games, number);
        };
        std::ostringstream lines; // the games' own lines are not shown
        if (!PlayInWorkers(match, numbers, lines, take, error))
            return false;
    } else {
        for (int n : numbers)
            if (!take(PlayTuneGame(setup, k, games, n)))
                break;
    }
    if (setup.stop && setup.stop->load())
        stopped = true;
    if (stopped)
        return false;
    // Even without a stop or an error, the iteration is refused unless every game was counted.
    if (s.games != static_cast<int>(games.size())) {
        error = "an iteration ended with games missing";
        return false;
    }
    // Turns the point sums into means per game played; a side that played no game keeps 0.
    if (s.plusGames > 0)
        s.plus /= s.plusGames;
    if (s.minusGames > 0)
        s.minus /= s.minusGames;
    score = s;
    return true;
}
