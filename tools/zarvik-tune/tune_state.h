// SPDX-License-Identifier: GPL-3.0-or-later
// The state of a tuning run, written whole after every iteration so that a run that was
// stopped or killed continues with --resume exactly where it stood: which tuning file and base
// it belongs to, when it started, the iterations done and every tuned factor as a real number.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tuning_file.h"

struct TuneState {
    std::string tuningChecksum; // of the tuning file's bytes
    std::string baseChecksum;   // of the base ".per" file's bytes
    std::string started;        // "YYYYMMDD-HHMM" (UTC) of the run's first start
    int iteration = 0;          // iterations done
    int64_t games = 0;          // games played in them
    std::vector<std::pair<std::string, double>> theta; // factor key and value, field order
};

// The state as one JSON object, with its line end.
std::string StateText(const TuneState &state);

// Reads a text written by StateText. False, with the reason, for anything else.
bool ParseStateText(const std::string &text, TuneState &state, std::string &error);

// Whether a state read back belongs to this tuning: same tuning file and base, the same
// factors, every value within its bounds, no more iterations than the file asks for.
bool StateFitsTuning(const TuneState &state, const TuningFile &tuning,
                     const std::string &baseChecksum, std::string &error);
