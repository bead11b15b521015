// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning file of zarvik-tune (TOML): the base personality, the factors to tune with their
// bounds and start steps, the widths, games and iterations, the start positions, the seed and
// the objective. Reading it checks every value and names the line of the first bad one; files
// it names are only resolved here (against the tuning file's folder), not opened.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "spsa.h"

struct TunedFactor {
    std::string key; // as in a ".per" file, "GamePredictability%" with its percent sign
    int index = 0;   // place in PersonalityFactors
    SpsaBounds bounds;
    int line = 0; // where the tuning file names it
};

enum class TuneObjective {
    SelfPlay, // the two perturbed personalities play each other
    Gauntlet, // each of them plays the same games against every personality of the pool
};

struct TuningFile {
    std::string file;     // as given
    std::string checksum; // of its bytes
    std::string base;     // the base ".per"
    std::string name;     // the tuned personality's name; empty: the base's with "tuned"
    std::vector<TunedFactor> factors; // in the order of the personality's fields
    std::vector<int16_t> widths;
    int pairs = 0; // colour-swapped pairs of games per width (and pool member) per iteration
    int iterations = 0;
    uint64_t seed = 1;
    int32_t timeLimit = 0;
    TuneObjective objective = TuneObjective::SelfPlay;
    std::vector<std::string> pool;
    std::map<int16_t, std::string> openingsFiles; // start positions by width
    int randomOpenings = 0;                       // or starts of this many random moves
    SpsaGains gains;

    std::vector<SpsaBounds> Bounds() const;
    // Games of one iteration over every width (and pool member).
    int GamesPerIteration() const;
};

constexpr std::size_t MAX_TUNING_FILE_BYTES = 1 << 20;

// Reads the text of a tuning file; folder is where relative file names start. False, with
// "line L: reason" (or the missing key) in error, for anything it cannot use.
bool ParseTuningText(const std::string &text, const std::string &folder, TuningFile &tuning,
                     std::string &error);
// Reads the file; messages name it.
bool ReadTuningFile(const std::string &file, TuningFile &tuning, std::string &error);
