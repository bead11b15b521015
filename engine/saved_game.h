// SPDX-License-Identifier: GPL-3.0-or-later
// The ".gam" saved-game text format: the width, the side to move and the owner of every
// claimed node. Reading rebuilds the game on a fresh board and refills both candidate lists.
#pragma once
#include <istream>
#include <ostream>

class Board;

std::ostream &operator<<(std::ostream &stream, const Board &board);
std::istream &operator>>(std::istream &stream, Board &board);
std::ostream &operator<<(std::ostream &stream, const Board *board);
std::istream &operator>>(std::istream &stream, Board *board);
