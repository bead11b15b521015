// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_tally.h"

#include <algorithm>

// One zeroed tally per participant and a zeroed n by n head-to-head table.
MatchTally::MatchTally(int participants)
    : players(participants), headToHead(participants, std::vector<int>(participants, 0)) {}

void MatchTally::Add(const GameRecord &record) {
    const int h = record.horz.index, v = record.vert.index;
    const int needed = std::max(h, v) + 1;
    // A record can name an index beyond the current size; the tables then grow, and the new rows
    // and columns start at zero.
    if (needed > static_cast<int>(players.size())) {
        players.resize(needed);
        headToHead.resize(needed);
        for (auto &row : headToHead)
            row.resize(needed, 0);
    }
    ++games;
    // A single game without --alternate or --swap-sides clears allPaired for every later game.
    allPaired = allPaired && (record.alternate || record.swapSides);
    auto &times = players[h].moveMicros;
    times.insert(times.end(), record.horzMoveMicros.begin(), record.horzMoveMicros.end());
    auto &vertTimes = players[v].moveMicros;
    vertTimes.insert(vertTimes.end(), record.vertMoveMicros.begin(), record.vertMoveMicros.end());

    const bool decided = record.winner != O_NONE;
    if (decided) {
        const int16_t loserSide = record.winner == O_HORZ ? O_VERT : O_HORZ;
        const int winner = record.Player(record.winner).index;
        const int loser = record.Player(loserSide).index;
        ParticipantTally &w = players[winner];
        ++w.wins;
        ++players[loser].losses;
        ++headToHead[winner][loser];
        ++(record.winner == O_HORZ ? w.winsAsHorz : w.winsAsVert);
        ++(record.winner == record.first ? w.winsMovingFirst : w.winsMovingSecond);
        // A forfeit counts as a win and a loss but not toward firstMoverWins, which keeps
        // firstMoverWins in step with Decided().
        if (record.forfeit != O_NONE) {
            ++forfeits;
            ++players[loser].forfeits;
        } else if (record.winner == record.first) {
            ++firstMoverWins;
        }
    } else {
        ++undecided;
    }

    // Pair this game with its partner once both halves are in.
    const int low = std::min(h, v);
    // Each half keeps whether the lower participant index won it. The key groups games 2k-1 and 2k
    // of the same seed and the same two participants, in either order of sides.
    const Half half{record.game, record.first, h,
                    decided && record.Player(record.winner).index == low ? 1 : 0, decided};
    const auto slot =
        open_.try_emplace(PairKey{record.seed, (record.game - 1) / 2, low, std::max(h, v)}).first;
    auto &waiting = slot->second;
    // A partner must be a different game with a different first mover or Horizontal player; a
    // repeated game number, or a game with the same setup, waits in the list instead of completing
    // a pair.
    const auto partner = std::find_if(waiting.begin(), waiting.end(), [&](const Half &other) {
        return other.game != half.game && (other.first != half.first || other.horz != half.horz);
    });
    if (partner == waiting.end()) {
        waiting.push_back(half);
        return;
    }
    // A pair with an undecided half is counted only in pairsWithUndecided; otherwise, e.g.,
    // lower-index wins of 1 and 0 add up to a split.
    if (!partner->decided || !half.decided) {
        ++pairsWithUndecided;
    } else {
        const int lowWins = partner->lowWins + half.lowWins;
        ++(lowWins == 0 ? pairs.lost : lowWins == 1 ? pairs.split : pairs.won);
    }
    waiting.erase(partner);
    // Empty slots are erased, so IncompletePairs counts only halves still waiting for a partner.
    if (waiting.empty())
        open_.erase(slot);
}

// Halves still without a partner across all pair keys, each counted once.
int MatchTally::IncompletePairs() const {
    int count = 0;
    for (const auto &[key, waiting] : open_)
        count += static_cast<int>(waiting.size());
    return count;
}
