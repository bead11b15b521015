// A path's weight for the computer player, with its span attributes and the winner flag
// on which the engine's win detection rests. Cached in the path until its members change.
#include "engine/board.h"
#include "engine/report.h"
#include "engine/wrap_arith.h"
#include "player/path_figures.h"

namespace {

// 1 + 2 + ... + n, exact for every count a path can have.
int32_t Triangle(int32_t n) { return n * (n + 1) / 2; }

void Widen(bool &has, int16_t &low, int16_t &high, int16_t c) {
    if (!has || c < low)
        low = c;
    if (!has || c > high)
        high = c;
    has = true;
}

} // namespace

void PathFigures::AddMember(const Node &node) {
    ++count;
    int16_t c = 0;
    if (node.owner == O_HORZ)
        c = node.x;
    else if (node.owner == O_VERT)
        c = node.y;
    else
        ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
    if (node.type == T_MAJOR)
        Widen(hasMajor, majorMin, majorMax, c);
    else if (node.type == T_MINOR)
        Widen(hasMinor, minorMin, minorMax, c);
    else
        ReportMessage("Board::ComputePathWeight()", "Invalid Node Type", M_ERROR);
}

void PathFigures::AddWeighedPath(const Path &path) {
    count = static_cast<int16_t>(count + path.members.count);
    if (path.majorSpan > 0) {
        Widen(hasMajor, majorMin, majorMax, path.majorMin);
        Widen(hasMajor, majorMin, majorMax, path.majorMax);
    }
    if (path.minorSpan > 0) {
        Widen(hasMinor, minorMin, minorMax, path.minorMin);
        Widen(hasMinor, minorMin, minorMax, path.minorMax);
    }
}

// Member terms: m x PathMemberCount plus the running steps PathMemberCount, 2 x it, ...,
// m x it; each span term likewise 1, 2, ... times its factor. All sums wrap modulo 2^32,
// so the closed forms equal the step-by-step sums.
PathScore ScorePath(const PathFigures &f, const Personality &p, int16_t width) {
    PathScore s;
    s.majorSpan = f.hasMajor ? static_cast<int16_t>(f.majorMax - f.majorMin + 1) : 0;
    s.minorSpan = f.hasMinor ? static_cast<int16_t>(f.minorMax - f.minorMin + 1) : 0;
    s.weight = wrapMul(f.count, p.PathMemberCount);
    s.weight = wrapAdd(s.weight, wrapMul(Triangle(f.count), p.PathMemberCount));
    s.weight = wrapAdd(s.weight, wrapMul(Triangle(s.majorSpan), p.PathMajorSpan));
    s.weight = wrapAdd(s.weight, wrapMul(Triangle(s.minorSpan), p.PathMinorSpan));
    if (f.majorMin == width - 1 || f.majorMax == 0) {
        s.anchored = 1;
        s.weight = wrapAdd(s.weight, p.PathIsAnchored);
    }
    if (s.majorSpan >= width) {
        s.winner = 1;
        s.weight = wrapAdd(s.weight, p.PathIsWinner);
    }
    return s;
}

int32_t Board::ComputePathWeight(Path *path) {
    if (path->weightValid == 1)
        return path->weight;

    const Personality *p = searching ? searchPersonality : personality;
    if (!p) // nobody is to move: no member of a new path can have an owner
        ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);

    path->anchored = 0;
    path->winner = 0;
    const int16_t m = path->members.count;
    path->weight = wrapMul(m, p->PathMemberCount);
    if (m <= 0) {
        ReportMessage("Board::ComputeWeight", "Path Has No Members!", M_WARNING);
        return 0;
    }

    // Extremes a path without major (or minor) members keeps from before.
    PathFigures f;
    f.majorMin = path->majorMin;
    f.majorMax = path->majorMax;
    f.minorMin = path->minorMin;
    f.minorMax = path->minorMax;
    for (NodeEntry *e = path->members.head; e; e = e->next)
        f.AddMember(*e->node);

    const PathScore s = ScorePath(f, *p, width);
    path->majorMin = f.majorMin;
    path->majorMax = f.majorMax;
    path->minorMin = f.minorMin;
    path->minorMax = f.minorMax;
    path->majorSpan = s.majorSpan;
    path->minorSpan = s.minorSpan;
    path->anchored = s.anchored;
    path->winner = s.winner;
    path->weight = s.weight;
    path->weightValid = 1;
    return path->weight;
}
