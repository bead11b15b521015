// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_options.h"

#include <charconv>
#include <cmath>

#include "command_line.h"

namespace {

// Bounds --games and --stats-every. One hundred times it bounds the numbers of --game and a
// tournament's total number of games.
constexpr int MAX_GAMES = 1000000; // per match, or per pairing and way of a tournament
constexpr int MAX_CONCURRENCY = 256;
constexpr int MAX_OPENING_MOVES = 40;

// from_chars must consume the whole text, so "0.05x" fails because ptr stops at 'x'. Empty text
// fails, and so do "inf" and "nan", through isfinite.
bool ParseReal(const std::string &text, double &value) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

// The same whole-text rule applies. A value that overflows long long fails through ec, and one
// outside [low, high] fails through the bound check.
bool ParseInt(const std::string &text, long long low, long long high, long long &value) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && value >= low && value <= high;
}

// "elo0=E0 elo1=E1 alpha=A beta=B", in any order; alpha and beta may be left out.
bool ParseSprt(const std::vector<std::string> &words, SprtSettings &sprt, std::string &error) {
    bool haveElo0 = false, haveElo1 = false;
    for (const std::string &word : words) {
        // A word without '=' gives npos, so key is the whole word. The eq check on the next test
        // short-circuits before substr(eq + 1), which would otherwise wrap to 0 and read the whole
        // word.
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        double number = 0;
        // An unknown key leaves field null, and the word is refused below.
        double *field = key == "elo0"    ? &sprt.elo0
                        : key == "elo1"  ? &sprt.elo1
                        : key == "alpha" ? &sprt.alpha
                        : key == "beta"  ? &sprt.beta
                                         : nullptr;
        if (eq == std::string::npos || !field || !ParseReal(word.substr(eq + 1), number)) {
            error = "--sprt takes elo0=E0 elo1=E1 alpha=A beta=B, not '" + word + "'";
            return false;
        }
        *field = number;
        haveElo0 = haveElo0 || key == "elo0";
        haveElo1 = haveElo1 || key == "elo1";
    }
    // alpha and beta keep their SprtSettings defaults when left out, and they are still checked
    // below.
    if (!haveElo0 || !haveElo1) {
        error = "--sprt needs elo0=E0 and elo1=E1";
        return false;
    }
    if (std::fabs(sprt.elo0) > SPRT_ELO_LIMIT || std::fabs(sprt.elo1) > SPRT_ELO_LIMIT) {
        error = "--sprt needs elo0 and elo1 from -1000 to 1000: beyond, a score cannot be told "
                "from all wins or all losses";
        return false;
    }
    // Equal bounds are refused too, e.g. elo0=5 elo1=5.
    if (!(sprt.elo0 < sprt.elo1)) {
        error = "--sprt needs elo0 below elo1";
        return false;
    }
    // For example, alpha=0.5 beta=0.5 sums to exactly 1 and is refused.
    if (!(sprt.alpha > 0 && sprt.beta > 0 && sprt.alpha + sprt.beta < 1)) {
        error = "--sprt needs alpha and beta above 0 with a sum below 1";
        return false;
    }
    return true;
}

// "K" or "K-L" with 1 <= K <= L.
bool ParseGameRange(const std::string &text, int &first, int &last) {
    long long a = 0, b = 0;
    // Only the first dash splits the text. "-3" leaves an empty first part, "3-" an empty second,
    // and "5-3" fails on b < a.
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        // This is the same bound as a tournament's total number of games.
        if (!ParseInt(text, 1, MAX_GAMES * 100LL, a))
            return false;
        // A single K is the range K-K.
        b = a;
    } else if (!ParseInt(text.substr(0, dash), 1, MAX_GAMES * 100LL, a) ||
               !ParseInt(text.substr(dash + 1), 1, MAX_GAMES * 100LL, b) || b < a) {
        return false;
    }
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

