// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning file and state file readers of zarvik-tune: a good file reads as written, every
// damaged one is refused naming its line, and a state reads back only for its own tuning.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "test_files.h"
#include "tune.h"
#include "tune_state.h"
#include "tuning_file.h"

namespace {

namespace fs = std::filesystem;

// The factors are listed out of the personality's field order, the paths are relative apart from
// one absolute pool entry, and [spsa] sets only a.
const std::string GOOD = R"(# a gauntlet
base = "base.per"
name = "Club"
iterations = 50
widths = [8, 10]
pairs = 3
seed = 9
objective = "gauntlet"
pool = ["a.per", "/abs/b.per"]
openings = { 8 = "w8.txt", 10 = "w10.txt" }

[spsa]
a = 1.5

[factors]
GameTreeMaxBreadth = { min = 0, max = 16, step = 2 }
"GamePredictability%" = { min = 0, max = 200, step = 10.5 }
NodeRandom = { min = -5, max = 40, step = 4 }
)";

TEST(TuningFile, ReadsEverySetting) {
    TuningFile t;
    std::string error;
    // Relative paths are joined to the folder given here, "dir", and absolute ones are kept as
    // written.
    ASSERT_TRUE(ParseTuningText(GOOD, "dir", t, error)) << error;
    EXPECT_EQ(t.base, "dir/base.per");
    EXPECT_EQ(t.name, "Club");
    EXPECT_EQ(t.iterations, 50);
    EXPECT_EQ(t.widths, (std::vector<int16_t>{8, 10}));
    EXPECT_EQ(t.pairs, 3);
    EXPECT_EQ(t.seed, 9u);
    EXPECT_EQ(t.objective, TuneObjective::Gauntlet);
    EXPECT_EQ(t.pool, (std::vector<std::string>{"dir/a.per", "/abs/b.per"}));
    EXPECT_EQ(t.openingsFiles.at(8), "dir/w8.txt");
    EXPECT_EQ(t.openingsFiles.at(10), "dir/w10.txt");
    EXPECT_DOUBLE_EQ(t.gains.a, 1.5);
    EXPECT_DOUBLE_EQ(t.gains.A, 5); // a tenth of the iterations
    // The file sets neither alpha nor gamma, so these are their default values.
    EXPECT_DOUBLE_EQ(t.gains.alpha, 0.602);
    EXPECT_DOUBLE_EQ(t.gains.gamma, 0.101);
    // In the order of the personality's fields, with the keys of a ".per" file.
    ASSERT_EQ(t.factors.size(), 3u);
    // The file lists GameTreeMaxBreadth first, but the factors come back in the personality's
    // field order.
    EXPECT_EQ(t.factors[0].key, "NodeRandom");
    EXPECT_EQ(t.factors[1].key, "GamePredictability%");
    EXPECT_EQ(t.factors[2].key, "GameTreeMaxBreadth");
    EXPECT_DOUBLE_EQ(t.factors[1].bounds.step, 10.5);
    EXPECT_DOUBLE_EQ(t.factors[0].bounds.low, -5);
    EXPECT_EQ(t.factors[2].line, 16);
    // The expected count is the product 48; the state test below uses 336, which is seven
    // iterations of these 48 games.
    EXPECT_EQ(t.GamesPerIteration(), 2 * 3 * 2 * 2 * 2);
}

