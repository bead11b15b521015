// SPDX-License-Identifier: GPL-3.0-or-later
// A search of a board, from its start to its end: turns on everything the search uses and
// always turns it off again, also when the search returns early or throws. Used by every
// public entry into the search (Board::AutoMove, and Board::AutoWeight asked for on its
// own); an entry made from inside a search finds the scope open and opens none.
//
// What it turns on, each sound only while no other code changes the board:
// - searching, with the searching personality (the board's flag and field);
// - the link table's owner bits, which the look-ahead's claims and undos keep;
// - the opponents' shares of node weights, kept by the version of each side's paths;
// - the position gains, where every path's weight follows from its figures alone.
// Closing it gives searching, searchPersonality and workCandidates back the values they had.
#pragma once
#include <cstdint>

class Board;
class SetOfNodes;
struct Personality;

class SearchScope {
  public:
    SearchScope(Board &board, Personality *searchingWith);
    ~SearchScope();
    SearchScope(const SearchScope &) = delete;
    SearchScope &operator=(const SearchScope &) = delete;

  private:
    Board &board_;
    bool opened_ = false;
    int16_t savedSearching_ = 0;
    Personality *savedSearchPersonality_ = nullptr;
    SetOfNodes *savedWorkCandidates_ = nullptr;
};
