// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of zarvik-match's results files, one line at a time as the
// file reader hands them on. A line it accepts must write back to a line that reads back to
// the same record.
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "game_record.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    std::istringstream in(InputText(data, size));
    for (std::string line; std::getline(in, line);) {
        GameRecord record;
        std::string error;
        if (!ParseResultLine(line, record, error)) {
            CheckEmpty(error.empty() ? "a refused line without a reason" : "");
            continue;
        }
        const std::string written = ResultLine(record);
        GameRecord again;
        if (!ParseResultLine(written, again, error) || ResultLine(again) != written)
            CheckEmpty("a record that does not read back: " + written);
    }
    return 0;
}
