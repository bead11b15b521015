// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of a match in a game without draws: every decided game is a win or a loss,
// so one personality's score is a binomial proportion; colour-swapped pairs of games score
// 0, 1/2 or 1 each. Undecided games are left out of every figure.
#pragma once

constexpr double Z95 = 1.959963984540054; // two-sided 95 % quantile of the normal law

struct Interval {
    double low = 0;
    double high = 0;
};

// Wilson score interval of wins out of games at 95 %; games must be above 0.
Interval WilsonInterval(double wins, double games);

// Elo difference that gives this expected score: -400 log10(1/score - 1), infinite at 0 and 1.
double ScoreToElo(double score);
double EloToScore(double elo);

// Probability that the side with these wins and losses is the stronger one (normal
// approximation); 0.5 with no decided game.
double LikelihoodOfSuperiority(int wins, int losses);

// Pairs of games with the first mover swapped, counted by the wins of one side in them.
struct PairCounts {
    int lost = 0;  // 0 of 2
    int split = 0; // 1 of 2
    int won = 0;   // 2 of 2
    int Total() const { return lost + split + won; }
};

struct ScoreEstimate {
    double score = 0.5;
    Interval interval{0, 1};
    double los = 0.5; // likelihood of superiority
};

// Score from wins and losses: Wilson interval and the likelihood of superiority.
ScoreEstimate EstimateFromGames(int wins, int losses);

// Score from pairs: mean pair score with a normal interval from the spread of the pairs (the
// pairs, not the games, are independent). Where the pairs show no spread at all the per-game
// figures of their games stand in, so the interval never collapses to a point.
ScoreEstimate EstimateFromPairs(const PairCounts &pairs);
