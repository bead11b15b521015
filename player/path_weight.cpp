// A path's weight for the computer player, with its span attributes and the winner flag
// on which the engine's win detection rests. Cached in the path until its members change.
#include "engine/board.h"
#include "engine/report.h"
#include "engine/wrap_arith.h"
#include "player/path_figures.h"

namespace {

// 1 + 2 + ... + n, exact for every count a path can have.
int32_t Triangle(int32_t n) { return n * (n + 1) / 2; }

} // namespace

// A weighed path's span is 0 exactly when it has no member of that type.
PathFigures CachedFigures(const Path &path) {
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

void PathFigures::AddMember(const Node &node) {
    ++count;
    int32_t c = 0;
    if (node.owner == O_HORZ)
        c = node.x;
    else if (node.owner == O_VERT)
        c = node.y;
    else
        ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
    if (node.type == T_MAJOR) {
        majorLow = std::min(majorLow, c);
        majorHigh = std::max(majorHigh, c);
    } else if (node.type == T_MINOR) {
        minorLow = std::min(minorLow, c);
        minorHigh = std::max(minorHigh, c);
    } else {
        ReportMessage("Board::ComputePathWeight()", "Invalid Node Type", M_ERROR);
    }
}

// Member terms: m x PathMemberCount plus the running steps PathMemberCount, 2 x it, ...,
// m x it; each span term likewise 1, 2, ... times its factor. All sums wrap modulo 2^32,
// so the closed forms equal the step-by-step sums.
PathScore ScorePath(const PathFigures &f, const Personality &p, int16_t width, const Path *kept) {
    PathScore s;
    // The extremes and span of one node type; without members of it the kept extremes stay.
    auto extremes = [](int32_t low, int32_t high, int16_t keptMin, int16_t keptMax, int16_t &min,
                       int16_t &max, int16_t &span) {
        const bool has = low <= high;
        min = has ? static_cast<int16_t>(low) : keptMin;
        max = has ? static_cast<int16_t>(high) : keptMax;
        span = has ? static_cast<int16_t>(high - low + 1) : 0;
    };
    extremes(f.majorLow, f.majorHigh, kept ? kept->majorMin : 0, kept ? kept->majorMax : 0,
             s.majorMin, s.majorMax, s.majorSpan);
    extremes(f.minorLow, f.minorHigh, kept ? kept->minorMin : 0, kept ? kept->minorMax : 0,
             s.minorMin, s.minorMax, s.minorSpan);
    const int16_t m = static_cast<int16_t>(f.count);
    s.weight = wrapMul(m, p.PathMemberCount);
    s.weight = wrapAdd(s.weight, wrapMul(Triangle(m), p.PathMemberCount));
    s.weight = wrapAdd(s.weight, wrapMul(Triangle(s.majorSpan), p.PathMajorSpan));
    s.weight = wrapAdd(s.weight, wrapMul(Triangle(s.minorSpan), p.PathMinorSpan));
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

PathScore Board::ResultingPathScore(Node *node, Path *first, Path *second) {
    const Personality *p = searching ? searchPersonality : personality;
    if (!p) // nobody is to move
        ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
    PathFigures figures;
    for (Path *joined : {second, first})
        if (joined)
            figures.Merge(CachedFigures(*joined));
    figures.AddMember(*node);
    return ScorePath(figures, *p, width, nullptr);
}

int32_t Board::ComputePathWeight(Path *path) {
    if (path->weightValid == 1)
        return path->weight;
    return WeighPath(path, nullptr);
}

// Weighs a path whose cache is not current. Figures known from the paths it was formed of
// stand for the walk over its members.
int32_t Board::WeighPath(Path *path, const PathFigures *known) {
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

    PathFigures f;
    if (known) {
        f = *known;
    } else {
        for (NodeEntry *e = path->members.head; e; e = e->next)
            f.AddMember(*e->node);
    }

    const PathScore s = ScorePath(f, *p, width, path);
    path->majorMin = s.majorMin;
    path->majorMax = s.majorMax;
    path->minorMin = s.minorMin;
    path->minorMax = s.minorMax;
    path->majorSpan = s.majorSpan;
    path->minorSpan = s.minorSpan;
    path->anchored = s.anchored;
    path->winner = s.winner;
    path->weight = s.weight;
    path->weightValid = 1;
    return path->weight;
}
