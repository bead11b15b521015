// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the saved-game reader, loading each input into a fresh default board
// with the default personalities, as the Open command does. The reader must return, report
// only what a damaged file explains, and leave a board whose paths and turn are consistent.
#include <memory>
#include <sstream>
#include <string>

#include "engine/board.h"
#include "engine/report.h"
#include "engine/saved_game.h"
#include "fuzz/model_reader_checks.h"
#include "fuzz_support.h"
#include "player/random.h"

namespace {

bool sideRejected = false;

void CheckReport(const std::string &where, const std::string &text, int16_t) {
    if (!IsLoadReport(where, text))
        CheckEmpty("unexpected report from " + where + ": " + text);
    if (text == "Invalid Input File")
        sideRejected = true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    SilenceReports();
    SetReportObserver(CheckReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    // The same input draws the same random numbers whenever it runs.
    ResetRandomForTests();
    sideRejected = false;
    std::istringstream in(InputText(data, size));
    auto board = std::make_unique<Board>(DEFAULT_WIDTH);
    in >> *board;
    CheckEmpty(LoadedBoardProblem(*board, sideRejected));
    return 0;
}
