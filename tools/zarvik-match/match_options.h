// SPDX-License-Identifier: GPL-3.0-or-later
// Command line of zarvik-match, the headless match runner for personality designers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"

// Sequential probability ratio test: stop once the games show which of two Elo differences
// (elo0 < elo1) is the truth, with error rates alpha (accepting elo1 wrongly) and beta.
struct SprtSettings {
    double elo0 = 0;
    double elo1 = 0;
    double alpha = 0.05;
    double beta = 0.05;
};

// Elo differences beyond this are refused in --sprt: between personalities of this game they
// mean a score indistinguishable from all wins or all losses.
constexpr double SPRT_ELO_LIMIT = 1000;
// The number of games of --sprt without --games: the test, not the count, ends the match.
constexpr int SPRT_GAMES = 100000;

struct MatchOptions {
    int16_t width = 0;
    std::string horzFile;
    std::string vertFile;
    int16_t firstMover = O_HORZ;
    int games = 1;
    bool alternate = false;
    int32_t timeLimit = 0;
    std::string saveFile;

    bool help = false;
    bool version = false;
    std::vector<std::string> tournamentFiles; // a round robin instead of --horz/--vert
    std::optional<uint64_t> seed;             // every game seeded from (seed, game number)
    int firstGame = 0;                        // --game: only games firstGame..lastGame
    int lastGame = 0;
    int concurrency = 1;
    std::string resultsFile;
    std::string saveDir;
    std::optional<SprtSettings> sprt;
    int statsEvery = 0;                  // statistics after every this many games (0: at the end)
    bool progress = false;               // the updating line on stderr (set when it is a terminal)
    std::vector<std::string> mergeFiles; // --merge: statistics of result files, no games

    std::string openingsFile;  // start positions, one per line
    int randomOpenings = 0;    // or starts made of this many random moves
    bool swapSides = false;    // game 2k: the two personalities change sides
    std::string resumeFile;    // the results file of a stopped run, continued and appended to
    std::string replayFile;    // --replay: a game's lines again from a results file
    std::vector<std::string> names; // names printed instead of the files' (match: H then V)

    bool Merging() const { return !mergeFiles.empty(); }
    bool Replaying() const { return !replayFile.empty(); }
    bool Tournament() const { return !tournamentFiles.empty(); }
    // Games 2k-1 and 2k form a pair that swaps the first mover, the sides, or both.
    bool Paired() const { return alternate || swapSides; }
};

// Shown by --help.
constexpr const char *MATCH_HELP =
    "usage: zarvik-match --width N (--horz A.per --vert B.per | --tournament A.per B.per...)\n"
    "                    [options]\n"
    "       zarvik-match --merge RESULTS... [--sprt ...]\n"
    "       zarvik-match --replay RESULTS --game K\n"
    "Plays computer-against-computer games of Zarvik and reports every move, each result and\n"
    "winning path, a summary, statistics and the computer's time per move.\n"
    "\n"
    "  --width N             board width, 6 to 20 (required)\n"
    "  --horz A.per          personality of the Horizontal player\n"
    "  --vert B.per          personality of the Vertical player\n"
    "  --tournament F...     round robin: every pair of these personalities plays G games\n"
    "                        each way (each of the two as Horizontal)\n"
    "  --first horizontal|vertical\n"
    "                        who moves first (default horizontal)\n"
    "  --games G             games in the match, or per pairing and way in a tournament\n"
    "                        (default 1; with --sprt the default is 100000 and the test\n"
    "                        ends the match)\n"
    "  --alternate           swap the first mover every game; games 2k-1 and 2k form a pair\n"
    "  --swap-sides          swap which personality plays Horizontal every game; games 2k-1\n"
    "                        and 2k form a pair\n"
    "  --openings FILE       start the games from the positions in FILE, one per line (both\n"
    "                        games of a pair from the same one)\n"
    "  --random-openings N   start each pair from N random moves\n"
    "  --time-limit S        seconds per computer move, 0 for none (default 0); the search\n"
    "                        checks the clock in whole seconds, so a move can take up to S+1\n"
    "  --save FILE.gam       save the last game's final position\n"
    "  --save-dir DIR        save every game as DIR/game-K.gam and a record DIR/game-K.txt\n"
    "  --seed S              start game K's random generator from a state derived from S and\n"
    "                        K, so every game can be replayed alone\n"
    "  --game K | K-L        play only game K, or games K to L (needs --seed)\n"
    "  --concurrency N       play in N worker processes (N above 1 needs --seed)\n"
    "  --results FILE        append one JSON line per game to FILE\n"
    "  --resume FILE         continue a seeded match stopped early from its results file\n"
    "  --sprt elo0=E0 elo1=E1 [alpha=A] [beta=B]\n"
    "                        stop once the log-likelihood ratio of E1 against E0 crosses a\n"
    "                        bound (alpha and beta default to 0.05; E0 and E1 within +-1000)\n"
    "  --stats-every N       print the statistics after every N games as well\n"
    "  --name-horz NAME, --name-vert NAME, --names NAME...\n"
    "                        names printed instead of those in the files (--names: one per\n"
    "                        file of --tournament)\n"
    "  --merge FILE...       print the statistics of result files written by --results\n"
    "  --replay FILE         print game K (--game K) of a results file again\n"
    "  -h, --help            show this help\n"
    "  --version             show the version\n"
    "While games run and stderr is a terminal, one line there shows the progress. SIGINT or\n"
    "SIGTERM stops the match with the statistics of the games finished.\n";

// The options, or none with a one-line message for the user in error.
std::optional<MatchOptions> ParseMatchOptions(const std::vector<std::string> &args,
                                              std::string &error);

// Games in the whole match: --games, or --games for each ordered pair of a tournament.
int TotalGames(const MatchOptions &options);
