// SPDX-License-Identifier: GPL-3.0-or-later
// Command line of zarvik-tune, which tunes a personality's factors with SPSA.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct TuneOptions {
    std::string tuningFile;
    std::string outDir;     // state, iteration lines, plots; default TUNING-STEM-tune
    std::string outputFile; // the tuned ".per"; default in outDir, named for the run
    int concurrency = 1;
    bool resume = false;
    bool plot = true;
    bool progress = false; // the updating line on stderr (set when it is a terminal)
    bool help = false;
    bool version = false;
};

constexpr const char *TUNE_HELP =
    "usage: zarvik-tune TUNING.toml [--out DIR] [--output FILE.per] [--concurrency N]\n"
    "                   [--resume] [--no-plot]\n"
    "Tunes the factors of a Zarvik personality that a tuning file names with SPSA, playing\n"
    "computer-against-computer games as zarvik-match plays them.\n"
    "\n"
    "  --out DIR            folder of the run: state.json, iterations.jsonl, plots (default\n"
    "                       the tuning file's name with -tune, in the current folder)\n"
    "  --output FILE.per    where the tuned personality goes (default DIR/NAME-DATE.per)\n"
    "  --concurrency N      play in N worker processes (results do not depend on N)\n"
    "  --resume             continue the run in DIR where it stopped\n"
    "  --no-plot            draw no plots at the end\n"
    "  -h, --help           show this help\n"
    "  --version            show the version\n"
    "The tuning file's format is in zarvik-tune(6). While games run and stderr is a terminal,\n"
    "one line there shows the progress. SIGINT or SIGTERM stops the run after saving nothing\n"
    "of the unfinished iteration; --resume continues it.\n";

// The options, or none with a one-line message for the user in error.
std::optional<TuneOptions> ParseTuneOptions(const std::vector<std::string> &args,
                                            std::string &error);
