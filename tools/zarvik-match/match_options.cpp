#include "match_options.h"

#include <charconv>

namespace {

bool ParseInt(const std::string &text, long long low, long long high, long long &value) {
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && value >= low && value <= high;
}

} // namespace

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
            if (!ParseInt(v, 1, 1000000, number)) {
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
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!haveWidth || options.horzFile.empty() || options.vertFile.empty()) {
        error = "--width, --horz and --vert are required";
        return std::nullopt;
    }
    return options;
}
