// A path's weight for the computer player, with its span attributes and the winner flag
// on which the engine's win detection rests. Cached in the path until its members change.
#include "engine/board.h"
#include "engine/report.h"
#include "engine/wrap_arith.h"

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

    // Member terms and the extremes of the span coordinates.
    int32_t s = 0;
    bool hasMajor = false;
    bool hasMinor = false;
    for (NodeEntry *e = path->members.head; e; e = e->next) {
        const Node *member = e->node;
        s = wrapAdd(s, p->PathMemberCount);
        path->weight = wrapAdd(path->weight, s);
        int16_t c = 0;
        if (member->owner == O_HORZ)
            c = member->x;
        else if (member->owner == O_VERT)
            c = member->y;
        else
            ReportMessage("Board::ComputePathWeight()", "Whose Turn is it???", M_CRITICAL);
        if (member->type == T_MAJOR) {
            if (!hasMajor || c < path->majorMin)
                path->majorMin = c;
            if (!hasMajor || c > path->majorMax)
                path->majorMax = c;
            hasMajor = true;
        } else if (member->type == T_MINOR) {
            if (!hasMinor || c < path->minorMin)
                path->minorMin = c;
            if (!hasMinor || c > path->minorMax)
                path->minorMax = c;
            hasMinor = true;
        } else {
            ReportMessage("Board::ComputePathWeight()", "Invalid Node Type", M_ERROR);
        }
    }
    path->majorSpan = hasMajor ? static_cast<int16_t>(path->majorMax - path->majorMin + 1) : 0;
    path->minorSpan = hasMinor ? static_cast<int16_t>(path->minorMax - path->minorMin + 1) : 0;

    // Triangular span terms.
    s = 0;
    for (int16_t i = 0; i < path->majorSpan; ++i) {
        s = wrapAdd(s, p->PathMajorSpan);
        path->weight = wrapAdd(path->weight, s);
    }
    s = 0;
    for (int16_t i = 0; i < path->minorSpan; ++i) {
        s = wrapAdd(s, p->PathMinorSpan);
        path->weight = wrapAdd(path->weight, s);
    }

    if (path->majorMin == width - 1 || path->majorMax == 0) {
        path->anchored = 1;
        path->weight = wrapAdd(path->weight, p->PathIsAnchored);
    }
    if (path->majorSpan >= width) {
        path->winner = 1;
        path->weight = wrapAdd(path->weight, p->PathIsWinner);
    }
    path->weightValid = 1;
    return path->weight;
}
