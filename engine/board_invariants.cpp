// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/board_invariants.h"

#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/board.h"
#include "engine/report.h"

namespace {

// Every message names its nodes this way, by lattice and coordinates, e.g. "major (3, 4)"; any
// type other than T_MAJOR is called minor.
std::string Describe(const Node *node) {
    std::ostringstream text;
    text << (node->type == T_MAJOR ? "major" : "minor") << " (" << node->x << ", " << node->y
         << ")";
    return text.str();
}

// Every node placed on the lattice.
std::vector<Node *> PlacedNodes(Board &board) {
    // The order ForEachPlacedNode gives is the order CheckPaths walks, so it decides which broken
    // invariant is reported first when several are.
    std::vector<Node *> nodes;
    board.ForEachPlacedNode([&nodes](Node &node) { nodes.push_back(&node); });
    return nodes;
}

// The nodes of owner that node links to: its own lattice's links for that owner, and the
// cross links.
std::vector<Node *> Linked(Node *node, int16_t owner) {
    std::vector<Node *> linked;
    // An O_HORZ owner reads horzLinks and any other owner reads vertLinks; the cross links are
    // read for both, and only entries held by owner are kept, so free and opposing nodes drop out.
    const SetOfNodes &same = owner == O_HORZ ? node->horzLinks : node->vertLinks;
    const SetOfNodes *const sets[] = {&same, &node->crossLinks};
    for (const SetOfNodes *links : sets)
        for (NodeEntry *e = links->head; e; e = e->next)
            if (e->node->owner == owner)
                linked.push_back(e->node);
    return linked;
}

// Entries of a set: no repeats, only nodes of this board, the count right, and for a sorted
// set the weights non-increasing; with freeOnly, free nodes only.
std::string CheckSet(const SetOfNodes *set, const std::set<const Node *> &placed, const char *name,
                     bool freeOnly) {
    // A null set passes, since DeltaFree or a side's candidate list may be absent.
    if (!set)
        return {};
    std::set<const Node *> seen;
    int count = 0;
    // count steps with e, so after the loop it is the number of entries actually walked, which the
    // stored count must equal.
    for (NodeEntry *e = set->head; e; e = e->next, ++count) {
        // This test comes before any Describe, so a node not on the board is never read for its
        // coordinates.
        if (!placed.count(e->node))
            return std::string(name) + " holds a node that is not on the board";
        if (!seen.insert(e->node).second)
            return std::string(name) + " holds " + Describe(e->node) + " twice";
        if (freeOnly && e->node->owner != O_NONE)
            return std::string(name) + " holds the claimed " + Describe(e->node);
        // In a sorted set each entry must weigh at least as much as the next: weights 9, 7, 7
        // pass, while 7, 9 fails at the 7.
        if (set->sorted && e->next && e->next->weight > e->weight)
            return std::string(name) + " is out of weight order at " + Describe(e->node);
    }
    if (count != set->count)
        return std::string(name) + " counts " + std::to_string(set->count) + " entries but holds " +
               std::to_string(count);
    return {};
}

// The path's cached attributes against a path of the same members weighed afresh with each
// player's personality.
std::string CheckPathWeight(Board &board, Path *path) {
    // Only exactly 1 counts as current; the cached figures are then compared below.
    if (path->weightValid != 1)
        return "a path's weight is not current";
    // searching and searchPersonality are overwritten for each personality so that
    // ComputePathWeight weighs with it; they are restored afterwards so the board is left as it
    // was.
    const int16_t savedSearching = board.searching;
    Personality *savedPersonality = board.searchPersonality;
    std::string broken;
    bool weightMatches = false;
    for (Personality *p : {&board.horzPersonality, &board.vertPersonality}) {
        // The fresh path is rebuilt from the same members in the same order for each personality,
        // so only the weighting differs between the two passes.
        Path fresh;
        for (NodeEntry *e = path->members.head; e; e = e->next)
            fresh.AddMember(e->node);
        board.searching = 1;
        board.searchPersonality = p;
        const int32_t weight = board.ComputePathWeight(&fresh);
        // The weight need match only one personality, but the spans, anchoring and winner flag
        // must match under both passes.
        weightMatches = weightMatches || weight == path->weight;
        if (fresh.winner != path->winner || fresh.anchored != path->anchored ||
            fresh.majorMin != path->majorMin || fresh.majorMax != path->majorMax ||
            fresh.majorSpan != path->majorSpan || fresh.minorMin != path->minorMin ||
            fresh.minorMax != path->minorMax || fresh.minorSpan != path->minorSpan)
            broken = "a path's spans or winner flag do not match its members";
    }
    board.searching = savedSearching;
    board.searchPersonality = savedPersonality;
    // A figure mismatch is reported in preference to a weight mismatch.
    if (broken.empty() && !weightMatches)
        broken = "a path's weight is neither player's weight of its members";
    return broken;
}

std::string CheckPaths(Board &board, const std::vector<Node *> &nodes) {
    std::set<Path *> paths;
    for (Node *node : nodes) {
        // A free node must have no path; a claimed node must be O_HORZ or O_VERT, have a path and
        // be listed among its members.
        if (node->owner == O_NONE) {
            if (node->path)
                return "the free " + Describe(node) + " has a path";
            continue;
        }
        if (node->owner != O_HORZ && node->owner != O_VERT)
            return Describe(node) + " has the owner " + std::to_string(node->owner);
        if (!node->path)
            return "the claimed " + Describe(node) + " has no path";
        bool member = false;
        for (NodeEntry *e = node->path->members.head; e && !member; e = e->next)
            member = e->node == node;
        if (!member)
            return Describe(node) + " is not a member of its path";
        // The set holds each path once however many members reach it, so the second pass checks
        // every path a single time.
        paths.insert(node->path);
    }
    for (Path *path : paths) {
        const Node *first = path->members.head ? path->members.head->node : nullptr;
        if (!first)
            return "a path has no members";
        // The first member's owner stands for the path; every member must share it and point back
        // to this path.
        const int16_t owner = first->owner;
        std::set<Node *> members;
        int count = 0;
        for (NodeEntry *e = path->members.head; e; e = e->next, ++count) {
            if (e->node->path != path || e->node->owner != owner)
                return Describe(e->node) + " is a member of a path it does not belong to";
            if (!members.insert(e->node).second)
                return Describe(e->node) + " is a member of its path twice";
        }
        if (count != path->members.count)
            return "a path's member count is wrong";
        // Connected by the linking rule, and nothing linked to it left outside.
        std::set<Node *> reached{path->members.head->node};
        std::vector<Node *> frontier{path->members.head->node};
        while (!frontier.empty()) {
            Node *node = frontier.back();
            frontier.pop_back();
            for (Node *next : Linked(node, owner)) {
                if (!members.count(next))
                    return Describe(node) + " and " + Describe(next) +
                           " are linked but in different paths";
                if (reached.insert(next).second)
                    frontier.push_back(next);
            }
        }
        if (reached.size() != members.size())
            return "the members of the path of " + Describe(first) + " are not connected";
        // Weights are checked last, once the path's structure is known to be sound.
        if (std::string broken = CheckPathWeight(board, path); !broken.empty())
            return broken + " (the path of " + Describe(first) + ")";
    }
    return {};
}

} // namespace

