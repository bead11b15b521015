// SPDX-License-Identifier: GPL-3.0-or-later
// zarvik-match beyond its original lines: seeded games that give the same results however
// they are spread (one process, worker processes, game ranges merged later), the SPRT
// stopping a match, tournaments, saved games, the progress line, and the results files with
// their reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/saved_game.h"
#include "game_record.h"
#include "match.h"
#include "player/personality.h"
#include "player/random.h"
#include "report_recorder.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
// The folder of the golden games, whose personality files these matches use.
const std::string GOLDEN = std::string(ZARVIK_TEST_DATA) + "/golden/";

// Outcome of one run; code stays -1 when the options never parsed or, in StoppedRun, when the
// process did not exit normally.
struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

// Parses and runs a match in this process with both streams captured; progress is set on the
// parsed options rather than by an argument. A parse failure is recorded as a test failure and
// returns code -1 with empty texts.
Ran RunWith(std::vector<std::string> args, bool progress = false) {
    std::string error;
    auto options = ParseMatchOptions(args, error);
    EXPECT_TRUE(options) << error;
    Ran run;
    if (!options)
        return run;
    options->progress = progress;
    std::ostringstream out, err;
    run.code = RunMatch(*options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The text without the lines that hold timings, which differ from run to run.
std::string WithoutTimes(const std::string &text) {
    // Every kept line gets a '\n', so a last line without one gains it; both sides of each
    // comparison pass through here, so that difference cancels out.
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("time per move ", 0) != 0)
            kept += line + '\n';
    return kept;
}

// Returns the text from the first occurrence of start to its end, or the empty string when start
// is absent, which the callers' emptiness checks catch.
std::string From(const std::string &text, const std::string &start) {
    const auto at = text.find(start);
    return at == std::string::npos ? "" : text.substr(at);
}

// A results file without the times of the moves.
std::string RecordsWithoutTimes(const fs::path &file) {
    // Each line is parsed and written back with both move-time lists emptied, so two files compare
    // equal when everything but the timings agrees; a line that does not parse is a test failure.
    std::istringstream in(ReadWholeFile(file));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        GameRecord r;
        std::string error;
        EXPECT_TRUE(ParseResultLine(line, r, error)) << error;
        r.horzMoveMicros.clear();
        r.vertMoveMicros.clear();
        kept += ResultLine(r) + '\n';
    }
    return kept;
}

class MatchRun : public ::testing::Test {
  protected:
    // Each test gets a folder named after it, cleared and recreated so files from an earlier run
    // cannot satisfy an existence check; nothing removes it after the test.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("zarvik_match_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string In(const std::string &name) const { return (dir / name).string(); }
    // A file of tests/data with every factor it leaves out written in at its default value.
    std::string Completed(const char *name) const {
        // The completed text is written into the test's folder under the same name, and that path
        // is returned.
        std::istringstream in(DataFile(name));
        Personality p;
        ReadPersonality(in, p);
        std::ostringstream text;
        WritePersonality(text, p);
        WriteWholeFile(dir / name, text.str());
        return In(name);
    }
    fs::path dir;
};

