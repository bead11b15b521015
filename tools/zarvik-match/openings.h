// SPDX-License-Identifier: GPL-3.0-or-later
// Start positions of zarvik-match: read from an openings file (one move list per line, as
// move_list.h writes them; blank lines and lines starting with # are skipped), or made of
// random moves from a generator of their own, so that the personalities' random draws in a
// game stay those of its seed and number.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "move_list.h"

using Opening = std::vector<PlacedNode>;

// Reads every start position of the stream for boards of the given width. False, with the
// line number and reason, at the first line that is not a move list, names a node off the
// board or taken twice, or gives a position that already has a winner.
bool ReadOpenings(std::istream &in, int16_t width, std::vector<Opening> &openings,
                  std::string &error);
bool ReadOpeningsFile(const std::string &file, int16_t width, std::vector<Opening> &openings,
                      std::string &error);

// moves random claims, Horizontal first, on a board of the given width; the same (seed,
// number) always gives the same start, never one with a winner.
Opening RandomOpening(int16_t width, int moves, uint64_t seed, int number);
