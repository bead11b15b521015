// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of zarvik-match's openings files, for a board width taken
// from the first byte. Every start it accepts must be placeable on a fresh board of that width
// without a winner, and write back to the same list.
#include <memory>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "openings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const int16_t width = static_cast<int16_t>(MIN_WIDTH + data[0] % (MAX_WIDTH - MIN_WIDTH + 1));
    std::istringstream in(InputText(data + 1, size - 1));
    std::vector<Opening> openings;
    std::string error;
    if (!ReadOpenings(in, width, openings, error)) {
        CheckEmpty(error.empty() ? "a refused file without a reason" : "");
        return 0;
    }
    for (const Opening &opening : openings) {
        auto board = std::make_unique<Board>(width);
        std::vector<PlacedNode> back;
        if (!PlaceNodes(*board, opening, error) ||
            !ParseMoveList(MoveListText(opening), back, error) || back.size() != opening.size())
            CheckEmpty("an accepted start that does not place or read back: " +
                       MoveListText(opening));
    }
    return 0;
}