TEST(TuningFile, DamagedFilesNameTheirLine) {
    const std::string head = "base = \"b.per\"\niterations = 5\nwidths = [6]\npairs = 1\n";
    const std::string factor = "[factors]\nNodeRandom = { min = 0, max = 9, step = 1 }\n";
    struct Case {
        std::string text;
        std::string message; // the start of the message
    };
    // Each case must be refused with an error that begins with the given text; the NUL case builds
    // its string with an explicit length so the embedded NUL byte is kept.
    const Case cases[] = {
        {head + "pairs = = 2\n" + factor, "line 5: "}, // not TOML
        {head + factor + "[factors]\n", "line 7: "},   // table twice
        {"iterations = 0\nbase = \"b.per\"\nwidths = [6]\npairs = 1\n" + factor,
         "line 1: 'iterations' must"},
        {head + "widths2 = [6]\n" + factor, "line 5: unknown setting 'widths2'"},
        {"base = \"b.per\"\niterations = 5\nwidths = [6, 21]\npairs = 1\n" + factor,
         "line 3: 'widths' must"},
        {"base = \"b.per\"\niterations = 5\nwidths = [8, 8]\npairs = 1\n" + factor,
         "line 3: 'widths' names a width twice"},
        {head + "objective = \"duel\"\n" + factor, "line 5: 'objective'"},
        {head + "seed = -1\n" + factor, "line 5: 'seed'"},
        {head + "[factors]\nNodeRnd = { min = 0, max = 9, step = 1 }\n",
         "line 6: 'NodeRnd' is not a personality factor"},
        {head + "[factors]\nNodeRandom = { min = 9, max = 0, step = 1 }\n",
         "line 6: factor 'NodeRandom' needs min below max"},
        {head + "[factors]\nNodeRandom = { min = 0, max = 9 }\n",
         "line 6: factor 'NodeRandom' needs"},
        {head + "[factors]\nNodeRandom = { min = 0, max = 9, step = 0 }\n",
         "line 6: 'NodeRandom.step'"},
        {head + "[factors]\nNodeRandom = { min = 0, max = 9, step = nan }\n",
         "line 6: 'NodeRandom.step'"},
        {head + "[factors]\nNodeRandom = { min = 0.5, max = 9, step = 1 }\n",
         "line 6: 'NodeRandom.min'"},
        {head + "[factors]\nNodeRandom = { min = 0, max = 9, step = 1, stp = 1 }\n",
         "line 6: factor 'NodeRandom' has no setting 'stp'"},
        {head + "[factors]\nNodeRandom = { min = 0, max = 99999999999, step = 1 }\n",
         "line 6: 'NodeRandom.max'"},
        {head + "[factors]\nNodeRandom = { min = 0, max = 9, step = 1 }\n"
                "\"NodeRandom\" = { min = 0, max = 9, step = 1 }\n",
         "line "},
        {head + "[factors]\nNodeRandom = { min = 0, max = 9, step = 1 }\n"
                "GameTreeValueFade = { min = 0, max = 9, step = 1 }\n"
                "\"GameTreeValueFade%\" = { min = 0, max = 9, step = 1 }\n",
         "line 8: factor 'GameTreeValueFade%' is named twice"},
        {head + "openings = \"w.txt\"\nrandom_openings = 3\n" + factor, "line 5: 'openings' and"},
        {head + "openings = { 8 = \"w8.txt\" }\n" + factor,
         "line 5: 'openings' names no file for width 6"},
        {head + "openings = { 5 = \"w.txt\" }\n" + factor, "line 5: 'openings' takes widths"},
        {head + "[spsa]\nalpha = 9\n" + factor, "line 6: 'spsa.alpha'"},
        {head + "[spsa]\nb = 1\n" + factor, "line 6: 'spsa' has no setting 'b'"},
        {head + "name = \"" + std::string(81, 'x') + "\"\n" + factor, "line 5: 'name' is longer"},
        {head + "base = \"\"\n" + factor, "line "},
        {head + "name = \"M\xc3\xbcller\"\n" + factor, "line 5: a character beyond ASCII"},
        {head + "pairs = 4\xca\xa2\n" + factor, "line 5: a character beyond ASCII"},
        {head, "lacks the setting 'factors'"},
        {head + "[factors]\n", "names no factor"},
        {head + "objective = \"gauntlet\"\n" + factor, "has objective \"gauntlet\" without"},
        {head + "pool = [\"a.per\"]\n" + factor, "has a 'pool'"},
        {std::string("base = \"b.per\"\niterations = 5\nwidths = [6]\npairs = 1\0x\n", 56) + factor,
         "line "},
    };
    // rfind(message, 0) returns 0 only when the error begins with the expected text.
    for (const Case &c : cases) {
        TuningFile t;
        std::string error;
        // An empty folder leaves relative paths unchanged, and no case depends on them.
        EXPECT_FALSE(ParseTuningText(c.text, "", t, error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "\n -> " << error;
    }
}

TEST(TuningFile, TheProgramNamesTheFileAndLineAndExitsWith2) {
    const fs::path dir = fs::path(::testing::TempDir()) / "zarvik_tune_damaged";
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteWholeFile(dir / "bad.toml", "base = \"b.per\"\niterations = many\n");
    TuneOptions options;
    options.tuningFile = (dir / "bad.toml").string();
    options.outDir = (dir / "run").string();
    std::ostringstream out, err;
    // RunTune writes to the given streams, so the test can read the message without starting a
    // process.
    EXPECT_EQ(RunTune(options, out, err), 2);
    EXPECT_EQ(err.str().rfind("zarvik-tune: tuning file '" + options.tuningFile + "' line 2: ", 0),
              0u)
        << err.str();
    EXPECT_FALSE(fs::exists(dir / "run")); // refused before anything was written
}

TEST(TuneState, WritesAndReadsBackAndFitsOnlyItsTuning) {
    TuningFile t;
    std::string error;
    ASSERT_TRUE(ParseTuningText(GOOD, "", t, error)) << error;
    TuneState s;
    // The checksum is taken from the parsed GOOD, so the state belongs to that tuning.
    s.tuningChecksum = t.checksum;
    s.baseChecksum = "0123456789abcdef";
    s.started = "20261213-1240";
    s.iteration = 7;
    s.games = 336;
    // The full digits of pi check that doubles survive the text form exactly.
    s.theta = {{"NodeRandom", 3.1415926535897931},
               {"GamePredictability%", 0.1},
               {"GameTreeMaxBreadth", 16}};
    TuneState back;
    ASSERT_TRUE(ParseStateText(StateText(s), back, error)) << error;
    // Writing the parsed state again gives the same text, so the text form is stable.
    EXPECT_EQ(StateText(back), StateText(s));
    EXPECT_EQ(back.theta, s.theta); // exactly, not nearly
    EXPECT_TRUE(StateFitsTuning(back, t, s.baseChecksum, error)) << error;

    // A state belongs to one base personality: any other base checksum is refused.
    EXPECT_FALSE(StateFitsTuning(back, t, "fedcba9876543210", error));
    TuneState other = back;
    // GOOD gives GameTreeMaxBreadth a max of 16, so 16 still fits while 16.5 does not.
    other.theta[2].second = 16.5; // beyond the bound
    EXPECT_FALSE(StateFitsTuning(other, t, s.baseChecksum, error));
    other = back;
    // A state missing one of the tuning's factors is refused.
    other.theta.pop_back();
    EXPECT_FALSE(StateFitsTuning(other, t, s.baseChecksum, error));
    other = back;
    // GOOD asks for 50 iterations, so a state claiming 51 cannot belong to it.
    other.iteration = 51;
    EXPECT_FALSE(StateFitsTuning(other, t, s.baseChecksum, error));
    other = back;
    other.tuningChecksum = "0000000000000000";
    EXPECT_FALSE(StateFitsTuning(other, t, s.baseChecksum, error));

    const std::string good = StateText(s);
    // Each variant changes the first occurrence of from in the written text, so every from must
    // appear there as written.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The refused texts are: empty, an array, a cut-off half, a negative or fractional iteration,
    // another format version, an unreadable start, a short checksum and strings where numbers
    // belong.
    for (const std::string &bad :
         {std::string(""), std::string("[]"), good.substr(0, good.size() / 2),
          replaced("\"iteration\":7", "\"iteration\":-7"),
          replaced("\"iteration\":7", "\"iteration\":7.5"),
          replaced("zarvik-tune state 1", "zarvik-tune state 2"),
          replaced("20261213-1240", "yesterday"), replaced("0123456789abcdef", "0123"),
          replaced("\"games\":336", "\"games\":\"many\""),
          replaced("3.141592653589793", "\"pi\"")}) {
        // A fresh state for each text, so nothing read from an earlier case can be carried over.
        TuneState r;
        EXPECT_FALSE(ParseStateText(bad, r, error)) << bad;
        // Every refusal must explain itself.
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

namespace {

// Inputs kept from fuzzing the tuning file reader: each is read to a verdict without a sanitizer
// report, and a refused one says why.
TEST(TuningFile, KeptFuzzingInputsReadToAVerdict) {
    const fs::path folder = fs::path(ZARVIK_TEST_DATA) / "fuzz-regressions" / "tuning";
    int inputs = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        TuningFile t;
        std::string error;
        // Accepted inputs need no further check; a refused one must leave a message.
        if (!ParseTuningText(ReadWholeFile(entry.path()), "", t, error)) {
            EXPECT_FALSE(error.empty()) << entry.path();
        }
        ++inputs;
    }
    // An empty folder would otherwise pass without reading anything.
    EXPECT_GT(inputs, 0);
}

} // namespace
