// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of zarvik-tune's tuning files. A file it accepts must name a
// base, widths on the board, factors within 32 bits with bounds in order and a positive step;
// a refused one must say which line, or which setting is missing.
#include <string>

#include "engine/board.h"
#include "fuzz_support.h"
#include "tuning_file.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    TuningFile tuning;
    std::string error;
    if (!ParseTuningText(InputText(data, size), "folder", tuning, error)) {
        CheckEmpty(error.empty() ? "a refused file without a reason" : "");
        return 0;
    }
    if (tuning.base.empty() || tuning.widths.empty() || tuning.factors.empty() ||
        tuning.iterations < 1 || tuning.pairs < 1 || tuning.GamesPerIteration() < 2)
        CheckEmpty("an accepted file without what a run needs");
    for (const int16_t w : tuning.widths)
        if (w < MIN_WIDTH || w > MAX_WIDTH)
            CheckEmpty("an accepted width off the board");
    for (const TunedFactor &f : tuning.factors)
        if (!(f.bounds.low < f.bounds.high) || !(f.bounds.step > 0) || f.bounds.low < INT32_MIN ||
            f.bounds.high > INT32_MAX)
            CheckEmpty("accepted bounds that cannot be played: " + f.key);
    return 0;
}
