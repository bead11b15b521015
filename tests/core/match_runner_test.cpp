// zarvik-match beyond its original lines: seeded games that give the same results however
// they are spread (one process, worker processes, game ranges merged later), the SPRT
// stopping a match, tournaments, saved games, the progress line, and the results files with
// their reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/saved_game.h"
#include "game_record.h"
#include "match.h"
#include "player/random.h"
#include "report_recorder.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
const std::string GOLDEN = std::string(ZARVIK_TEST_DATA) + "/golden/";

struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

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
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("time per move ", 0) != 0)
            kept += line + '\n';
    return kept;
}

std::string From(const std::string &text, const std::string &start) {
    const auto at = text.find(start);
    return at == std::string::npos ? "" : text.substr(at);
}

// A results file without the times of the moves.
std::string RecordsWithoutTimes(const fs::path &file) {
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
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("zarvik_match_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string In(const std::string &name) const { return (dir / name).string(); }
    fs::path dir;
};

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
    const Ran merged = RunWith({"--merge", In("b.jsonl"), In("a.jsonl")});
    ASSERT_EQ(merged.code, 0) << merged.err;
    const std::string statistics = WithoutTimes(From(one.out, "statistics games 6"));
    EXPECT_NE(statistics.find("pairs 3 "), std::string::npos);
    EXPECT_EQ(WithoutTimes(merged.out), statistics);

    // One game replayed alone is the same game.
    const Ran fourth = RunWith(With(SEEDED, {"--game", "4"}));
    const std::string game4 = From(fourth.out, "game 4 ");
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
    EXPECT_EQ(tail.find('\n', timesB + 1), tail.size() - 1); // the last line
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
    EXPECT_NE(one.out.find("\nsummary games 12\n"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find(" accepted H1 (elo1)\n"), std::string::npos);
    EXPECT_EQ(one.out.find("game 13 "), std::string::npos);
    // Statistics on the way: after games 5 and 10, before the next game.
    const auto atFive = one.out.find("\nstatistics games 5\n");
    ASSERT_NE(atFive, std::string::npos);
    EXPECT_LT(one.out.find("\ngame 5 "), atFive);
    EXPECT_LT(atFive, one.out.find("\ngame 6 "));
    EXPECT_NE(one.out.find(" no decision\ngame 6 "), std::string::npos);
    EXPECT_NE(one.out.find("\nstatistics games 10\n"), std::string::npos);
    const Ran two = RunWith(With(args, {"--concurrency", "2"}));
    EXPECT_EQ(WithoutTimes(two.out), WithoutTimes(one.out));
}

TEST_F(MatchRun, TournamentPlaysEveryPairBothWays) {
    const Ran run =
        RunWith({"--width", "6", "--tournament", GOLDEN + "default.per", GOLDEN + "scout.per",
                 std::string(ZARVIK_TEST_DATA) + "/hand_edited.per", "--games", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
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
    EXPECT_NE(run.out.find("\nundecided 0\nfirst mover wins "), std::string::npos);
    EXPECT_NE(run.out.find("\ntime per move 3 Fast and Loose median "), std::string::npos);
}

TEST_F(MatchRun, SaveDirHoldsEveryGameAsTheGameOpensIt) {
    const Ran run = RunWith(With(SEEDED, {"--games", "2", "--save-dir", In("games")}));
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char *name : {"game-000001.gam", "game-000002.gam"}) {
        const std::string text = ReadWholeFile(dir / "games" / name);
        ASSERT_EQ(text.rfind("ZARVIK:_Game_Status\r\nDimension 6\r\n", 0), 0u) << name;
        ReportRecorder reports;
        Board board(DEFAULT_WIDTH);
        std::istringstream in(text);
        in >> board;
        EXPECT_TRUE(reports.reports.empty()) << name;
        EXPECT_EQ(board.gameOver, 1) << name; // both games were won
        std::ostringstream again;
        again << board;
        EXPECT_EQ(again.str(), text) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "games"), fs::directory_iterator()), 2);
}

TEST_F(MatchRun, ProgressLineOnlyWhenAskedFor) {
    const std::vector<std::string> args = With(SEEDED, {"--games", "2"});
    const Ran quiet = RunWith(args, false);
    EXPECT_TRUE(quiet.err.empty());
    const Ran shown = RunWith(args, true);
    EXPECT_NE(shown.err.find("\rgames 1/2, A "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find(" left\033[K"), std::string::npos);
    EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K"); // cleared at the end
    EXPECT_EQ(WithoutTimes(shown.out), WithoutTimes(quiet.out));
}

TEST_F(MatchRun, BadInputLeavesNothingHalfWritten) {
    const Ran missing =
        RunWith({"--width", "6", "--horz", In("nowhere.per"), "--vert", GOLDEN + "scout.per",
                 "--results", In("r.jsonl"), "--save-dir", In("games")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("nowhere.per"), std::string::npos);
    EXPECT_FALSE(fs::exists(In("r.jsonl")));
    EXPECT_FALSE(fs::exists(In("games")));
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

TEST(ResultLine, WritesAndReadsBack) {
    GameRecord r;
    r.seed = 18446744073709551615ull;
    r.game = 12;
    r.width = 20;
    r.tournament = true;
    r.alternate = true;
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
    EXPECT_EQ(ResultLine(back), line);
    EXPECT_EQ(back.horz.name, r.horz.name);
    EXPECT_EQ(back.horz.file, r.horz.file);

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
