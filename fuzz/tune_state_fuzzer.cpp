// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of zarvik-tune's state files. A state it accepts must write
// back to a text that reads back to the same state.
#include <string>

#include "fuzz_support.h"
#include "tune_state.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    TuneState state;
    std::string error;
    if (!ParseStateText(InputText(data, size), state, error)) {
        CheckEmpty(error.empty() ? "a refused state without a reason" : "");
        return 0;
    }
    const std::string written = StateText(state);
    TuneState again;
    if (!ParseStateText(written, again, error) || StateText(again) != written)
        CheckEmpty("a state that does not read back: " + written);
    return 0;
}
