// SPDX-License-Identifier: GPL-3.0-or-later
// The text zarvik-match adds after its summary: statistics of a match (two personalities,
// called A and B) or the crosstable of a tournament, the state of the SPRT, the computer's
// time per move, and the progress line shown while games run.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "match_options.h"
#include "match_tally.h"
#include "sprt.h"

// How the report calls participant i: A and B in a match, 1, 2, ... in a tournament.
std::string ParticipantLabel(int index, int participants);

void WriteStatistics(const std::vector<std::string> &names, const MatchTally &tally,
                     std::ostream &out);

struct SprtStatus {
    double llr = 0;
    Interval bounds;
    SprtVerdict verdict = SprtVerdict::Continue;
    bool pairs = false; // the pair model was used (all games paired)
};

// The test for A against B: the pair model when every game was alternated.
SprtStatus EvaluateSprt(const SprtSettings &sprt, const MatchTally &tally);
void WriteSprt(const SprtSettings &sprt, const MatchTally &tally, std::ostream &out);

void WriteMoveTimes(const std::vector<std::string> &names, const MatchTally &tally,
                    std::ostream &out);

// One line without its line end: games done of the total, the score and Elo of A so far (in
// a match), the log-likelihood ratio and its bounds under an SPRT, and the time left,
// estimated from the time so far.
std::string ProgressLine(int done, int total, const MatchTally &tally, double secondsSoFar,
                         const SprtSettings *sprt = nullptr);
