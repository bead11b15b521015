// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures at the end of a tuning run, drawn by gnuplot from the iteration lines: each
// tuned factor's path over the iterations, and the score with its running mean.
#pragma once
#include <string>
#include <vector>

// One iteration line's figures the plots use.
struct PlotRow {
    int iteration = 0;
    double score = 0;
    std::vector<double> theta; // after the iteration's step, in the tuned factors' order
};

// Writes DIR/plot.dat and DIR/plot.gp, then runs gnuplot there, which writes
// DIR/factors.svg and DIR/score.svg. False, with a message, when gnuplot is missing or
// failed; the data and script are then still there to draw later.
bool DrawTunePlots(const std::string &dir, const std::vector<std::string> &factors,
                   const std::vector<PlotRow> &rows, const std::string &title,
                   std::string &message);
