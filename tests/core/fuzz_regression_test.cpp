// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs kept from fuzzing the personality and saved-game readers
// (tests/data/fuzz-regressions/): each must read to its end and leave a sound record or board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/saved_game.h"
#include "fuzz/model_reader_checks.h"
#include "player/personality.h"
#include "player/random.h"
#include "report_recorder.h"

namespace {

namespace fs = std::filesystem;

// The kept inputs of one reader, in name order.
std::vector<fs::path> KeptInputs(const char *reader) {
    // Kept inputs live under ZARVIK_TEST_DATA/fuzz-regressions/<reader>, and only regular files
    // count, so subfolders are passed over.
    std::vector<fs::path> inputs;
    const fs::path folder = fs::path(ZARVIK_TEST_DATA) / "fuzz-regressions" / reader;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    // The directory iterator gives no set order, so sorting keeps the order of inputs, and of the
    // failures they raise, the same from run to run.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// Reads the whole file in binary mode, so carriage returns and zero bytes reach the reader exactly
// as kept.
std::string Bytes(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzRegressionTest, PersonalityInputsReadIntoASoundRecord) {
    const std::vector<fs::path> inputs = KeptInputs("personality");
    // An empty folder would let the loop below pass without checking anything.
    ASSERT_FALSE(inputs.empty());
    for (const fs::path &input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::istringstream in(Bytes(input));
        Personality read;
        ReadPersonality(in, read);
        // PersonalityProblem gives the empty string for a sound record and a description
        // otherwise, as the damaged case in the last test shows.
        EXPECT_EQ(PersonalityProblem(read), "");
    }
}

TEST(FuzzRegressionTest, SavedGameInputsLoadIntoASoundBoard) {
    const std::vector<fs::path> inputs = KeptInputs("saved_game");
    ASSERT_FALSE(inputs.empty());
    for (const fs::path &input : inputs) {
        SCOPED_TRACE(input.filename().string());
        // Each input loads from the same generator state, so its result does not depend on which
        // inputs ran before it.
        ResetRandomForTests();
        ReportRecorder reports;
        std::istringstream in(Bytes(input));
        auto board = std::make_unique<Board>(DEFAULT_WIDTH);
        in >> *board;
        bool sideRejected = false;
        for (const RecordedReport &report : reports.reports) {
            EXPECT_TRUE(IsLoadReport(report.where, report.text))
                << report.where << ": " << report.text;
            // A report with exactly this text marks the side as rejected, and LoadedBoardProblem
            // is told so; the last test shows the same board passing with false and failing with
            // true.
            sideRejected = sideRejected || report.text == "Invalid Input File";
        }
        EXPECT_EQ(LoadedBoardProblem(*board, sideRejected), "");
    }
}

// The checks above are only as good as their power to notice damage.
TEST(FuzzRegressionTest, ChecksNoticeADamagedRecordOrBoard) {
    Personality unterminated;
    // Filling every character of Name leaves no terminating zero.
    std::fill(std::begin(unterminated.Name), std::end(unterminated.Name), 'x');
    EXPECT_EQ(PersonalityProblem(unterminated), "Name is not terminated");

    ReportRecorder reports;
    std::istringstream in("ZARVIK:_Game_Status Dimension 6 VERTICAL M 0 2 2 m 0 2 2 M 4 4 1 End");
    auto board = std::make_unique<Board>(DEFAULT_WIDTH);
    in >> *board;
    ASSERT_EQ(LoadedBoardProblem(*board, false), "");
    EXPECT_NE(LoadedBoardProblem(*board, true), "");

    // A member of Horizontal's two-node path changes sides.
    Node &member = board->majors[0][2];
    member.owner = O_VERT;
    EXPECT_NE(LoadedBoardProblem(*board, false), "");
    member.owner = O_HORZ;
    // A move count one off from the board must be noticed; each damage is undone before the next,
    // so only one is present at a time.
    ++board->moveCount;
    EXPECT_NE(LoadedBoardProblem(*board, false), "");
    --board->moveCount;
    board->SetTurn(O_HORZ);
    board->candidates = board->vertCandidates;
    EXPECT_NE(LoadedBoardProblem(*board, false), "");
}

} // namespace
