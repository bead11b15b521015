// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the zarvik-tune program on width 6: one killed outright and resumed ends in the
// same state, lines and personality as one uninterrupted run, however many workers play.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "test_files.h"
#include "tune_state.h"

namespace {

namespace fs = std::filesystem;

// Tuning text written to the test folder: the base personality comes from the test data, and it
// sets six iterations on width 6, three pairs, seed 17 and three factors. The second test swaps
// the exact 14 characters "iterations = 6", so that text must stay as it is.
const std::string TUNING = std::string("base = \"") + ZARVIK_TEST_DATA + R"(/default.per"
name = "Resumed"
iterations = 6
widths = [6]
pairs = 3
seed = 17

[factors]
NodeRandom = { min = 0, max = 30, step = 6 }
PathMajorSpan = { min = 0, max = 10, step = 2 }
"GamePredictability%" = { min = -50, max = 150, step = 20 }
)";

// Forks and returns the child's pid without waiting, so a caller can poll and kill it. The child
// runs ZARVIK_TUNE_PROGRAM with args, writing stdout to log and stderr to log plus ".err".
pid_t Start(const std::vector<std::string> &args, const fs::path &log) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv;
        std::string program = ZARVIK_TUNE_PROGRAM;
        argv.push_back(program.data());
        // The copies give writable char pointers for execv's argv, and they stay alive until execv
        // replaces the child.
        std::vector<std::string> copies = args;
        for (std::string &a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The redirection comes after argv is built, so only the program's own output reaches the
        // log files.
        freopen(log.c_str(), "w", stdout);
        freopen((log.string() + ".err").c_str(), "w", stderr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit ends the child without running the parent's atexit
        // handlers or flushing stdio buffers it inherited.
        _exit(127);
    }
    return pid;
}

// Blocks until the child ends and returns its exit code, or 128 plus the signal number if a signal
// ended it, so a SIGKILL reads as 137.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunTuneProgram(const std::vector<std::string> &args, const fs::path &log) {
    return Wait(Start(args, log));
}

// Gives the state file's iteration count, or -1 whenever ParseStateText refuses the text, so the
// poll below keeps waiting until a readable state exists.
int IterationsDone(const fs::path &state) {
    TuneState s;
    std::string error;
    return ParseStateText(ReadWholeFile(state), s, error) ? s.iteration : -1;
}

// The state without the time the run began, which differs between two runs.
std::string StateWithoutStart(const fs::path &file) {
    TuneState s;
    std::string error;
    EXPECT_TRUE(ParseStateText(ReadWholeFile(file), s, error)) << error;
    // Two runs differ in their start time, so both states get the same fixed value before
    // comparison.
    s.started = "00000000-0000";
    return StateText(s);
}

// The tuned personality but its file name, which carries the start time.
std::string TunedPersonality(const fs::path &dir) {
    // Returns the first ".per" file the iteration yields, so the comparison assumes a run folder
    // holds only one.
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".per")
            return ReadWholeFile(entry.path());
    ADD_FAILURE() << "no tuned personality in " << dir;
    return "";
}

TEST(TuneRun, KilledAndResumedEndsAsOneUninterruptedRun) {
    const fs::path dir = fs::path(::testing::TempDir()) / "zarvik_tune_resume";
    // Clears any earlier run first, because the program refuses an existing run folder without
    // --resume.
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteWholeFile(dir / "t.toml", TUNING);
    const std::string tuning = (dir / "t.toml").string();

    // 1. One run from start to end.
    ASSERT_EQ(
        RunTuneProgram({tuning, "--out", (dir / "whole").string(), "--no-plot"}, dir / "whole.log"),
        0)
        << ReadWholeFile(dir / "whole.log.err");

    // 2. The same, killed outright once it has finished two iterations, then resumed with
    // two workers.
    const fs::path parts = dir / "parts";
    const pid_t pid = Start({tuning, "--out", parts.string(), "--no-plot"}, dir / "first.log");
    // The five-minute deadline bounds the poll; if it passes, the ASSERT_GE below fails instead of
    // the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (IterationsDone(parts / "state.json") < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // SIGKILL cannot be caught, so the resume starts only from what the program had already
    // written.
    kill(pid, SIGKILL);
    Wait(pid);
    // Read again after the kill, because another iteration may have finished between the last poll
    // and the signal.
    const int killedAt = IterationsDone(parts / "state.json");
    ASSERT_GE(killedAt, 2);
    ASSERT_LT(killedAt, 6) << "the run ended before it was killed: nothing was resumed";
    // Without --resume the folder of a run is not overwritten.
    EXPECT_EQ(RunTuneProgram({tuning, "--out", parts.string()}, dir / "refused.log"), 2);
    EXPECT_EQ(IterationsDone(parts / "state.json"), killedAt);
    // The resume runs with two workers, and everything compared below must match the whole run.
    ASSERT_EQ(RunTuneProgram(
                  {tuning, "--out", parts.string(), "--resume", "--concurrency", "2", "--no-plot"},
                  dir / "second.log"),
              0)
        << ReadWholeFile(dir / "second.log.err");

    EXPECT_EQ(StateWithoutStart(parts / "state.json"), StateWithoutStart(dir / "whole/state.json"));
    EXPECT_EQ(ReadWholeFile(parts / "iterations.jsonl"),
              ReadWholeFile(dir / "whole/iterations.jsonl"));
    const std::string tuned = TunedPersonality(parts);
    EXPECT_EQ(tuned, TunedPersonality(dir / "whole"));
    EXPECT_NE(tuned.find("Name Resumed"), std::string::npos);
    EXPECT_EQ(IterationsDone(parts / "state.json"), 6);
}

TEST(TuneRun, WithoutGnuplotTheRunSaysSoAndSucceeds) {
    const fs::path dir = fs::path(::testing::TempDir()) / "zarvik_tune_no_gnuplot";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string tuning = TUNING;
    tuning.replace(tuning.find("iterations = 6"), 14, "iterations = 1");
    WriteWholeFile(dir / "t.toml", tuning);
    // PATH is saved and then pointed at the empty test folder so gnuplot cannot be found; execv
    // takes the program's full path, so the program itself still starts.
    const char *path = getenv("PATH");
    const std::string old = path ? path : "";
    setenv("PATH", dir.c_str(), 1); // a folder without gnuplot
    const int code = RunTuneProgram({(dir / "t.toml").string(), "--out", (dir / "run").string()},
                                    dir / "run.log");
    // Restored before the checks, so the rest of the test process sees the old PATH.
    setenv("PATH", old.c_str(), 1);
    EXPECT_EQ(code, 0);
    EXPECT_NE(ReadWholeFile(dir / "run.log.err").find("gnuplot is not installed"),
              std::string::npos)
        << ReadWholeFile(dir / "run.log.err");
    // The plot script is still written, but no picture is made from it.
    EXPECT_TRUE(fs::exists(dir / "run/plot.gp"));
    EXPECT_FALSE(fs::exists(dir / "run/factors.svg"));
}

} // namespace
