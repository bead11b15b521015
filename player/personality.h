// SPDX-License-Identifier: GPL-3.0-or-later
// A computer player's personality: a name and fourteen signed 32-bit factors that weight
// nodes and paths and bound the look-ahead search. Plain value record; ".per" text files.
#pragma once
#include <cstdint>
#include <istream>
#include <ostream>

struct Personality {
    static constexpr int NAME_LENGTH = 80;

    char Name[NAME_LENGTH + 1];
    int32_t NodeMajor;
    int32_t NodeMinor;
    int32_t NodeRandom;
    int32_t PathMajorSpan;
    int32_t PathMinorSpan;
    int32_t PathIsAnchored;
    int32_t PathIsWinner;
    int32_t PathMemberCount;
    int32_t BoardPathCount;
    int32_t GamePredictability;
    int32_t GameTreeMaxBreadth;
    int32_t GameTreeMaxDepth;
    int32_t GameTreeValueFade;
    int32_t GameTreeBreadthTrim;

    // "Mr._Uno_Everything" with every factor 1.
    Personality();

    // Copies a name into Name, cut to NAME_LENGTH characters.
    void SetName(const char *name);
};

// The fourteen factors in field order with their file keys; the file, the editor and the
// match tool all walk this table.
struct PersonalityFactor {
    const char *key;
    int32_t Personality::*field;
};
constexpr int PERSONALITY_FACTORS = 14;
extern const PersonalityFactor PersonalityFactors[PERSONALITY_FACTORS];

std::ostream &WritePersonality(std::ostream &stream, const Personality &personality);
std::istream &ReadPersonality(std::istream &stream, Personality &personality);
// The same, counting the factors it read; a file in which none is found is not a personality
// file, and the program's file commands say so in these words.
std::istream &ReadPersonality(std::istream &stream, Personality &personality, int &factorsRead);
constexpr const char *NOT_A_PERSONALITY_FILE = "Not a Personality File";
