// SPDX-License-Identifier: GPL-3.0-or-later
// A whole tuning run of zarvik-tune: reads the tuning file and what it names, then runs SPSA
// iterations, each played as zarvik-match plays games, writing a line per iteration and the
// state after each; at the end the tuned personality and the plots.
#pragma once
#include <ostream>

#include "tune_options.h"

// The program's exit code: 0 when done, 2 for problems with its input, 1 when a file could not
// be written or a worker failed, 130 or 143 when SIGINT or SIGTERM stopped it.
int RunTune(const TuneOptions &options, std::ostream &out, std::ostream &err);
