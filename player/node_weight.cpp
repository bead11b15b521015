// SPDX-License-Identifier: GPL-3.0-or-later
// The weight of one free node for the side to move: what taking it would add to that
// side's paths, part of what it would add to the opponent's, a random term and a bonus by
// node type. Notes on the way whether the node would complete a win for either side.
#include <bit>
#include <new>

#include "engine/board.h"
#include "engine/path_score.h"
#include "engine/wrap_arith.h"
#include "player/finish_node_weight.h"

int32_t Board::ComputeNodeWeight(Node *node) {
    return FinishNodeWeight(node, NodeGain(node));
}

// One side's first and second path, as LinkedPaths finds them for that side: the first
// path, then another one (at most two distinct paths meet at a node).
inline void Board::LinkedPathsOf(Node *node, int16_t side, Path *&first, Path *&second) {
    first = nullptr;
    second = nullptr;
    const LinkTable::Scan *scan = links.ScanOf(node);
    if (!scan)
        return; // an unplaced node links to nothing
    for (unsigned bits = links.OwnedLinks(node, *scan, side) & scan->walkBits[side]; bits;
         bits &= bits - 1) {
        Path *p = links.NodeOf(scan->index[std::countr_zero(bits)])->path;
        if (!first) {
            first = p;
        } else if (p && p != first) {
            second = p;
            return;
        }
    }
}

inline void Board::LinkedPathsOfBothSides(Node *node, Path *first[3], Path *second[3]) {
    for (int16_t side : {O_VERT, O_HORZ})
        LinkedPathsOf(node, side, first[side], second[side]);
}

// The path that taking the node would form is scored from the figures of the node and of
// the up to two paths it joins, without being built.
inline int32_t Board::SideGain(const Node &node, int16_t side, Path *first, Path *second,
                               const Personality *sideP, const Personality &p, int16_t &winner) {
    auto weight = [&](Path *path) {
        return path->weightValid == 1 ? path->weight : WeighPath(path, nullptr, sideP);
    };
    const int32_t w1 = first ? weight(first) : 0;
    const int32_t w2 = second ? weight(second) : 0;
    if (!sideP)
        ReportMemberWithoutSide();
    PathFigures figures = MemberFigures(node, side);
    for (Path *joined : {first, second})
        if (joined)
            figures.Merge(CachedFigures(*joined));
    const PathScore resulting = ScorePath(figures, *sideP, width, nullptr);

    // What the linked paths weigh already, plus the price of uniting two of them.
    int32_t absorbed = w1;
    if (second) {
        absorbed = wrapAdd(absorbed, w2);
        absorbed = wrapAdd(absorbed, p.BoardPathCount);
    }
    winner = resulting.winner;
    return wrapSub(resulting.weight, absorbed);
}

// Outside a search (a direct request) the personality of the side to move applies, and each
// side's paths are weighed with that side's own.
int32_t Board::NodeGain(Node *node) {
    const Personality *p = searchPersonality ? searchPersonality : personality;

    opponentWins = 0;
    moveWins = 0;
    if (turn != O_VERT && turn != O_HORZ) {
        // Nobody is to move: there is no side to weigh the node for.
        SwapTurns();
        ReportMemberWithoutSide();
        return 0;
    }
    const int16_t mover = turn;
    const int16_t opponent = mover == O_VERT ? O_HORZ : O_VERT;
    Path *first[3];
    Path *second[3];
    int32_t theirs;
    SideShares::Share *share =
        links.ScanOf(node) ? sideShares.At(opponent, NodeIndex(node)) : nullptr;
    if (share && sideShares.Current(*share, opponent)) {
        theirs = share->gain;
        opponentWins = share->winner;
        LinkedPathsOf(node, mover, first[mover], second[mover]);
    } else {
        LinkedPathsOfBothSides(node, first, second);
        const Personality *opponentWeighing = searching            ? searchPersonality
                                              : opponent == O_VERT ? &vertPersonality
                                                                   : &horzPersonality;
        theirs = SideGain(*node, opponent, first[opponent], second[opponent], opponentWeighing, *p,
                          opponentWins);
        if (share)
            sideShares.Keep(*share, opponent, theirs, opponentWins);
    }
    const int32_t own =
        SideGain(*node, mover, first[mover], second[mover], WeighingPersonality(), *p, moveWins);
    return wrapAdd(own, applyPercent(theirs, p->GamePredictability));
}
