// What a path's weight depends on: its member count and the extremes of its major and
// minor members' span coordinates. The node weighting adds up the cached figures of the
// paths a node would join instead of building the path that would result.
#pragma once
#include <cstdint>

struct Node;
struct Path;
struct Personality;

struct PathFigures {
    int16_t count = 0;
    bool hasMajor = false;
    bool hasMinor = false;
    int16_t majorMin = 0;
    int16_t majorMax = 0;
    int16_t minorMin = 0;
    int16_t minorMax = 0;

    // One more member, by its owner's span coordinate and its node type; a member owned by
    // nobody or of another node type is reported as the path weighting reports it.
    void AddMember(const Node &node);
    // Every member of a path whose cache is current, from that cache.
    void AddWeighedPath(const Path &path);
};

// The weight of a path with these figures and what goes with it, in wrapping arithmetic.
struct PathScore {
    int32_t weight = 0;
    int16_t anchored = 0;
    int16_t winner = 0;
    int16_t majorSpan = 0;
    int16_t minorSpan = 0;
};

PathScore ScorePath(const PathFigures &figures, const Personality &p, int16_t width);
