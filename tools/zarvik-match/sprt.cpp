// SPDX-License-Identifier: GPL-3.0-or-later
#include "sprt.h"

#include <algorithm>
#include <cmath>

namespace {

// n ln q, 0 when nothing was seen (even where q is 0).
double Term(int count, double q) {
    return count == 0 ? 0 : count * std::log(q);
}

// Largest log-likelihood of the pair counts over all distributions of pair scores 0, 1/2, 1
// whose mean is s. With t the share of split pairs, the others are 1 - s - t/2 and s - t/2,
// t from 0 to min(2s, 2 - 2s); the log-likelihood is concave in t, so the maximum is where
// its slope changes sign, found by bisection.
double BestPairLogLikelihood(const PairCounts &pairs, double s) {
    auto lost = [&](double t) { return 1 - s - t / 2; };
    auto won = [&](double t) { return s - t / 2; };
    double t = 0;
    if (pairs.split > 0) {
        double low = 0, high = std::min(2 * s, 2 - 2 * s);
        for (int i = 0; i < 200; ++i) {
            const double mid = (low + high) / 2;
            const double slope =
                pairs.split / mid - pairs.lost / (2 * lost(mid)) - pairs.won / (2 * won(mid));
            (slope > 0 ? low : high) = mid;
        }
        t = (low + high) / 2;
    }
    return Term(pairs.lost, lost(t)) + Term(pairs.split, t) + Term(pairs.won, won(t));
}

// The score of an Elo difference, kept off 0 and 1 so that every logarithm of the test is
// finite for any finite difference; within the +-1000 that --sprt takes it changes nothing.
double Score(double elo) {
    return std::clamp(EloToScore(elo), 1e-9, 1 - 1e-9);
}

} // namespace

Interval SprtBounds(double alpha, double beta) {
    return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}

double BernoulliLlr(int wins, int losses, double elo0, double elo1) {
    const double p0 = Score(elo0), p1 = Score(elo1);
    return Term(wins, p1 / p0) + Term(losses, (1 - p1) / (1 - p0));
}

double PairLlr(const PairCounts &pairs, double elo0, double elo1) {
    return BestPairLogLikelihood(pairs, Score(elo1)) - BestPairLogLikelihood(pairs, Score(elo0));
}

SprtVerdict SprtDecide(double llr, const Interval &bounds) {
    if (llr >= bounds.high)
        return SprtVerdict::AcceptH1;
    if (llr <= bounds.low)
        return SprtVerdict::AcceptH0;
    return SprtVerdict::Continue;
}
