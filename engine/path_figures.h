// SPDX-License-Identifier: GPL-3.0-or-later
// What a path's weight depends on, and what weighing it gives. The figures are its member
// count and the extremes of its major and minor members' span coordinates: the node
// weighting adds up the cached figures of the paths a node would join instead of building
// the path that would result, and the moves merge them instead of walking the members. The
// score is what a path caches; Path is built on it, so a path and a would-be path's score are
// one definition. The functions that fill and score figures are in engine/path_score.h.
#pragma once
#include <algorithm>
#include <cstdint>

struct PathFigures {
    int32_t count = 0;
    // Least and greatest span coordinate; the least above the greatest while there is no
    // member of that type.
    int32_t majorLow = INT32_MAX;
    int32_t majorHigh = INT32_MIN;
    int32_t minorLow = INT32_MAX;
    int32_t minorHigh = INT32_MIN;

    // Every member of another group of members.
    void Merge(const PathFigures &other) {
        count += other.count;
        majorLow = std::min(majorLow, other.majorLow);
        majorHigh = std::max(majorHigh, other.majorHigh);
        minorLow = std::min(minorLow, other.minorLow);
        minorHigh = std::max(minorHigh, other.minorHigh);
    }
};

// A path's weight and span attributes, in wrapping arithmetic, and whether they are current
// for its members. A path without major (or minor) members keeps the extremes it had (0 for
// a new path).
struct PathScore {
    int32_t weight = 0;
    int16_t weightValid = 0;
    int16_t anchored = 0;
    int16_t winner = 0;
    int16_t majorMin = 0;
    int16_t majorMax = 0;
    int16_t majorSpan = 0;
    int16_t minorMin = 0;
    int16_t minorMax = 0;
    int16_t minorSpan = 0;
};
