// SPDX-License-Identifier: GPL-3.0-or-later
// zarvik-match --merge: the statistics of the games in result files written by --results,
// possibly by several runs on several machines.
#pragma once
#include <ostream>

#include "match_options.h"

// Returns the program's exit code: 2 when a file cannot be read, has a damaged line or mixes
// games of different matches.
int RunMerge(const MatchOptions &options, std::ostream &out, std::ostream &err);
