// SPDX-License-Identifier: GPL-3.0-or-later
// Playing the games of a match in worker processes: each is a fork of zarvik-match with its
// own program-wide random generator, asked for one game at a time over a pipe; each game
// starts from its own seeded state, so which worker plays it does not matter.
#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "match.h"

// Plays the games (numbers in increasing order) in setup.options.concurrency workers. In game
// order, writes each game's lines to out and hands its outcome to take; once take returns
// false, or setup.stop is set, no further game is handed on and the workers are ended. No
// worker outlives the call, nor the program if it is killed. False, with a message, when a
// worker failed.
bool PlayInWorkers(const MatchSetup &setup, const std::vector<int> &games, std::ostream &out,
                   const std::function<bool(const GameOutcome &)> &take, std::string &error);