// Checks that only make sense once every option is known.
bool CheckCombination(const MatchOptions &options, bool haveWidth, std::string &error) {
    if (options.Merging() || options.Replaying()) {
        const bool replay = options.Replaying();
        if (options.Merging() && replay) {
            error = "--merge and --replay do not go together";
            return false;
        }
        // `(firstGame > 0) != replay` means --replay requires --game and --merge forbids it.
        // --sprt is allowed with --merge only.
        if (haveWidth || !options.horzFile.empty() || !options.vertFile.empty() ||
            options.Tournament() || options.seed || (options.firstGame > 0) != replay ||
            options.concurrency > 1 || !options.resultsFile.empty() || !options.saveDir.empty() ||
            !options.saveFile.empty() || options.statsEvery > 0 || !options.openingsFile.empty() ||
            options.randomOpenings > 0 || options.swapSides || !options.resumeFile.empty() ||
            (replay && options.sprt)) {
            error = replay ? "--replay takes a results file and --game K only"
                           : "--merge takes result files and --sprt only";
            return false;
        }
        // A range such as 4-6 is refused, because a replay shows one game.
        if (replay && options.firstGame != options.lastGame) {
            error = "--replay shows one game: --game K";
            return false;
        }
        return true;
    }
    if (options.Tournament()) {
        if (!options.horzFile.empty() || !options.vertFile.empty()) {
            error = "--tournament replaces --horz and --vert";
            return false;
        }
        if (options.tournamentFiles.size() < 2) {
            error = "--tournament needs at least two personality files";
            return false;
        }
        // Every ordered pair of personalities plays `games` games, so 3 files and 10 games give
        // 3*2*10 = 60. The product is taken in long long because 100 files and 1000000 games give
        // 9900000000.
        const long long n = static_cast<long long>(options.tournamentFiles.size());
        if (n * (n - 1) * options.games > MAX_GAMES * 100LL) {
            error = "a tournament of more than 100000000 games is too long";
            return false;
        }
        if (options.swapSides) {
            error = "--swap-sides is for a match: a tournament plays every pairing both ways";
            return false;
        }
        // Leaving --names out is allowed. Given at all, it needs exactly one name per file.
        if (!options.names.empty() && options.names.size() != options.tournamentFiles.size()) {
            error = "--names needs one name for each file of --tournament";
            return false;
        }
    } else if (options.names.size() > 2) {
        error = "--names is for --tournament; a match takes --name-horz and --name-vert";
        return false;
    }
    // --width is required in both modes, while --horz and --vert are required only in a match.
    if (!haveWidth ||
        (!options.Tournament() && (options.horzFile.empty() || options.vertFile.empty()))) {
        error = "--width, --horz and --vert are required";
        return false;
    }
    if (options.sprt && options.Tournament()) {
        error = "--sprt tests a match of two personalities, not a tournament";
        return false;
    }
    if (options.concurrency > 1 && !options.seed) {
        error = "--concurrency above 1 needs --seed, so that no game depends on another";
        return false;
    }
    if (!options.openingsFile.empty() && options.randomOpenings > 0) {
        error = "--openings and --random-openings do not go together";
        return false;
    }
    if (!options.resumeFile.empty()) {
        if (!options.seed) {
            error = "--resume needs the --seed of the stopped match";
            return false;
        }
        if (!options.resultsFile.empty() && options.resultsFile != options.resumeFile) {
            error = "--resume appends to the file it continues; leave out --results";
            return false;
        }
    }
    if (options.firstGame > 0) {
        if (!options.seed) {
            error = "--game needs --seed, so that the games play as in the whole match";
            return false;
        }
        // TotalGames here is within the tournament cap checked above. For example, a 100-game
        // match refuses --game 90-120.
        if (options.lastGame > TotalGames(options)) {
            error = "--game goes beyond the " + std::to_string(TotalGames(options)) +
                    " games of this match";
            return false;
        }
    }
    return true;
}

} // namespace

// A tournament plays n*(n-1)*games games. CheckCombination caps this product at 100000000 before
// it is used, so the cast keeps its value.
int TotalGames(const MatchOptions &options) {
    if (!options.Tournament())
        return options.games;
    const long long n = static_cast<long long>(options.tournamentFiles.size());
    return static_cast<int>(n * (n - 1) * options.games);
}

