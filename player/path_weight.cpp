// SPDX-License-Identifier: GPL-3.0-or-later
// A path's weight for the computer player, with its span attributes and the winner flag
// on which the engine's win detection rests. Cached in the path until its members change.
#include "engine/board.h"
#include "engine/path_score.h"
#include "engine/report.h"

int32_t Board::ComputePathWeight(Path *path) {
    if (path->weightValid == 1)
        return path->weight;
    return WeighPath(path, nullptr, WeighingPersonality());
}

// Weighs a path whose cache is not current. Figures known from the paths it was formed of
// stand for the walk over its members.
int32_t Board::WeighPath(Path *path, const PathFigures *known, const Personality *p) {
    if (!p) // nobody is to move: no member of a new path can have an owner
        ReportMemberWithoutSide();

    if (path->members.head)
        sideShares.PathsChanged(path->members.head->node->owner);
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
            f.Merge(MemberFigures(*e->node, e->node->owner));
    }

    static_cast<PathScore &>(*path) = ScorePath(f, *p, width, path);
    return path->weight;
}

bool Board::PathWeightsFollowFigures(const Personality &p) {
    bool follow = true;
    ForEachPlacedNode([&](Node &node) {
        const Path *path = node.path;
        if (!path || path->members.head->node != &node)
            return; // each path once, at its first member
        if (path->weightValid != 1 ||
            path->weight != ScorePath(CachedFigures(*path), p, width, path).weight)
            follow = false;
    });
    return follow;
}
