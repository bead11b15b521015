// SPDX-License-Identifier: GPL-3.0-or-later
#include "openings.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Checked before the line end is stripped, so the count includes a trailing '\r'.
constexpr std::size_t MAX_LINE = 64 * 1024; // far above a list of every node of a board
constexpr std::size_t MAX_OPENINGS = 1000000;

// SplitMix64: a small generator of its own, apart from the program-wide one of the players.
class OpeningRandom {
  public:
    explicit OpeningRandom(uint64_t state) : state_(state) {}
    // Each call advances the state by a fixed odd constant and mixes the result. The same starting
    // state always yields the same sequence.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

  private:
    uint64_t state_;
};

} // namespace

// Line numbers count every line, blank and comment lines too. openings is replaced only when the
// whole stream is valid.
bool ReadOpenings(std::istream &in, int16_t width, std::vector<Opening> &openings,
                  std::string &error) {
    std::vector<Opening> list;
    int number = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++number;
        auto fail = [&](const std::string &reason) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        };
        if (line.size() > MAX_LINE)
            return fail("longer than any start position");
        // Accepts files with CRLF line ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only spaces and tabs count as blank. A comment is a line whose first non-blank character
        // is '#'.
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        if (list.size() >= MAX_OPENINGS)
            return fail("more start positions than a match can use");
        Opening opening;
        std::string reason;
        if (!ParseMoveList(line, opening, reason))
            return fail(reason);
        // Each line is checked on a fresh board, so nodes from earlier lines never count as taken.
        auto board = std::make_unique<Board>(width);
        // PlaceNodes is called with mayWin false, so a start position that already has a winner is
        // refused.
        if (!PlaceNodes(*board, opening, reason))
            return fail(reason);
        list.push_back(std::move(opening));
    }
    // Reaching the end of the stream only sets eof and fail, so just a read error counts as
    // failure here.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    if (list.empty()) {
        error = "holds no start position";
        return false;
    }
    openings = std::move(list);
    return true;
}

// Non-regular paths such as directories are refused. The error_code form keeps the filesystem
// check from throwing.
bool ReadOpeningsFile(const std::string &file, int16_t width, std::vector<Opening> &openings,
                      std::string &error) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        error = "cannot open the openings file '" + file + "'";
        return false;
    }
    std::string reason;
    if (!ReadOpenings(in, width, openings, reason)) {
        error = "openings file '" + file + "' " + reason;
        return false;
    }
    return true;
}

// The seed is XORed with a constant times number + 1, so each game number gets its own stream;
// number 0 uses the constant itself.
Opening RandomOpening(int16_t width, int moves, uint64_t seed, int number) {
    OpeningRandom random(seed ^ (0xA0761D6478BD642Full * static_cast<uint64_t>(number + 1)));
    for (;;) {
        auto board = std::make_unique<Board>(width);
        std::vector<PlacedNode> free;
        // The free list holds every major node plus the minor nodes below the last row and column.
        // For width 3 that is 9 + 4 = 13 nodes.
        for (int16_t x = 0; x < width; ++x)
            for (int16_t y = 0; y < width; ++y) {
                free.push_back({O_NONE, T_MAJOR, x, y});
                if (x < width - 1 && y < width - 1)
                    free.push_back({O_NONE, T_MINOR, x, y});
            }
        Opening opening;
        // Nodes are drawn without repeats. If moves is larger than the free list, the opening is
        // cut at the board's node count.
        for (int i = 0; i < moves && !free.empty(); ++i) {
            const std::size_t pick = random.Next() % free.size();
            PlacedNode node = free[pick];
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
            // Even draws go to Horizontal and odd draws to Vertical, so Horizontal claims first.
            node.side = i % 2 == 0 ? O_HORZ : O_VERT;
            opening.push_back(node);
        }
        std::string reason;
        // A rejected draw loops with a fresh board, and the generator continues from its current
        // state. The same (seed, number) therefore still gives the same final start.
        if (PlaceNodes(*board, opening, reason))
            return opening;
        // A start with a winner is drawn again from where the generator stands.
    }
}
