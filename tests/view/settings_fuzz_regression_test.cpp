// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs kept from fuzzing the display settings reader
// (tests/data/fuzz-regressions/display_settings/): each must read to its end and leave
// settings that write and read back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/display_settings_checks.h"
#include "view/display_settings.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsFuzzRegressionTest, KeptInputsReadIntoSoundSettings) {
    std::vector<fs::path> inputs;
    const fs::path folder = fs::path(ZARVIK_TEST_DATA) / "fuzz-regressions" / "display_settings";
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());

    for (const fs::path &input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
        std::istringstream in(bytes);
        DisplaySettings read;
        in >> read;
        EXPECT_EQ(DisplaySettingsProblem(read), "");
    }
}

} // namespace
