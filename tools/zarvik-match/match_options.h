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

    bool Merging() const { return !mergeFiles.empty(); }
    bool Tournament() const { return !tournamentFiles.empty(); }
};

// Shown by --help.
constexpr const char *MATCH_HELP =
    "usage: zarvik-match --width N (--horz A.per --vert B.per | --tournament A.per B.per...)\n"
    "                    [options]\n"
    "       zarvik-match --merge RESULTS... [--sprt ...]\n"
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
    "                        (default 1); the upper limit with --sprt\n"
    "  --alternate           swap the first mover every game; games 2k-1 and 2k form a pair\n"
    "  --time-limit S        seconds per computer move, 0 for none (default 0)\n"
    "  --save FILE.gam       save the last game's final position\n"
    "  --save-dir DIR        save every game's final position as DIR/game-K.gam\n"
    "  --seed S              start game K's random generator from a state derived from S and\n"
    "                        K, so every game can be replayed alone\n"
    "  --game K | K-L        play only game K, or games K to L (needs --seed)\n"
    "  --concurrency N       play in N worker processes (N above 1 needs --seed)\n"
    "  --results FILE        append one JSON line per game to FILE\n"
    "  --sprt elo0=E0 elo1=E1 [alpha=A] [beta=B]\n"
    "                        stop once the log-likelihood ratio of E1 against E0 crosses a\n"
    "                        bound (alpha and beta default to 0.05)\n"
    "  --stats-every N       print the statistics after every N games as well\n"
    "  --merge FILE...       print the statistics of result files written by --results\n"
    "  --help                show this help\n"
    "While games run and stderr is a terminal, one line there shows the progress.\n";

// The options, or none with a one-line message for the user in error.
std::optional<MatchOptions> ParseMatchOptions(const std::vector<std::string> &args,
                                              std::string &error);

// Games in the whole match: --games, or --games for each ordered pair of a tournament.
int TotalGames(const MatchOptions &options);
