// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics and the SPRT of zarvik-match against figures worked out independently (the
// closed forms, and a grid search over the pair distributions for the pair model), and the
// SPRT's behaviour over many simulated matches with known strengths.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "match_report.h"
#include "match_stats.h"
#include "match_tally.h"
#include "sprt.h"

namespace {

constexpr double EPS = 1e-6;

TEST(MatchStatistics, FormulasAgainstWorkedFigures) {
    const Interval w = WilsonInterval(7, 10);
    EXPECT_NEAR(w.low, 0.396778147, EPS);
    EXPECT_NEAR(w.high, 0.892208733, EPS);
    const Interval w2 = WilsonInterval(1, 4);
    EXPECT_NEAR(w2.low, 0.045587261, EPS);
    EXPECT_NEAR(w2.high, 0.699358157, EPS);
    // No wins, or no losses: the bound is exactly 0 or 1, so the Elo bound is infinite.
    EXPECT_EQ(WilsonInterval(0, 5).low, 0.0);
    EXPECT_EQ(WilsonInterval(5, 5).high, 1.0);

    EXPECT_NEAR(ScoreToElo(0.75), 190.848501888, EPS);
    EXPECT_NEAR(ScoreToElo(0.5), 0.0, EPS);
    EXPECT_NEAR(EloToScore(190.848501888), 0.75, EPS);
    EXPECT_TRUE(std::isinf(ScoreToElo(1.0)) && ScoreToElo(1.0) > 0);
    EXPECT_TRUE(std::isinf(ScoreToElo(0.0)) && ScoreToElo(0.0) < 0);

    EXPECT_NEAR(LikelihoodOfSuperiority(7, 3), 0.897048395, EPS);
    EXPECT_EQ(LikelihoodOfSuperiority(0, 0), 0.5);

    // Pairs 0-2 once, 1-1 twice, 2-0 three times: mean 2/3, the spread of six pair scores.
    const ScoreEstimate p = EstimateFromPairs({1, 2, 3});
    EXPECT_NEAR(p.score, 2.0 / 3, EPS);
    EXPECT_NEAR(p.interval.low, 0.368467643, EPS);
    EXPECT_NEAR(p.interval.high, 0.964865691, EPS);
    EXPECT_NEAR(p.los, 0.863339161, EPS);
    // Pairs without spread fall back on their games: 3 pairs 2-0 are 6 wins of 6 games.
    const ScoreEstimate same = EstimateFromPairs({0, 0, 3});
    EXPECT_EQ(same.interval.high, 1.0);
    EXPECT_NEAR(same.interval.low, WilsonInterval(6, 6).low, EPS);
    // Nothing decided: an even score over the whole range, never a division by zero.
    const ScoreEstimate none = EstimateFromPairs({});
    EXPECT_EQ(none.score, 0.5);
    EXPECT_EQ(none.interval.low, 0.0);
    EXPECT_EQ(none.interval.high, 1.0);
    EXPECT_EQ(EstimateFromGames(0, 0).los, 0.5);
}

TEST(Sprt, LogLikelihoodRatiosAndBoundsAgainstWorkedFigures) {
    struct BoundsCase {
        double alpha, beta, low, high;
    };
    for (const BoundsCase &c : {BoundsCase{0.05, 0.05, -2.944438979, 2.944438979},
                                BoundsCase{0.05, 0.10, -2.251291799, 2.890371758}}) {
        const Interval b = SprtBounds(c.alpha, c.beta);
        EXPECT_NEAR(b.low, c.low, EPS);
        EXPECT_NEAR(b.high, c.high, EPS);
    }
    struct GamesCase {
        int wins, losses;
        double elo0, elo1, llr;
    };
    for (const GamesCase &c : {GamesCase{10, 5, 0, 50, 0.564762011},
                               GamesCase{3, 9, -20, 30, -0.888277549}, GamesCase{0, 0, 0, 50, 0}}) {
        EXPECT_NEAR(BernoulliLlr(c.wins, c.losses, c.elo0, c.elo1), c.llr, EPS)
            << c.wins << "-" << c.losses;
    }
    struct PairsCase {
        PairCounts pairs;
        double elo0, elo1, llr;
    };
    for (const PairsCase &c : {PairsCase{{2, 0, 5}, 0, 50, 0.359496651}, // no split pair
                               PairsCase{{1, 4, 3}, 0, 50, 0.422167043},
                               PairsCase{{0, 6, 0}, -30, 30, 0.0}, // only splits: no evidence
                               PairsCase{{3, 2, 0}, 0, 100, -1.643423191}}) {
        EXPECT_NEAR(PairLlr(c.pairs, c.elo0, c.elo1), c.llr, 1e-5)
            << c.pairs.lost << " " << c.pairs.split << " " << c.pairs.won;
    }
    const Interval b = SprtBounds(0.05, 0.05);
    EXPECT_EQ(SprtDecide(3.0, b), SprtVerdict::AcceptH1);
    EXPECT_EQ(SprtDecide(-3.0, b), SprtVerdict::AcceptH0);
    EXPECT_EQ(SprtDecide(0.5, b), SprtVerdict::Continue);
}

// Simulated matches: a seeded generator decides every game, so the runs are the same on
// every machine. A "pair" match gives A a first-move edge, as the real game has.
struct Simulation {
    double elo; // A's true strength against B
    bool pairs; // colour-swapped pairs with a first-move edge of 0.15 in score
    int limit;  // games at most
    SprtVerdict expected;
};

SprtVerdict Simulate(const Simulation &s, const SprtSettings &sprt, std::mt19937_64 &random,
                     int &games) {
    auto chance = [&] { return static_cast<double>(random() >> 11) / 9007199254740992.0; };
    const double p = EloToScore(s.elo);
    int wins = 0, losses = 0;
    PairCounts pairs;
    const Interval bounds = SprtBounds(sprt.alpha, sprt.beta);
    for (games = 0; games < s.limit;) {
        if (s.pairs) {
            const int won = (chance() < p + 0.15) + (chance() < p - 0.15);
            ++(won == 0 ? pairs.lost : won == 1 ? pairs.split : pairs.won);
            games += 2;
        } else {
            ++(chance() < p ? wins : losses);
            ++games;
        }
        const double llr = s.pairs ? PairLlr(pairs, sprt.elo0, sprt.elo1)
                                   : BernoulliLlr(wins, losses, sprt.elo0, sprt.elo1);
        const SprtVerdict v = SprtDecide(llr, bounds);
        if (v != SprtVerdict::Continue)
            return v;
    }
    return SprtVerdict::Continue;
}

TEST(Sprt, SimulatedMatchesStopWithTheRightAnswer) {
    SprtSettings sprt;
    sprt.elo0 = 0;
    sprt.elo1 = 50;
    const Simulation cases[] = {
        {120, false, 5000, SprtVerdict::AcceptH1},
        {-60, false, 5000, SprtVerdict::AcceptH0},
        {120, true, 5000, SprtVerdict::AcceptH1},
        {-60, true, 5000, SprtVerdict::AcceptH0},
    };
    std::mt19937_64 random(20261213);
    for (const Simulation &s : cases) {
        int right = 0, totalGames = 0;
        const int runs = 200;
        for (int run = 0; run < runs; ++run) {
            int games = 0;
            right += Simulate(s, sprt, random, games) == s.expected;
            totalGames += games;
        }
        EXPECT_GE(right, runs * 9 / 10) << "elo " << s.elo << (s.pairs ? " pairs" : " games");
        // A lopsided match is settled in some dozens of games, far below the limit.
        EXPECT_LT(totalGames / runs, 300) << "elo " << s.elo;
    }
}

TEST(Sprt, AnEvenMatchGoesOnToItsLimit) {
    // Between elo0 -10 and elo1 10 one game moves the ratio by at most 0.058, so 40 games
    // can never reach a bound of 2.94, whatever they show.
    SprtSettings sprt;
    sprt.elo0 = -10;
    sprt.elo1 = 10;
    std::mt19937_64 random(7);
    for (const bool pairs : {false, true}) {
        for (int run = 0; run < 50; ++run) {
            int games = 0;
            EXPECT_EQ(Simulate({0, pairs, 40, SprtVerdict::Continue}, sprt, random, games),
                      SprtVerdict::Continue);
            EXPECT_EQ(games, 40);
        }
    }
}

TEST(Sprt, TheRatioIsFiniteForExtremeHypothesesAndOutcomes) {
    // The cases that gave -inf and nan: hypotheses at and far beyond the +-1000 the command
    // line takes, with all-won, all-lost and split outcomes.
    const struct {
        double elo0, elo1;
    } hypotheses[] = {{0, 1e6}, {1e6, 2e6}, {-2e6, -1e6}, {-1000, 1000}, {999, 1000}};
    const struct {
        int wins, losses;
        PairCounts pairs;
    } outcomes[] = {{40, 0, {0, 0, 20}}, {0, 40, {20, 0, 0}}, {20, 20, {5, 10, 5}}, {0, 0, {}}};
    for (const auto &h : hypotheses)
        for (const auto &o : outcomes) {
            const double games = BernoulliLlr(o.wins, o.losses, h.elo0, h.elo1);
            const double pairs = PairLlr(o.pairs, h.elo0, h.elo1);
            EXPECT_TRUE(std::isfinite(games)) << h.elo0 << ' ' << h.elo1 << ' ' << o.wins;
            EXPECT_TRUE(std::isfinite(pairs)) << h.elo0 << ' ' << h.elo1 << ' ' << o.wins;
        }
}

GameRecord Game(int number, int16_t first, int16_t winner, bool alternate) {
    GameRecord r;
    r.seed = 5;
    r.game = number;
    r.alternate = alternate;
    r.horz.index = 0;
    r.vert.index = 1;
    r.first = first;
    r.winner = winner;
    return r;
}

TEST(MatchTally, CountsColoursPairsAndUndecidedGames) {
    // Six alternated games: pairs (1,2) won by A twice, (3,4) split, (5,6) with an undecided
    // game; then game 7 waits for its partner.
    MatchTally tally(2);
    const int16_t H = O_HORZ, V = O_VERT, N = O_NONE;
    const GameRecord games[] = {Game(1, H, H, true), Game(2, V, H, true), Game(3, H, V, true),
                                Game(4, V, H, true), Game(5, H, N, true), Game(6, V, V, true),
                                Game(7, H, H, true)};
    for (const GameRecord &g : games)
        tally.Add(g);
    EXPECT_EQ(tally.games, 7);
    EXPECT_EQ(tally.undecided, 1);
    EXPECT_EQ(tally.Decided(), 6);
    EXPECT_EQ(tally.players[0].wins, 4);
    EXPECT_EQ(tally.players[0].winsAsHorz, 4);
    EXPECT_EQ(tally.players[0].winsMovingFirst, 2);  // games 1 and 7
    EXPECT_EQ(tally.players[0].winsMovingSecond, 2); // games 2 and 4
    EXPECT_EQ(tally.players[1].wins, 2);
    EXPECT_EQ(tally.players[1].winsAsVert, 2);
    EXPECT_EQ(tally.players[1].winsMovingFirst, 1); // game 6
    EXPECT_EQ(tally.firstMoverWins, 3);
    EXPECT_EQ(tally.headToHead[0][1], 4);
    EXPECT_EQ(tally.headToHead[1][0], 2);
    EXPECT_EQ(tally.pairs.won, 1);
    EXPECT_EQ(tally.pairs.split, 1);
    EXPECT_EQ(tally.pairs.lost, 0);
    EXPECT_EQ(tally.pairsWithUndecided, 1);
    EXPECT_EQ(tally.IncompletePairs(), 1);

    // The same games without --alternate are single games for the SPRT.
    SprtSettings sprt;
    sprt.elo1 = 50;
    EXPECT_TRUE(EvaluateSprt(sprt, tally).pairs);
    MatchTally single(2);
    for (const GameRecord &g : games)
        single.Add(Game(g.game, g.first, g.winner, false));
    const SprtStatus s = EvaluateSprt(sprt, single);
    EXPECT_FALSE(s.pairs);
    EXPECT_NEAR(s.llr, BernoulliLlr(4, 2, 0, 50), EPS);
}

TEST(MatchTally, UndecidedOnlyStillReports) {
    MatchTally tally(2);
    tally.Add(Game(1, O_HORZ, O_NONE, false));
    std::ostringstream out;
    WriteStatistics({"A one", "B two"}, tally, out);
    EXPECT_NE(out.str().find("undecided 1\n"), std::string::npos);
    EXPECT_NE(out.str().find("score A-B none from 0 games\n"), std::string::npos);
    EXPECT_EQ(out.str().find("nan"), std::string::npos);
}

} // namespace