// Six games with alternating first mover and seed 11, the base that many tests extend with With.
const std::vector<std::string> SEEDED = {"--width",     "6",
                                         "--horz",      GOLDEN + "default.per",
                                         "--vert",      GOLDEN + "scout.per",
                                         "--games",     "6",
                                         "--alternate", "--seed",
                                         "11"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(MatchRun, SeededGamesDoNotDependOnHowTheyAreSpread) {
    // The same six games in one process and over two workers must print and record the same,
    // timings aside.
    const Ran one = RunWith(With(SEEDED, {"--results", In("one.jsonl")}));
    ASSERT_EQ(one.code, 0) << one.err;
    ResetRandomForTests(); // the generator's state before a game must not matter
    const Ran two = RunWith(With(SEEDED, {"--concurrency", "2", "--results", In("two.jsonl")}));
    ASSERT_EQ(two.code, 0) << two.err;
    EXPECT_EQ(WithoutTimes(two.out), WithoutTimes(one.out));
    EXPECT_EQ(RecordsWithoutTimes(In("two.jsonl")), RecordsWithoutTimes(In("one.jsonl")));

    // Two ranges split inside a pair, the second one first in the merge.
    ASSERT_EQ(RunWith(With(SEEDED, {"--game", "4-6", "--results", In("b.jsonl")})).code, 0);
    const Ran a = RunWith(With(SEEDED, {"--game", "1-3", "--results", In("a.jsonl")}));
    ASSERT_EQ(a.code, 0);
    EXPECT_NE(a.out.find("incomplete 1\n"), std::string::npos);
    // Merging the ranges in reverse order must reproduce the statistics block of the whole run,
    // with all three pairs complete again.
    const Ran merged = RunWith({"--merge", In("b.jsonl"), In("a.jsonl")});
    ASSERT_EQ(merged.code, 0) << merged.err;
    const std::string statistics = WithoutTimes(From(one.out, "statistics games 6"));
    EXPECT_NE(statistics.find("pairs 3 "), std::string::npos);
    EXPECT_EQ(WithoutTimes(merged.out), statistics);

    // One game replayed alone is the same game.
    const Ran fourth = RunWith(With(SEEDED, {"--game", "4"}));
    const std::string game4 = From(fourth.out, "game 4 ");
    // From game 4's header up to its summary line; that block must appear unchanged in the
    // six-game run.
    const std::string lines4 = game4.substr(0, game4.find("summary"));
    ASSERT_FALSE(lines4.empty());
    EXPECT_NE(one.out.find(lines4), std::string::npos);
}

TEST_F(MatchRun, NewLinesFollowTheSummaryWithTheTimesLast) {
    // The golden games hold the lines before; here the order of what follows them.
    ResetRandomForTests();
    const Ran run = RunWith({"--width", "6", "--horz", GOLDEN + "default.per", "--vert",
                             GOLDEN + "scout.per", "--games", "2"});
    ASSERT_EQ(run.code, 0);
    // The tail starts at the summary; the checks below fix the order as statistics, then A's
    // timings, then B's.
    const std::string tail = From(run.out, "\nsummary games 2\n");
    ASSERT_FALSE(tail.empty());
    const auto statistics = tail.find("\npersonality Scout wins 2\nstatistics games 2\n");
    const auto timesA = tail.find("\ntime per move A Mr. Uno Everything median ");
    const auto timesB = tail.find("\ntime per move B Scout median ");
    ASSERT_NE(statistics, std::string::npos) << tail;
    ASSERT_NE(timesA, std::string::npos);
    ASSERT_NE(timesB, std::string::npos);
    EXPECT_LT(statistics, timesA);
    EXPECT_LT(timesA, timesB);
    // The only newline after the start of B's timing line is the last character, so that line ends
    // the output.
    EXPECT_EQ(tail.find('\n', timesB + 1), tail.size() - 1); // the last line
    // Without progress nothing is written to the error stream.
    EXPECT_TRUE(run.err.empty());
}

TEST_F(MatchRun, SprtStopsALopsidedMatchWhereverTheGamesArePlayed) {
    // Scout as Horizontal moving first beats the default personality every time.
    const std::vector<std::string> args = {"--width",   "6",
                                           "--horz",    GOLDEN + "scout.per",
                                           "--vert",    GOLDEN + "default.per",
                                           "--games",   "100",
                                           "--seed",    "1",
                                           "--sprt",    "elo0=0",
                                           "elo1=100",  "alpha=0.05",
                                           "beta=0.05", "--stats-every",
                                           "5"};
    const Ran one = RunWith(args);
    ASSERT_EQ(one.code, 0);
    // The test accepts H1 after game 12, and no game 13 starts even though 100 were allowed.
    EXPECT_NE(one.out.find("\nsummary games 12\n"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find(" accepted H1 (elo1)\n"), std::string::npos);
    EXPECT_EQ(one.out.find("game 13 "), std::string::npos);
    // Statistics on the way: after games 5 and 10, before the next game.
    const auto atFive = one.out.find("\nstatistics games 5\n");
    ASSERT_NE(atFive, std::string::npos);
    EXPECT_LT(one.out.find("\ngame 5 "), atFive);
    EXPECT_LT(atFive, one.out.find("\ngame 6 "));
    // Statistics printed on the way end with 'no decision', and the next game follows straight
    // after them.
    EXPECT_NE(one.out.find(" no decision\ngame 6 "), std::string::npos);
    EXPECT_NE(one.out.find("\nstatistics games 10\n"), std::string::npos);
    // With two workers the match must stop at the same game with the same output.
    const Ran two = RunWith(With(args, {"--concurrency", "2"}));
    EXPECT_EQ(WithoutTimes(two.out), WithoutTimes(one.out));
}

TEST_F(MatchRun, TournamentPlaysEveryPairBothWays) {
    // hand_edited.per leaves factors out, so Completed writes a full copy first.
    const Ran run = RunWith({"--width", "6", "--tournament", GOLDEN + "default.per",
                             GOLDEN + "scout.per", Completed("hand_edited.per"), "--games", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    // With three personalities and one game per pairing, each ordered pair of different
    // personalities plays once: 3 times 2 makes the six games, numbered by the first personality,
    // then the second.
    const char *games[] = {
        "game 1 width 6 first H horz Mr. Uno Everything vert Scout\n",
        "game 2 width 6 first H horz Mr. Uno Everything vert Fast and Loose\n",
        "game 3 width 6 first H horz Scout vert Mr. Uno Everything\n",
        "game 6 width 6 first H horz Fast and Loose vert Scout\n",
    };
    for (const char *game : games)
        EXPECT_NE(run.out.find(game), std::string::npos) << game;
    EXPECT_NE(run.out.find("\nsummary games 6\nH wins "), std::string::npos);
    EXPECT_NE(run.out.find("\ncrosstable "), std::string::npos);
    // Every personality played four games, and all games were decided.
    for (const char *who :
         {"\n1 Mr. Uno Everything wins ", "\n2 Scout wins ", "\n3 Fast and Loose wins "})
        EXPECT_NE(run.out.find(who), std::string::npos) << who;
    // Decided games only: undecided must be 0, and the first-mover line comes next.
    EXPECT_NE(run.out.find("\nundecided 0\nfirst mover wins "), std::string::npos);
    // Timing lines in a tournament are numbered by personality rather than lettered A and B.
    EXPECT_NE(run.out.find("\ntime per move 3 Fast and Loose median "), std::string::npos);
}

TEST_F(MatchRun, SaveDirHoldsEveryGameAsTheGameOpensIt) {
    // Two games with --save-dir must leave exactly four files, a text record and a saved game for
    // each.
    const Ran run = RunWith(With(SEEDED, {"--games", "2", "--save-dir", In("games")}));
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char *name : {"game-000001.txt", "game-000002.txt"}) {
        // The record: who played, the start, every move with its time, the result.
        const std::string text = ReadWholeFile(dir / "games" / name);
        EXPECT_EQ(text.rfind("game ", 0), 0u) << text;
        for (const char *part : {" seed 11 width 6 first ", "\nhorz Mr. Uno Everything file ",
                                 "\nvert Scout file ", "\nstart \n", " ms\n", "\nresult "})
            EXPECT_NE(text.find(part), std::string::npos) << part << '\n' << text;
    }
    for (const char *name : {"game-000001.gam", "game-000002.gam"}) {
        const std::string text = ReadWholeFile(dir / "games" / name);
        // Each saved game starts with the CRLF header the board reader expects.
        ASSERT_EQ(text.rfind("ZARVIK:_Game_Status\r\nDimension 6\r\n", 0), 0u) << name;
        ReportRecorder reports;
        Board board(DEFAULT_WIDTH);
        std::istringstream in(text);
        in >> board;
        // Loading raises no report, and writing the board out again must give the file byte for
        // byte.
        EXPECT_TRUE(reports.reports.empty()) << name;
        EXPECT_EQ(board.gameOver, 1) << name; // both games were won
        std::ostringstream again;
        again << board;
        EXPECT_EQ(again.str(), text) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "games"), fs::directory_iterator()), 4);
}

TEST_F(MatchRun, ProgressLineOnlyWhenAskedFor) {
    const std::vector<std::string> args = With(SEEDED, {"--games", "2"});
    // Progress goes to the error stream only; the printed output is the same with or without it.
    const Ran quiet = RunWith(args, false);
    EXPECT_TRUE(quiet.err.empty());
    const Ran shown = RunWith(args, true);
    // Each update starts with '\r' and ends with ESC [K, which erases the rest of the terminal
    // line.
    EXPECT_NE(shown.err.find("\rgames 1/2, A "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find(" left\033[K"), std::string::npos);
    // The last four characters are '\r', ESC, '[' and 'K', clearing the line after the final
    // update.
    EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K"); // cleared at the end
    EXPECT_EQ(WithoutTimes(shown.out), WithoutTimes(quiet.out));
}

TEST_F(MatchRun, BadInputLeavesNothingHalfWritten) {
    // A missing personality must stop the match before any output file or folder is created.
    const Ran missing =
        RunWith({"--width", "6", "--horz", In("nowhere.per"), "--vert", GOLDEN + "scout.per",
                 "--results", In("r.jsonl"), "--save-dir", In("games")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("nowhere.per"), std::string::npos);
    EXPECT_FALSE(fs::exists(In("r.jsonl")));
    EXPECT_FALSE(fs::exists(In("games")));
    // A factor value with trailing letters makes the file damaged; it is refused with code 2
    // before any game output.
    WriteWholeFile(In("damaged.per"), "START\r\nNodeMajor 3\r\nNodeMinor 9x\r\nEND\r\n");
    const Ran damaged = RunWith({"--width", "6", "--horz", GOLDEN + "scout.per", "--vert",
                                 In("damaged.per"), "--results", In("r.jsonl")});
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.err.find("damaged.per' is damaged"), std::string::npos) << damaged.err;
    EXPECT_TRUE(damaged.out.empty());
    EXPECT_FALSE(fs::exists(In("r.jsonl")));

    // A results file with a damaged line, one from another match, one that is missing.
    ASSERT_EQ(RunWith(With(SEEDED, {"--games", "2", "--results", In("good.jsonl")})).code, 0);
    const std::string good = ReadWholeFile(In("good.jsonl"));
    WriteWholeFile(In("cut.jsonl"), good.substr(0, good.size() - 20) + "\n");
    const Ran cut = RunWith({"--merge", In("good.jsonl"), In("cut.jsonl")});
    EXPECT_EQ(cut.code, 2);
    EXPECT_NE(cut.err.find("cut.jsonl:2: damaged result line ("), std::string::npos) << cut.err;
    EXPECT_TRUE(cut.out.empty());

    // A width 7 match writes records of another match, which a merge with the width 6 file
    // refuses.
    ASSERT_EQ(RunWith({"--width", "7", "--horz", GOLDEN + "scout.per", "--vert",
                       GOLDEN + "default.per", "--results", In("other.jsonl")})
                  .code,
              0);
    const Ran mixed = RunWith({"--merge", In("good.jsonl"), In("other.jsonl")});
    EXPECT_EQ(mixed.code, 2);
    EXPECT_NE(mixed.err.find("different matches"), std::string::npos) << mixed.err;

    const Ran absent = RunWith({"--merge", In("absent.jsonl")});
    EXPECT_EQ(absent.code, 2);
    EXPECT_NE(absent.err.find("absent.jsonl"), std::string::npos);

    // The same seeded games merged twice count once.
    const Ran twice = RunWith({"--merge", In("good.jsonl"), In("good.jsonl")});
    EXPECT_EQ(twice.code, 0);
    EXPECT_NE(twice.out.find("statistics games 2\n"), std::string::npos);
    EXPECT_NE(twice.err.find("2 games found more than once"), std::string::npos);
}

// A personality file with every factor; the name and the changed factors as given.
std::string PersonalityText(const std::string &name,
                            std::vector<std::pair<int32_t Personality::*, int32_t>> changes = {}) {
    // Each change pairs a pointer to an int32_t member of Personality with the value to store
    // there; all other factors keep their defaults.
    Personality p;
    p.SetName(name.c_str());
    for (const auto &[field, value] : changes)
        p.*field = value;
    std::ostringstream text;
    WritePersonality(text, p);
    return text.str();
}

TEST_F(MatchRun, BrokenPersonalitiesAreRefusedBeforeAnyGame) {
    const std::string full = PersonalityText("Full");
    std::string thirteen = full, misspelt = full;
    // Erases the NodeRandom line up to and including its newline, so the file lacks exactly that
    // factor.
    thirteen.erase(thirteen.find("NodeRandom"), thirteen.find('\n', thirteen.find("NodeRandom")) -
                                                    thirteen.find("NodeRandom") + 1);
    // PathIsWinner is 12 characters long; replacing it with the misspelt name leaves that factor
    // without a value.
    misspelt.replace(misspelt.find("PathIsWinner"), 12, "PathIsWiner");
    // Each file must be refused with code 2 and an error giving the file name with its closing
    // quote and the reason; the binary content is built with an explicit length of 15 so its zero
    // bytes stay in the string.
    const struct {
        const char *file;
        std::string content;
        const char *why;
    } cases[] = {
        {"empty.per", "", "is empty"},
        {"binary.per", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\x03\0>\0", 15), "no factor"},
        {"no_factor.per", "START\r\nName Nobody\r\nEND\r\n", "no factor"},
        {"thirteen.per", thirteen, "no value for NodeRandom"},
        {"misspelt.per", misspelt, "no value for PathIsWinner"},
        {"folder.per", "", "not a regular file"},
    };
    for (const auto &c : cases) {
        // folder.per is created as a directory, so its content is not used.
        if (std::string(c.file) == "folder.per")
            fs::create_directories(dir / c.file);
        else
            WriteWholeFile(dir / c.file, c.content);
        const Ran run = RunWith({"--width", "6", "--horz", GOLDEN + "scout.per", "--vert",
                                 In(c.file), "--results", In("r.jsonl")});
        EXPECT_EQ(run.code, 2) << c.file;
        EXPECT_NE(run.err.find(std::string(c.file) + "'"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.file;
    }
    // No case gets as far as creating the results file.
    EXPECT_FALSE(fs::exists(In("r.jsonl")));
}

TEST_F(MatchRun, OutputPathsAreCheckedBeforeTheFirstGame) {
    // A plain file where --save-dir needs a folder.
    WriteWholeFile(In("plain"), "x");
    const std::vector<std::vector<std::string>> outputs = {
        {"--save", In("nodir/x.gam")},
        {"--save", dir.string()},
        {"--save-dir", In("plain")},
        {"--results", In("nodir/r.jsonl")},
    };
    for (const auto &output : outputs) {
        const Ran run = RunWith(With({"--width", "6", "--horz", GOLDEN + "scout.per", "--vert",
                                      GOLDEN + "default.per"},
                                     output));
        EXPECT_EQ(run.code, 2) << output[0];
        EXPECT_TRUE(run.out.empty()) << output[0];
        // Each bad path gives exactly one line of error output, and no game is played.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// The start line of every game of the output, in order.
std::vector<std::string> Starts(const std::string &out) {
    std::vector<std::string> starts;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("start ", 0) == 0)
            starts.push_back(line);
    return starts;
}

TEST_F(MatchRun, RandomStartsArePairedAndReplay) {
    // Six alternating games with seed 5 and four random opening nodes each.
    const std::vector<std::string> args = {
        "--width",   "7", "--horz", GOLDEN + "default.per", "--vert", GOLDEN + "scout.per",
        "--games",   "6", "--alternate", "--seed", "5", "--random-openings", "4",
        "--results", In("r.jsonl")};
    const Ran one = RunWith(args);
    ASSERT_EQ(one.code, 0) << one.err;
    // The generator state is reset between the runs to show it does not steer seeded games.
    ResetRandomForTests();
    const Ran two = RunWith(args);
    EXPECT_EQ(WithoutTimes(two.out), WithoutTimes(one.out));
    const std::vector<std::string> starts = Starts(one.out);
    ASSERT_EQ(starts.size(), 6u);
    // Both games of a pair start from the same position; different pairs draw different ones.
    for (std::size_t pair = 0; pair < 3; ++pair)
        EXPECT_EQ(starts[2 * pair], starts[2 * pair + 1]) << pair;
    EXPECT_NE(starts[0], starts[2]);
    // Each node is written as side, kind and two coordinates, four words each, so four nodes make
    // 16 words and 16 spaces after 'start'.
    EXPECT_EQ(std::count(starts[0].begin(), starts[0].end(), ' '), 16); // four nodes

    // A game printed again from the results file: its lines as the match printed them, up to
    // the path (whose nodes the replayed board may list in another order).
    const Ran replay = RunWith({"--replay", In("r.jsonl"), "--game", "4"});
    ASSERT_EQ(replay.code, 0) << replay.err;
    // find + 1 keeps the newline before path; if path is missing, npos + 1 wraps to 0 and the
    // empty text then fails the prefix check.
    const std::string lines = replay.out.substr(0, replay.out.find("\npath") + 1);
    EXPECT_EQ(lines.rfind("game 4 width 7 first V\nstart ", 0), 0u) << lines;
    // The replayed lines must occur unchanged in the original output.
    EXPECT_NE(one.out.find(lines), std::string::npos) << lines;
}

TEST_F(MatchRun, AFixedPersonalityPlaysOtherGamesFromOtherStarts) {
    // With NodeRandom 0 every game from the empty board is the same game.
    WriteWholeFile(In("fixed.per"), PersonalityText("Fixed", {{&Personality::NodeRandom, 0}}));
    // Returns the move lines of games 1 to 3: from the newline ending each game's header up to its
    // result line.
    auto games = [&](std::vector<std::string> more) {
        const Ran run = RunWith(With({"--width", "7", "--horz", In("fixed.per"), "--vert",
                                      In("fixed.per"), "--games", "3", "--seed", "2"},
                                     more));
        EXPECT_EQ(run.code, 0) << run.err;
        std::vector<std::string> moves;
        for (int k = 1; k <= 3; ++k) {
            const std::string from = From(run.out, "game " + std::to_string(k) + " ");
            moves.push_back(from.substr(from.find('\n'), from.find("\nresult ") - from.find('\n')));
        }
        return moves;
    };
    const auto same = games({});
    EXPECT_EQ(same[0], same[1]);
    EXPECT_EQ(same[1], same[2]);
    // Two random opening nodes are enough to make neighbouring games differ.
    const auto varied = games({"--random-openings", "2"});
    EXPECT_NE(varied[0], varied[1]);
    EXPECT_NE(varied[1], varied[2]);
}

TEST_F(MatchRun, OpeningsFilesAreUsedInTurnAndCheckedByLine) {
    // A line starting with '#', a blank line and a CRLF line end are all accepted; the file yields
    // two starts.
    WriteWholeFile(In("two.txt"), "# two starts\nH M 3 3 V m 2 2\n\nV M 0 0\r\n");
    const Ran run = RunWith({"--width", "6", "--horz", GOLDEN + "default.per", "--vert",
                             GOLDEN + "scout.per", "--games", "6", "--swap-sides", "--openings",
                             In("two.txt")});
    ASSERT_EQ(run.code, 0) << run.err;
    // Six games are three pairs; the starts are used in turn, one per pair, wrapping back to the
    // first for pair three.
    const std::vector<std::string> expected = {
        "start H M 3 3 V m 2 2", "start H M 3 3 V m 2 2", "start V M 0 0",
        "start V M 0 0",         "start H M 3 3 V m 2 2", "start H M 3 3 V m 2 2"};
    EXPECT_EQ(Starts(run.out), expected);
    // --swap-sides: the personalities change sides in the second game of each pair.
    EXPECT_NE(run.out.find("game 1 width 6 first H horz Mr. Uno Everything vert Scout\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("game 2 width 6 first H horz Scout vert Mr. Uno Everything\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\npairs 3 A "), std::string::npos) << run.out;

    // Each bad openings file is refused with code 2 and a message naming the line and, where there
    // is one, the node by its number.
    const struct {
        const char *content;
        const char *message;
    } bad[] = {
        {"H M 0 0\nH M 6 0\n", "line 2: node 1 (M 6 0) is not on a board of width 6"},
        {"H M 1 1 V M 1 1\n", "line 1: node 2 (M 1 1) is taken already"},
        {"H M 0 0 H M 1 0 H M 2 0 H M 3 0 H M 4 0 H M 5 0\n", "line 1: the position already "
                                                             "has a winner"},
        {"H X 1 1\n", "line 1: node 1 is not written"},
        {"# nothing\n", "holds no start position"},
    };
    for (const auto &b : bad) {
        WriteWholeFile(In("bad.txt"), b.content);
        const Ran refused = RunWith({"--width", "6", "--horz", GOLDEN + "default.per", "--vert",
                                     GOLDEN + "scout.per", "--openings", In("bad.txt")});
        EXPECT_EQ(refused.code, 2) << b.content;
        EXPECT_NE(refused.err.find(b.message), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.empty());
    }
}

TEST_F(MatchRun, ASideWithNoMoveForfeits) {
    // With GameTreeMaxBreadth 0 this side is the one with no move to make.
    WriteWholeFile(In("idle.per"),
                   PersonalityText("Idle", {{&Personality::GameTreeMaxBreadth, 0}}));
    const Ran run = RunWith({"--width", "6", "--horz", GOLDEN + "scout.per", "--vert",
                             In("idle.per"), "--games", "2", "--alternate", "--results",
                             In("r.jsonl"), "--name-horz", "Scout Two"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The old lines keep their words; the statistics charge the forfeit.
    EXPECT_NE(run.out.find("\nresult none moves 0\n"), std::string::npos) << run.out;
    // The plain lines show no winner, yet the statistics give Scout Two both wins and charge both
    // forfeits to B.
    EXPECT_NE(run.out.find("\nH wins 0 (Scout Two)\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nundecided 2\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nA Scout Two wins 2 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nforfeits 2 by A 0 by B 2 (no move it would make: a loss)\n"),
              std::string::npos);
    // With no losses in its one pair, A's Elo estimate is +inf rather than a number.
    EXPECT_NE(run.out.find("\nelo A-B +inf 95% "), std::string::npos);
    EXPECT_NE(run.out.find(" (no losses in 1 pairs)\n"), std::string::npos) << run.out;
    const std::string records = ReadWholeFile(In("r.jsonl"));
    // The results file records the winner and the forfeiting side, and a replay prints both.
    EXPECT_NE(records.find("\"winner\":\"H\",\"moves\":1,"), std::string::npos) << records;
    EXPECT_NE(records.find("\"forfeit\":\"V\""), std::string::npos);
    const Ran replay = RunWith({"--replay", In("r.jsonl"), "--game", "1"});
    EXPECT_NE(replay.out.find("\nresult H moves 1 forfeit V (no move it would make)\n"),
              std::string::npos)
        << replay.out;
}

TEST_F(MatchRun, SprtWithoutGamesStopsOnTheTest) {
    // Scout as Horizontal moving first beats the default personality every time.
    const struct {
        const char *elo0;
        const char *elo1;
        const char *games;
    } cases[] = {{"elo0=0", "elo1=100", "\nsummary games 12\n"},
                 {"elo0=-1000", "elo1=1000", "\nsummary games 1\n"}};
    for (const auto &c : cases) {
        const Ran run = RunWith({"--width", "6", "--horz", GOLDEN + "scout.per", "--vert",
                                 GOLDEN + "default.per", "--seed", "1", "--sprt", c.elo0, c.elo1},
                                true);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(c.games), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(" accepted H1 (elo1)\n"), std::string::npos) << run.out;
        // The progress line shows the cap of 100000 games and an infinite Elo after a single win.
        EXPECT_NE(run.err.find("\rgames 1/100000, A 1-0 elo +inf, llr "), std::string::npos)
            << run.err;
        // Neither the statistics nor the LLR may print nan or an infinite LLR.
        for (const char *never : {"nan", "llr -inf", "llr inf"})
            EXPECT_EQ(run.out.find(never), std::string::npos) << never;
    }
}

TEST_F(MatchRun, OlderResultsFilesStillMerge) {
    // Written by the version before start positions, moves and forfeits were recorded.
    const Ran merged =
        RunWith({"--merge", std::string(ZARVIK_TEST_DATA) + "/match/before_moves.jsonl"});
    // The old file's 4 games merge into 2 complete pairs.
    ASSERT_EQ(merged.code, 0) << merged.err;
    EXPECT_NE(merged.out.find("statistics games 4\n"), std::string::npos);
    EXPECT_NE(merged.out.find("\npairs 2 A 2-0 0 1-1 0 0-2 2 with undecided 0 incomplete 0\n"),
              std::string::npos)
        << merged.out;
    const Ran replay = RunWith(
        {"--replay", std::string(ZARVIK_TEST_DATA) + "/match/before_moves.jsonl", "--game", "1"});
    // A game without recorded moves cannot be replayed, which is exit code 2.
    EXPECT_EQ(replay.code, 2);
    EXPECT_NE(replay.err.find("without its moves"), std::string::npos);
}

// Runs zarvik-match in a process group of its own, sends it signal once its output shows
// game 4 started, and returns what it printed and its exit status; every process of the group
// must be gone once it has ended.
Ran StoppedRun(const std::vector<std::string> &args, int signal) {
    // Pipe carrying the child's standard output to this process; standard error is inherited.
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Child and parent both set the process group, so it is in place whichever of them runs
        // first.
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char *> argv = {const_cast<char *>(ZARVIK_MATCH_PROGRAM)};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZARVIK_MATCH_PROGRAM, argv.data());
        // Reached only if execv fails; _exit skips the test process's exit handlers in the child.
        _exit(127);
    }
    setpgid(pid, pid);
    // The parent closes its write end so read returns 0 once every process holding the pipe has
    // closed it.
    close(out[1]);
    Ran run;
    char buffer[4096];
    bool sent = false;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(n));
        // The signal goes to the match's own process once, as soon as game 4 shows in the output;
        // reading then continues to the end.
        if (!sent && run.out.find("\ngame 4 ") != std::string::npos) {
            kill(pid, signal);
            sent = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A process ended by a signal rather than by exit leaves code -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(sent);
    // kill with a negative pid and signal 0 probes the whole group; failing with ESRCH means no
    // process of it is left.
    EXPECT_EQ(kill(-pid, 0), -1) << "a process of the match outlived it";
    EXPECT_EQ(errno, ESRCH);
    return run;
}

TEST_F(MatchRun, AStoppedMatchLeavesNoProcessAndResumesToTheSameStatistics) {
    // 24 alternating games with seed 9 and two random opening nodes; the whole run gives the
    // statistics the resumed runs must match.
    const std::vector<std::string> match = {
        "--width", "7",  "--horz", GOLDEN + "default.per", "--vert", GOLDEN + "scout.per",
        "--games", "24", "--alternate", "--seed", "9", "--random-openings", "2"};
    const Ran whole = RunWith(match);
    ASSERT_EQ(whole.code, 0) << whole.err;
    const std::string expected = WithoutTimes(From(whole.out, "statistics games 24\n"));
    // The exit codes are 128 plus the signal number: 143 for SIGTERM (15), 130 for SIGINT (2).
    const struct {
        const char *concurrency;
        int signal;
        int code;
        const char *name;
    } cases[] = {{"1", SIGTERM, 143, "SIGTERM"}, {"2", SIGINT, 130, "SIGINT"}};
    for (const auto &c : cases) {
        const std::string file = In(std::string("stopped-") + c.concurrency + ".jsonl");
        const Ran stopped =
            StoppedRun(With(match, {"--concurrency", c.concurrency, "--results", file}), c.signal);
        EXPECT_EQ(stopped.code, c.code) << stopped.out;
        ASSERT_FALSE(stopped.out.empty());
        EXPECT_EQ(stopped.out.back(), '\n'); // whole lines only
        EXPECT_NE(stopped.out.find(std::string("\nstopped by ") + c.name + " after "),
                  std::string::npos)
            << stopped.out;
        EXPECT_NE(stopped.out.find("; to resume, run the same command with --resume " +
                                   file + "\n"),
                  std::string::npos);
        // The stopped run never reaches the final statistics.
        EXPECT_EQ(stopped.out.find("statistics games 24\n"), std::string::npos);
        // Resuming with the same command plays only the missing games and ends in the same
        // statistics.
        const Ran resumed = RunWith(With(match, {"--resume", file}));
        ASSERT_EQ(resumed.code, 0) << resumed.err;
        EXPECT_EQ(WithoutTimes(From(resumed.out, "statistics games 24\n")), expected);
        EXPECT_EQ(resumed.out.find("game 1 "), std::string::npos); // not played again
        // A changed width makes the results file belong to another match, and it is refused.
        const Ran other = RunWith(With(match, {"--resume", file, "--width", "8"}));
        EXPECT_EQ(other.code, 2);
        EXPECT_NE(other.err.find("of another match"), std::string::npos) << other.err;
    }
}

TEST(ResultLine, WritesAndReadsBack) {
    GameRecord r;
    // The largest 64-bit seed must survive the round trip.
    r.seed = 18446744073709551615ull;
    r.game = 12;
    r.width = 20;
    r.tournament = true;
    r.alternate = true;
    // Names and file paths holding a quote, a backslash and a tab test escaping; the written line
    // may hold no raw newline or tab.
    r.horz = {3, "Say \"hi\"\\", "dir\twith tab/a.per", "0123456789abcdef"};
    r.vert = {0, "", "b.per", "fedcba9876543210"};
    r.first = O_VERT;
    r.winner = O_NONE;
    r.moves = 3;
    r.horzMoveMicros = {5};
    r.vertMoveMicros = {0, 123456789012};
    const std::string line = ResultLine(r);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\t'), std::string::npos);
    GameRecord back;
    std::string error;
    ASSERT_TRUE(ParseResultLine(line, back, error)) << error;
    // Writing the parsed record again must give the same line.
    EXPECT_EQ(ResultLine(back), line);
    EXPECT_EQ(back.horz.name, r.horz.name);
    EXPECT_EQ(back.horz.file, r.horz.file);

    // A record with no seed is written with a null seed and read back unset.
    GameRecord unseeded;
    unseeded.game = 1;
    unseeded.width = 6;
    ASSERT_TRUE(ParseResultLine(ResultLine(unseeded), back, error)) << error;
    EXPECT_FALSE(back.seed);
}

TEST(ResultLine, DamagedLinesAreRefusedWithAReason) {
    GameRecord r;
    r.game = 1;
    r.width = 6;
    const std::string good = ResultLine(r);
    // Returns the good line with the first occurrence of from replaced by to.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::vector<std::string> bad = {
        "",
        good.substr(0, good.size() - 1),
        good + "x",
        "[1,2]",
        replaced("\"game\":1", "\"game\":0"),
        replaced("\"game\":1", "\"game\":\"1\""),
        replaced("\"width\":6", "\"width\":21"),
        replaced("\"winner\":\"none\"", "\"winner\":\"X\""),
        replaced("\"first\":\"H\"", "\"first\":\"none\""),
        replaced("\"seed\":null", "\"seed\":-1"),
        replaced("\"moves\":0,", ""),
        replaced("\"horz_move_us\":[]", "\"horz_move_us\":[1.5]"),
        replaced("\"name\":\"\"", "\"name\":\"\\q\""),
        replaced("\"name\":\"\"", "\"name\":\"\\u12\""),
        std::string(100, '[') + std::string(100, ']'),
        "{\"seed\":null,\"game\":1 \"width\":6}",
    };
    for (const std::string &line : bad) {
        GameRecord out;
        std::string error;
        EXPECT_FALSE(ParseResultLine(line, out, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

} // namespace
