// SPDX-License-Identifier: GPL-3.0-or-later
// Replays complete games recorded by zarvik-match: the fingerprint of the computer player.
// Any change to a move choice shows here as the first line that differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "match.h"
#include "player/random.h"

namespace {

// Ends in a slash, so file names from the parameters and the header are appended directly.
const std::string GOLDEN_DIR = std::string(ZARVIK_TEST_DATA) + "/golden/";

// Splits on '\n' only, so a file with CRLF line ends keeps the '\r' at the end of each line, which
// the saved-game checks at the end of this file rely on.
std::vector<std::string> Lines(std::istream &in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The parameter is the name of one golden file inside GOLDEN_DIR.
class GoldenGame : public ::testing::TestWithParam<const char *> {};

} // namespace

// A golden file holds one header line, 'args: ' followed by the command-line words of
// zarvik-match, and then the exact output of that match.
TEST_P(GoldenGame, ReplaysMoveByMove) {
    std::ifstream file(GOLDEN_DIR + GetParam());
    ASSERT_TRUE(file) << GetParam();
    std::string header;
    std::getline(file, header);
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    ASSERT_EQ(header.rfind("args: ", 0), 0u);
    // Six characters skip 'args: '; the rest is split at whitespace, so no recorded word can hold
    // a space.
    std::istringstream words(header.substr(6));
    std::vector<std::string> args;
    for (std::string w; words >> w;) {
        // The word after --horz or --vert names a personality file relative to the golden folder;
        // every other word is passed on as recorded.
        if (!args.empty() && (args.back() == "--horz" || args.back() == "--vert"))
            w = GOLDEN_DIR + w;
        args.push_back(w);
    }
    std::string error;
    auto options = ParseMatchOptions(args, error);
    ASSERT_TRUE(options) << error;

    ResetRandomForTests(); // as at program start
    std::ostringstream out, err;
    // Exit code 0 is success; on any other code the match's error output is printed with the
    // failure.
    ASSERT_EQ(RunMatch(*options, out, err), 0) << err.str();
    std::istringstream played(out.str());
    const auto expected = Lines(file);
    const auto actual = Lines(played);
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(actual[i], expected[i]) << GetParam() << ": first difference at line " << i + 2;
    // The recorded lines come first and unchanged; the statistics only follow them.
    ASSERT_GT(actual.size(), expected.size());
    // expected.size() is a valid index here because the assertion above made the actual output
    // longer.
    EXPECT_EQ(actual[expected.size()].rfind("statistics games ", 0), 0u);
}

// Three recorded matches at widths 6, 10 and 20, each run as its own test.
INSTANTIATE_TEST_SUITE_P(Recorded, GoldenGame,
                         ::testing::Values("w6_default_vs_deep.txt", "w10_deep_vs_scout.txt",
                                           "w20_default_vs_scout.txt"));

// Every set of words here must be refused and leave an error text; widths 5 and 21 fall outside
// what is accepted while 6 and 20 are used by the golden games, and several options are only valid
// together with --seed.
TEST(MatchOptions, Errors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--width", "5", "--horz", "a", "--vert", "b"},
        {"--width", "21", "--horz", "a", "--vert", "b"},
        {"--width", "ten", "--horz", "a", "--vert", "b"},
        {"--width", "6", "--horz", "a"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--first", "up"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--games", "0"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--colour"},
        {"--width"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo0=10", "elo1=10"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo0=0", "elo1=5", "alpha=0"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo0=0", "elo1=x"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo1=5"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--concurrency", "0"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--concurrency", "2"}, // needs --seed
        {"--width", "6", "--horz", "a", "--vert", "b", "--game", "1"},        // needs --seed
        {"--width", "6", "--horz", "a", "--vert", "b", "--seed", "1", "--game", "2"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--seed", "1", "--game", "3-2"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--seed", "-1"},
        {"--width", "6", "--tournament", "a"},
        {"--width", "6", "--tournament", "a", "b", "--horz", "a"},
        {"--width", "6", "--tournament", "a", "b", "--sprt", "elo0=0", "elo1=5"},
        {"--width", "6", "--merge", "r.jsonl"},
        {"--merge", "r.jsonl", "--results", "s.jsonl"},
        {"--merge"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--stats-every", "0"},
        // SPRT hypotheses beyond +-1000 Elo, and options that do not go together.
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo0=0", "elo1=1e6"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo0=1e6", "elo1=2e6"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--openings", "o", "--random-openings", "2"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--random-openings", "0"},
        {"--width", "6", "--tournament", "a", "b", "--swap-sides"},
        {"--width", "6", "--tournament", "a", "b", "c", "--names", "x", "y"},
        {"--width", "6", "--horz", "a", "--vert", "b", "--resume", "r.jsonl"}, // needs --seed
        {"--width", "6", "--horz", "a", "--vert", "b", "--seed", "1", "--resume", "r.jsonl",
         "--results", "s.jsonl"},
        {"--replay", "r.jsonl"},
        {"--replay", "r.jsonl", "--game", "1-2"},
        {"--replay", "r.jsonl", "--game", "1", "--width", "6"},
    };
    for (const auto &args : bad) {
        std::string error;
        // Only the first word and the count are printed to tell which set failed.
        EXPECT_FALSE(ParseMatchOptions(args, error)) << args[0] << " " << args.size();
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    auto ok = ParseMatchOptions({"--width", "8", "--horz", "a", "--vert", "b", "--first",
                                 "vertical", "--games", "3", "--alternate", "--time-limit", "2",
                                 "--save", "x.gam"},
                                error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width, 8);
    EXPECT_EQ(ok->firstMover, O_VERT);
    EXPECT_EQ(ok->games, 3);
    EXPECT_TRUE(ok->alternate);
    EXPECT_EQ(ok->timeLimit, 2);
    EXPECT_EQ(ok->saveFile, "x.gam");
    // seed stays unset when --seed is absent, and concurrency defaults to 1.
    EXPECT_FALSE(ok->seed);
    EXPECT_EQ(ok->concurrency, 1);

    // The largest 64-bit unsigned value must parse as a seed.
    auto full = ParseMatchOptions(
        {"--width", "6", "--tournament", "a", "b", "c", "--games", "2", "--seed",
         "18446744073709551615", "--game", "3-12", "--concurrency", "4", "--results", "r.jsonl",
         "--save-dir", "g", "--stats-every", "10"},
        error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->tournamentFiles, (std::vector<std::string>{"a", "b", "c"}));
    // Three personalities form three pairs, each played both ways, so 6 pairings of 2 games each
    // make 12; --game 3-12 then selects an inclusive range inside that total.
    EXPECT_EQ(TotalGames(*full), 12);
    EXPECT_EQ(*full->seed, 18446744073709551615ull);
    EXPECT_EQ(full->firstGame, 3);
    EXPECT_EQ(full->lastGame, 12);
    EXPECT_EQ(full->concurrency, 4);
    EXPECT_EQ(full->statsEvery, 10);

    // SPRT settings may come in any order; alpha, not given here, takes 0.05.
    auto sprt = ParseMatchOptions({"--width", "6", "--horz", "a", "--vert", "b", "--sprt",
                                   "beta=0.1", "elo1=5", "elo0=-5", "--games", "9"},
                                  error);
    ASSERT_TRUE(sprt) << error;
    ASSERT_TRUE(sprt->sprt);
    EXPECT_EQ(sprt->sprt->elo0, -5);
    EXPECT_EQ(sprt->sprt->elo1, 5);
    EXPECT_EQ(sprt->sprt->alpha, 0.05);
    EXPECT_EQ(sprt->sprt->beta, 0.1);
    EXPECT_EQ(sprt->games, 9);
    // Without --games the test, not a count, ends the match.
    auto open = ParseMatchOptions(
        {"--width", "6", "--horz", "a", "--vert", "b", "--sprt", "elo0=-1000", "elo1=1000"}, error);
    ASSERT_TRUE(open) << error;
    // SPRT_GAMES is then only the upper bound on the game count.
    EXPECT_EQ(open->games, SPRT_GAMES);
    // -h and --version parse alone, without --width or personalities.
    for (const char *flag : {"-h", "--version"})
        EXPECT_TRUE(ParseMatchOptions({flag}, error)) << flag;

    // --merge takes the following words as results files and needs no width.
    auto merge = ParseMatchOptions({"--merge", "a.jsonl", "b.jsonl"}, error);
    ASSERT_TRUE(merge) << error;
    EXPECT_EQ(merge->mergeFiles.size(), 2u);
    auto help = ParseMatchOptions({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

// Exit code 2 marks a personality file that cannot be read, and the error text names that file.
TEST(MatchRunner, MissingPersonalityFileIsExitCodeTwo) {
    MatchOptions options;
    options.width = 6;
    options.horzFile = GOLDEN_DIR + "no_such.per";
    options.vertFile = GOLDEN_DIR + "scout.per";
    std::ostringstream out, err;
    EXPECT_EQ(RunMatch(options, out, err), 2);
    EXPECT_NE(err.str().find("no_such.per"), std::string::npos);
    // A path that exists but is a folder is refused with the same code.
    options.horzFile = GOLDEN_DIR; // a folder is not a personality file
    EXPECT_EQ(RunMatch(options, out, err), 2);
}

TEST(MatchRunner, SavesTheLastPositionAsASavedGame) {
    MatchOptions options;
    options.width = 6;
    options.horzFile = GOLDEN_DIR + "default.per";
    options.vertFile = GOLDEN_DIR + "default.per";
    // A folder of this run's own: a fixed name in the shared temporary folder could meet
    // another run's file.
    std::string folder = ::testing::TempDir() + "zarvik_match_XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own writable buffer
    // is passed; it returns null on failure.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    options.saveFile = folder + "/match_last.gam";
    std::ostringstream out, err;
    ASSERT_EQ(RunMatch(options, out, err), 0);
    std::ifstream saved(options.saveFile, std::ios::binary);
    const auto lines = Lines(saved);
    // The folder is removed before the checks, so a failing assertion below does not leave it
    // behind.
    std::filesystem::remove_all(folder);
    ASSERT_GE(lines.size(), 4u);
    // Saved games use CRLF line ends, and Lines keeps the '\r'.
    EXPECT_EQ(lines[0], "ZARVIK:_Game_Status\r");
    EXPECT_EQ(lines[1], "Dimension 6\r");
    EXPECT_EQ(lines.back(), "End of ZARVIK! Game Definition\r");
}