std::optional<MatchOptions> ParseMatchOptions(const std::vector<std::string> &args,
                                              std::string &error) {
    MatchOptions options;
    CLI::App app{"zarvik-match", "zarvik-match"};
    // The call takes no argument, which removes the library's own help flag. -h and --help are
    // then added as a plain flag below.
    app.set_help_flag(); // --help prints MATCH_HELP, written for people
    // A repeated option keeps its last value instead of being an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    std::string first, gameRange, seed, nameHorz, nameVert;
    std::vector<std::string> sprtWords;
    app.add_option("--width", options.width)->check(CLI::Range(MIN_WIDTH, MAX_WIDTH));
    app.add_option("--horz", options.horzFile);
    app.add_option("--vert", options.vertFile);
    app.add_option("--first", first)->check(CLI::IsMember({"horizontal", "vertical"}));
    app.add_option("--games", options.games)->check(CLI::Range(1, MAX_GAMES));
    app.add_flag("--alternate", options.alternate);
    app.add_option("--time-limit", options.timeLimit)->check(CLI::NonNegativeNumber);
    app.add_option("--save", options.saveFile);
    app.add_flag("-h,--help", options.help);
    app.add_flag("--version", options.version);
    app.add_option("--tournament", options.tournamentFiles)->expected(1, 100);
    // The seed is read as text and parsed into uint64_t below. from_chars refuses a leading '-',
    // so "-1" fails.
    app.add_option("--seed", seed); // CLI11 would take "-1" as the largest number
    app.add_option("--game", gameRange);
    app.add_option("--concurrency", options.concurrency)->check(CLI::Range(1, MAX_CONCURRENCY));
    app.add_option("--results", options.resultsFile);
    app.add_option("--save-dir", options.saveDir);
    app.add_option("--sprt", sprtWords)->expected(1, 4);
    app.add_option("--stats-every", options.statsEvery)->check(CLI::Range(1, MAX_GAMES));
    app.add_option("--merge", options.mergeFiles)->expected(1, -1);
    app.add_option("--openings", options.openingsFile);
    app.add_option("--random-openings", options.randomOpenings)
        ->check(CLI::Range(1, MAX_OPENING_MOVES));
    app.add_flag("--swap-sides", options.swapSides);
    app.add_option("--resume", options.resumeFile);
    app.add_option("--replay", options.replayFile);
    app.add_option("--name-horz", nameHorz);
    app.add_option("--name-vert", nameVert);
    app.add_option("--names", options.names)->expected(1, 100);

    if (!ParseCommandLine(app, args, error))
        return std::nullopt;
    // Help and version return before any other check, so they work even alongside options that
    // would be refused.
    if (options.help || options.version)
        return options;

    // A count is used because the width's default value cannot tell a given --width from an absent
    // one.
    const bool haveWidth = app.count("--width") > 0;
    // "horizontal", or no --first, keeps the default first mover.
    if (first == "vertical")
        options.firstMover = O_VERT;
    if (app.count("--seed") > 0) {
        uint64_t value = 0;
        const char *end = seed.data() + seed.size();
        auto [ptr, ec] = std::from_chars(seed.data(), end, value);
        if (ec != std::errc() || ptr != end || seed.empty()) {
            error = "the seed must be a whole number from 0 to 18446744073709551615, not '" +
                    seed + "'";
            return std::nullopt;
        }
        options.seed = value;
    }
    if (!gameRange.empty() && !ParseGameRange(gameRange, options.firstGame, options.lastGame)) {
        error = "--game takes a game number K or a range K-L, not '" + gameRange + "'";
        return std::nullopt;
    }
    if (app.count("--sprt") > 0) {
        SprtSettings sprt;
        if (!ParseSprt(sprtWords, sprt, error))
            return std::nullopt;
        options.sprt = sprt;
        // --sprt without --games raises the game count to SPRT_GAMES. An explicit --games is kept.
        if (app.count("--games") == 0)
            options.games = SPRT_GAMES;
    }
    if (!nameHorz.empty() || !nameVert.empty()) {
        if (!options.names.empty()) {
            error = "--names is for --tournament; a match takes --name-horz and --name-vert";
            return std::nullopt;
        }
        // Either name may be given alone, and the other stays an empty string in its place.
        options.names = {nameHorz, nameVert};
    }
    // --resume alone also names the results file, so the resumed games append to it.
    if (!options.resumeFile.empty() && options.resultsFile.empty())
        options.resultsFile = options.resumeFile;
    if (!CheckCombination(options, haveWidth, error))
        return std::nullopt;
    return options;
}