std::string CheckBoardInvariants(Board &board) {
    // The width is checked before any node is read.
    if (board.width < MIN_WIDTH || board.width > MAX_WIDTH)
        return "the width " + std::to_string(board.width) + " is out of range";
    const std::vector<Node *> nodes = PlacedNodes(board);
    const std::set<const Node *> placed(nodes.begin(), nodes.end());

    // Each claimed node counts once, so with no undos pending five claims mean moveCount 5.
    int claimed = 0;
    for (const Node *node : nodes)
        claimed += node->owner != O_NONE;
    if (claimed != board.moveCount)
        return "moveCount is " + std::to_string(board.moveCount) + " but " +
               std::to_string(claimed) + " nodes are claimed";

    if (std::string broken = CheckPaths(board, nodes); !broken.empty())
        return broken;

    // The side to move and what goes with it.
    const bool horz = board.turn == O_HORZ;
    const bool vert = board.turn == O_VERT;
    if (!horz && !vert && board.turn != O_NONE)
        return "the turn is " + std::to_string(board.turn);
    Personality *personality = horz   ? &board.horzPersonality
                               : vert ? &board.vertPersonality
                                      : nullptr;
    SetOfNodes *candidates = horz ? board.horzCandidates : vert ? board.vertCandidates : nullptr;
    if (board.personality != personality || board.candidates != candidates)
        return "the side to move does not have its own personality and candidate list";
    // Outside a search no work candidates or search personality may remain set.
    if (!board.searching && (board.workCandidates || board.searchPersonality))
        return "search state is left over outside a search";

    // Candidates may keep nodes claimed since they were weighed; DeltaFree holds free nodes.
    for (auto [set, name, freeOnly] : {std::tuple{board.DeltaFree, "DeltaFree", true},
                                       std::tuple{board.horzCandidates, "horzCandidates", false},
                                       std::tuple{board.vertCandidates, "vertCandidates", false}})
        if (std::string broken = CheckSet(set, placed, name, freeOnly); !broken.empty())
            return broken;
    return {};
}

void ReportBrokenInvariants(Board &board) {
    // The report always carries the name Board::CheckInvariants, whichever move or undo triggered
    // it.
    if (std::string broken = CheckBoardInvariants(board); !broken.empty())
        ReportMessage("Board::CheckInvariants", broken.c_str(), M_CRITICAL);
}
