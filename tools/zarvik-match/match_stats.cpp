// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The standard normal distribution function, computed from the complementary error function.
double NormalCdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

} // namespace

// Example: 7 wins of 10 give a centre of about 0.645 and a half width of about 0.248, so an
// interval of roughly 0.397 to 0.892.
Interval WilsonInterval(double wins, double games) {
    const double p = wins / games;
    const double z2 = Z95 * Z95;
    const double denominator = 1 + z2 / games;
    const double centre = (p + z2 / (2 * games)) / denominator;
    const double half =
        Z95 * std::sqrt(p * (1 - p) / games + z2 / (4 * games * games)) / denominator;
    // At no wins (or no losses) the bound is exactly 0 (or 1), not a rounding error away.
    return {wins <= 0 ? 0.0 : std::max(0.0, centre - half),
            wins >= games ? 1.0 : std::min(1.0, centre + half)};
}

// Example: a score of 0.75 gives -400 log10(1/3), about +190.8.
double ScoreToElo(double score) {
    if (score <= 0)
        return -std::numeric_limits<double>::infinity();
    if (score >= 1)
        return std::numeric_limits<double>::infinity();
    return -400 * std::log10(1 / score - 1);
}

// Inverse of ScoreToElo, e.g. +190.8 gives back about 0.75.
double EloToScore(double elo) {
    return 1 / (1 + std::pow(10.0, -elo / 400));
}

// The normal z of wins minus losses over the square root of their sum, e.g. 60-40 gives 20/10 = 2
// and a probability of about 0.977.
double LikelihoodOfSuperiority(int wins, int losses) {
    if (wins + losses == 0)
        return 0.5;
    return NormalCdf((wins - losses) / std::sqrt(static_cast<double>(wins + losses)));
}

ScoreEstimate EstimateFromGames(int wins, int losses) {
    ScoreEstimate estimate;
    const int games = wins + losses;
    if (games == 0)
        return estimate;
    estimate.score = static_cast<double>(wins) / games;
    estimate.interval = WilsonInterval(wins, games);
    estimate.los = LikelihoodOfSuperiority(wins, losses);
    return estimate;
}

ScoreEstimate EstimateFromPairs(const PairCounts &pairs) {
    const int m = pairs.Total();
    const int wins = 2 * pairs.won + pairs.split;
    const int losses = 2 * pairs.lost + pairs.split;
    if (m == 0)
        return ScoreEstimate();
    const double mean = (pairs.won + 0.5 * pairs.split) / m;
    // The population variance of the pair scores 0, 1/2 and 1. Example: 3 won, 4 split, 1 lost
    // give a mean of 0.625, a variance of 0.109 and a standard error of 0.117, so an interval of
    // about 0.396 to 0.854.
    const double variance = (pairs.lost * mean * mean + pairs.split * (0.5 - mean) * (0.5 - mean) +
                             pairs.won * (1 - mean) * (1 - mean)) /
                            m;
    // The variance is zero when every pair has the same score, e.g. all pairs won; each won pair
    // then counts as two game wins and each split as one win and one loss.
    if (variance <= 0)
        return EstimateFromGames(wins, losses);
    const double error = std::sqrt(variance / m);
    ScoreEstimate estimate;
    estimate.score = mean;
    estimate.interval = {std::max(0.0, mean - Z95 * error), std::min(1.0, mean + Z95 * error)};
    estimate.los = NormalCdf((mean - 0.5) / error);
    return estimate;
}
