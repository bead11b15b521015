// SPDX-License-Identifier: GPL-3.0-or-later
// Running counts of a match or tournament, fed one game record at a time in game order:
// everything the statistics, the SPRT and the progress line are computed from.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "game_record.h"
#include "match_stats.h"

struct ParticipantTally {
    int wins = 0;
    int losses = 0;
    int winsAsHorz = 0;
    int winsAsVert = 0;
    int winsMovingFirst = 0;
    int winsMovingSecond = 0;
    int forfeits = 0; // games lost for having no move it would make
    std::vector<int64_t> moveMicros; // the computer's time for each of this side's moves
};

class MatchTally {
  public:
    explicit MatchTally(int participants);

    void Add(const GameRecord &record);

    int games = 0;
    int undecided = 0;      // no winner: only in records from before forfeits were charged
    int forfeits = 0;       // games won because the other side had no move
    int firstMoverWins = 0; // of the games won on the board
    bool allPaired = true;  // every game was played with --alternate or --swap-sides
    std::vector<ParticipantTally> players;
    std::vector<std::vector<int>> headToHead; // [i][j]: games i won against j

    // Pairs (games 2k-1 and 2k of the same pairing and seed, first movers or sides swapped),
    // counted from the side of the lower participant index.
    PairCounts pairs;
    int pairsWithUndecided = 0;
    int IncompletePairs() const;

    // Games won on the board, not by a forfeit.
    int Decided() const { return games - undecided - forfeits; }

  private:
    struct Half {
        int game;
        int16_t first;
        int horz;
        int lowWins; // wins of the lower participant index: 0 or 1
        bool decided;
    };
    using PairKey = std::tuple<std::optional<uint64_t>, int, int, int>;
    std::map<PairKey, std::vector<Half>> open_;
};
