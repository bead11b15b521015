// SPDX-License-Identifier: GPL-3.0-or-later
// Sequential probability ratio test for a game without draws: the log-likelihood ratio of
// "the Elo difference is elo1" against "it is elo0", from single games (each a Bernoulli
// trial) or, for colour-swapped pairs, from pair outcomes 0, 1/2 and 1 whose distribution
// is fitted by maximum likelihood under each hypothesis (a generalised SPRT).
#pragma once
#include "match_options.h"
#include "match_stats.h"

enum class SprtVerdict { Continue, AcceptH0, AcceptH1 };

// ln(beta / (1 - alpha)) and ln((1 - beta) / alpha).
Interval SprtBounds(double alpha, double beta);

double BernoulliLlr(int wins, int losses, double elo0, double elo1);
double PairLlr(const PairCounts &pairs, double elo0, double elo1);

SprtVerdict SprtDecide(double llr, const Interval &bounds);
