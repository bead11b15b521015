// Command line of zarvik-match, the headless match runner for personality designers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"

struct MatchOptions {
    int16_t width = 0;
    std::string horzFile;
    std::string vertFile;
    int16_t firstMover = O_HORZ;
    int games = 1;
    bool alternate = false;
    int32_t timeLimit = 0;
    std::string saveFile;
};

constexpr const char *MATCH_USAGE =
    "usage: zarvik-match --width N --horz A.per --vert B.per [--first horizontal|vertical]\n"
    "                    [--games G] [--alternate] [--time-limit S] [--save FILE.gam]\n";

// The options, or none with a message for the user in error.
std::optional<MatchOptions> ParseMatchOptions(const std::vector<std::string> &args,
                                              std::string &error);
