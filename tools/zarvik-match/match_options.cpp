#include "match_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int MAX_GAMES = 1000000; // per match, or per pairing and way of a tournament
constexpr int MAX_CONCURRENCY = 256;

bool ParseInt(const std::string &text, long long low, long long high, long long &value) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && value >= low && value <= high;
}

bool ParseUnsigned64(const std::string &text, uint64_t &value) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseReal(const std::string &text, double &value) {
    if (text.empty())
        return false;
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool IsOption(const std::string &arg) {
    return arg.rfind("--", 0) == 0;
}

// "elo0=E0 elo1=E1 alpha=A beta=B", in any order; alpha and beta may be left out.
bool ParseSprt(const std::vector<std::string> &words, SprtSettings &sprt, std::string &error) {
    bool haveElo0 = false, haveElo1 = false;
    for (const std::string &word : words) {
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        double number = 0;
        if (eq == std::string::npos || !ParseReal(word.substr(eq + 1), number)) {
            error = "--sprt takes elo0=E0 elo1=E1 alpha=A beta=B, not '" + word + "'";
            return false;
        }
        if (key == "elo0") {
            sprt.elo0 = number;
            haveElo0 = true;
        } else if (key == "elo1") {
            sprt.elo1 = number;
            haveElo1 = true;
        } else if (key == "alpha") {
            sprt.alpha = number;
        } else if (key == "beta") {
            sprt.beta = number;
        } else {
            error = "--sprt takes elo0=E0 elo1=E1 alpha=A beta=B, not '" + word + "'";
            return false;
        }
    }
    if (!haveElo0 || !haveElo1) {
        error = "--sprt needs elo0=E0 and elo1=E1";
        return false;
    }
    if (!(sprt.elo0 < sprt.elo1)) {
        error = "--sprt needs elo0 below elo1";
        return false;
    }
    if (!(sprt.alpha > 0 && sprt.beta > 0 && sprt.alpha + sprt.beta < 1)) {
        error = "--sprt needs alpha and beta above 0 with a sum below 1";
        return false;
    }
    return true;
}

// "K" or "K-L" with 1 <= K <= L.
bool ParseGameRange(const std::string &text, int &first, int &last) {
    long long a = 0, b = 0;
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseInt(text, 1, MAX_GAMES * 100LL, a))
            return false;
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
    if (options.Merging()) {
        if (haveWidth || !options.horzFile.empty() || !options.vertFile.empty() ||
            options.Tournament() || options.seed || options.firstGame > 0 ||
            options.concurrency > 1 || !options.resultsFile.empty() || !options.saveDir.empty() ||
            !options.saveFile.empty() || options.statsEvery > 0) {
            error = "--merge takes result files and --sprt only";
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
        const long long n = static_cast<long long>(options.tournamentFiles.size());
        if (n * (n - 1) * options.games > MAX_GAMES * 100LL) {
            error = "a tournament of more than 100000000 games is too long";
            return false;
        }
    }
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
    if (options.firstGame > 0) {
        if (!options.seed) {
            error = "--game needs --seed, so that the games play as in the whole match";
            return false;
        }
        if (options.lastGame > TotalGames(options)) {
            error = "--game goes beyond the " + std::to_string(TotalGames(options)) +
                    " games of this match";
            return false;
        }
    }
    return true;
}

} // namespace

int TotalGames(const MatchOptions &options) {
    if (!options.Tournament())
        return options.games;
    const long long n = static_cast<long long>(options.tournamentFiles.size());
    return static_cast<int>(n * (n - 1) * options.games);
}

std::optional<MatchOptions> ParseMatchOptions(const std::vector<std::string> &args,
                                              std::string &error) {
    MatchOptions options;
    bool haveWidth = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&](std::string &out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The words up to the next option.
        auto words = [&]() {
            std::vector<std::string> list;
            while (i + 1 < args.size() && !IsOption(args[i + 1]))
                list.push_back(args[++i]);
            return list;
        };
        std::string v;
        long long number = 0;
        if (arg == "--width") {
            if (!value(v))
                return std::nullopt;
            if (!ParseInt(v, MIN_WIDTH, MAX_WIDTH, number)) {
                error = "the width must be a whole number from 6 to 20, not '" + v + "'";
                return std::nullopt;
            }
            options.width = static_cast<int16_t>(number);
            haveWidth = true;
        } else if (arg == "--horz") {
            if (!value(options.horzFile))
                return std::nullopt;
        } else if (arg == "--vert") {
            if (!value(options.vertFile))
                return std::nullopt;
        } else if (arg == "--first") {
            if (!value(v))
                return std::nullopt;
            if (v == "horizontal") {
                options.firstMover = O_HORZ;
            } else if (v == "vertical") {
                options.firstMover = O_VERT;
            } else {
                error = "--first takes horizontal or vertical, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--games") {
            if (!value(v))
                return std::nullopt;
            if (!ParseInt(v, 1, MAX_GAMES, number)) {
                error = "the number of games must be a whole number from 1, not '" + v + "'";
                return std::nullopt;
            }
            options.games = static_cast<int>(number);
        } else if (arg == "--alternate") {
            options.alternate = true;
        } else if (arg == "--time-limit") {
            if (!value(v))
                return std::nullopt;
            if (!ParseInt(v, 0, INT32_MAX, number)) {
                error = "the time limit must be a whole number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            options.timeLimit = static_cast<int32_t>(number);
        } else if (arg == "--save") {
            if (!value(options.saveFile))
                return std::nullopt;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--tournament") {
            options.tournamentFiles = words();
            if (options.tournamentFiles.size() > 100) {
                error = "--tournament takes at most 100 personality files";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            uint64_t seed = 0;
            if (!ParseUnsigned64(v, seed)) {
                error = "the seed must be a whole number from 0 to 18446744073709551615, not '" +
                        v + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--game") {
            if (!value(v))
                return std::nullopt;
            if (!ParseGameRange(v, options.firstGame, options.lastGame)) {
                error = "--game takes a game number K or a range K-L, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--concurrency") {
            if (!value(v))
                return std::nullopt;
            if (!ParseInt(v, 1, MAX_CONCURRENCY, number)) {
                error = "the concurrency must be a whole number from 1 to " +
                        std::to_string(MAX_CONCURRENCY) + ", not '" + v + "'";
                return std::nullopt;
            }
            options.concurrency = static_cast<int>(number);
        } else if (arg == "--results") {
            if (!value(options.resultsFile))
                return std::nullopt;
        } else if (arg == "--save-dir") {
            if (!value(options.saveDir))
                return std::nullopt;
        } else if (arg == "--sprt") {
            SprtSettings sprt;
            if (!ParseSprt(words(), sprt, error))
                return std::nullopt;
            options.sprt = sprt;
        } else if (arg == "--stats-every") {
            if (!value(v))
                return std::nullopt;
            if (!ParseInt(v, 1, MAX_GAMES, number)) {
                error = "--stats-every takes a whole number of games from 1, not '" + v + "'";
                return std::nullopt;
            }
            options.statsEvery = static_cast<int>(number);
        } else if (arg == "--merge") {
            options.mergeFiles = words();
            if (options.mergeFiles.empty()) {
                error = "--merge needs at least one result file";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (options.help)
        return options;
    if (!CheckCombination(options, haveWidth, error))
        return std::nullopt;
    return options;
}
