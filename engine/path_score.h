// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and scoring path figures (engine/path_figures.h). Inline: the node weighting
// scores two would-be paths for every free node it weighs, and every move scores the path it
// forms.
#pragma once
#include "engine/node.h"
#include "engine/path.h"
#include "engine/wrap_arith.h"
#include "player/personality.h"

// The reports of a member that cannot be placed in the figures: owned by nobody, or of
// another node type.
void ReportMemberWithoutSide();
void ReportMemberOfNoType();

// The figures of one node as a member of the given side's path: its span coordinate is x
// for Horizontal and y for Vertical.
inline PathFigures MemberFigures(const Node &node, int16_t side) {
    // One unsigned comparison each, so that the usual outcome is one predictable branch.
    static_assert(O_HORZ == O_VERT + 1 && T_MINOR == T_MAJOR + 1, "checked as ranges");
    if (static_cast<uint16_t>(side - O_VERT) > 1u)
        ReportMemberWithoutSide();
    if (static_cast<uint16_t>(node.type - T_MAJOR) > 1u)
        ReportMemberOfNoType();
    const int32_t c = side == O_HORZ ? node.x : side == O_VERT ? node.y : 0;
    // Chosen by index: major or minor is as good as random for the nodes weighed one after
    // another, and a branch on it would often be mispredicted.
    const int32_t low[2] = {INT32_MAX, c};
    const int32_t high[2] = {INT32_MIN, c};
    const int major = node.type == T_MAJOR;
    const int minor = node.type == T_MINOR;
    PathFigures f;
    f.count = 1;
    f.majorLow = low[major];
    f.majorHigh = high[major];
    f.minorLow = low[minor];
    f.minorHigh = high[minor];
    return f;
}

// The figures of a path whose cache is current, from that cache. A weighed path's span is 0
// exactly when it has no member of that type.
inline PathFigures CachedFigures(const Path &path) {
    PathFigures f;
    f.count = path.members.count;
    if (path.majorSpan > 0) {
        f.majorLow = path.majorMin;
        f.majorHigh = path.majorMax;
    }
    if (path.minorSpan > 0) {
        f.minorLow = path.minorMin;
        f.minorHigh = path.minorMax;
    }
    return f;
}

// Member terms: m x PathMemberCount plus the running steps PathMemberCount, 2 x it, ...,
// m x it; each span term likewise 1, 2, ... times its factor. All sums wrap modulo 2^32,
// so the closed forms equal the step-by-step sums. kept: the path whose extremes stay where
// the figures have no member of a type, or none for a new path.
inline PathScore ScorePath(const PathFigures &f, const Personality &p, int16_t width,
                           const Path *kept) {
    // 1 + 2 + ... + n, exact for every count a path can have.
    auto triangle = [](int32_t n) { return n * (n + 1) / 2; };
    // The extremes and span of one node type; without members of it the kept extremes stay.
    auto extremes = [](int32_t low, int32_t high, int16_t keptMin, int16_t keptMax, int16_t &min,
                       int16_t &max, int16_t &span) {
        const bool has = low <= high;
        min = has ? static_cast<int16_t>(low) : keptMin;
        max = has ? static_cast<int16_t>(high) : keptMax;
        span = has ? static_cast<int16_t>(high - low + 1) : 0;
    };
    PathScore s;
    s.weightValid = 1;
    extremes(f.majorLow, f.majorHigh, kept ? kept->majorMin : 0, kept ? kept->majorMax : 0,
             s.majorMin, s.majorMax, s.majorSpan);
    extremes(f.minorLow, f.minorHigh, kept ? kept->minorMin : 0, kept ? kept->minorMax : 0,
             s.minorMin, s.minorMax, s.minorSpan);
    const int16_t m = static_cast<int16_t>(f.count);
    s.weight = wrapMul(m, p.PathMemberCount);
    s.weight = wrapAdd(s.weight, wrapMul(triangle(m), p.PathMemberCount));
    s.weight = wrapAdd(s.weight, wrapMul(triangle(s.majorSpan), p.PathMajorSpan));
    s.weight = wrapAdd(s.weight, wrapMul(triangle(s.minorSpan), p.PathMinorSpan));
    if (s.majorMin == width - 1 || s.majorMax == 0) {
        s.anchored = 1;
        s.weight = wrapAdd(s.weight, p.PathIsAnchored);
    }
    if (s.majorSpan >= width) {
        s.winner = 1;
        s.weight = wrapAdd(s.weight, p.PathIsWinner);
    }
    return s;
}
