// SPDX-License-Identifier: GPL-3.0-or-later
// The look-ahead's moves at its last level. Nothing is claimed after such a move before it is
// taken back, and only the weights of the free nodes next to the path it forms are read in
// between, so that path need not be built: the joined paths keep their members, which point
// to a stand-in carrying the would-be path's figures and weight. Taking the move back leaves
// the joined paths' members as they were, each path re-ordered as re-claiming it orders it.
//
// The stand-in's contract: its member count is the would-be path's, but it lists no member.
// Readers at the last level may use its figures, weight and winner, never its member list.
// In builds that check the board's invariants its list holds one entry without a node while
// it stands, so that anything walking it fails at once, where it walks.
#include "engine/board.h"
#include "engine/board_invariants.h"
#include "engine/path_score.h"
#include "engine/report.h"

#ifdef ZARVIK_CHECK_INVARIANTS
namespace {
// Never written: the entry a walk of a standing stand-in's members comes to.
NodeEntry standInTripwire{nullptr, NO_WEIGHT, nullptr};
} // namespace
#endif

Board::StandIn Board::StandInMove(Node *node, std::vector<Node *> &children) {
    children.clear();
    if (!MovableNode(node))
        return StandIn::failed;
    Path *first = nullptr;
    Path *second = nullptr;
    LinkedPaths(node, first, second);
    for (const Path *joined : {first, second})
        if (joined && joined->weightValid != 1)
            return StandIn::notApplicable;

    // As ClaimNode claims it for a look-ahead.
    sideShares.PathsChanged(turn);
    links.OwnerChanged(node, node->owner, turn);
    node->owner = turn;
    Path &standIn = standInPath;
    standIn.majorMin = standIn.majorMax = standIn.minorMin = standIn.minorMax = 0;
    standIn.members.count = 1;
    PathFigures figures = MemberFigures(*node, node->owner);
    node->path = &standIn;
    gathering.Start();
    gathering.Gather(node, links);
    for (Path *joined : {first, second})
        if (joined) {
            figures.Merge(CachedFigures(*joined));
            standIn.members.count =
                static_cast<int16_t>(standIn.members.count + joined->members.count);
            for (NodeEntry *e = joined->members.head; e; e = e->next) {
                e->node->path = &standIn;
                gathering.Gather(e->node, links);
            }
        }
    children.assign(gathering.begin(), gathering.end());
    WeighPath(&standIn, &figures, WeighingPersonality());
#ifdef ZARVIK_CHECK_INVARIANTS
    standIn.members.head = &standInTripwire;
#endif
    standInJoined[0] = first;
    standInJoined[1] = second;
    ++moveCount;
    return StandIn::claimed;
}

void Board::TakeBackStandIn(Node *node) {
    // As UndoMove takes a look-ahead move back.
#ifdef ZARVIK_CHECK_INVARIANTS
    // A walk through First and Next leaves the cursor on the entry; one through the entries
    // themselves has failed already.
    if (standInPath.members.cursor || standInPath.members.head != &standInTripwire)
        ReportMessage("Board::CheckInvariants", "A stand-in path's members were walked",
                      M_CRITICAL);
    standInPath.members.head = nullptr;
#endif
    sideShares.PathsChanged(turn);
    links.OwnerChanged(node, node->owner, O_NONE);
    node->owner = O_NONE;
    node->path = nullptr;
    replaying = 1;
    for (Path *joined : standInJoined)
        if (joined)
            ReformInPlace(joined);
    replaying = 0;
    standInJoined[0] = standInJoined[1] = nullptr;
    standInPath.members.count = 0;
    --moveCount;
#ifdef ZARVIK_CHECK_INVARIANTS
    // Checked once taken back: while it stands, the paths are deliberately not the board's.
    if (!loading)
        ReportBrokenInvariants(*this);
#endif
}
