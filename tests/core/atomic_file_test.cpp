// SPDX-License-Identifier: GPL-3.0-or-later
// The file writer every save goes through: the target is the old file or the new one, whole,
// whatever fails (injected failures of each step, a real write limit, a writer killed over and
// over), failures are told, no temporary file stays, and modes and symbolic links are kept.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/atomic_file.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = fs::temp_directory_path() / "zarvik_atomic_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        SetAtomicFileCalls({});
        std::error_code error;
        fs::remove_all(dir, error);
    }

    // Every name in the folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    static bool Write(const fs::path &file, const std::string &content) {
        return WriteFileAtomically(file.string(), [&](std::ostream &out) { out << content; });
    }

    fs::path dir;
};

// Injected failures: which call fails and how.
int failAfterWrites = 0; // writes that succeed before the failing one
ssize_t FailingWrite(int fd, const void *data, std::size_t size) {
    if (failAfterWrites-- > 0)
        return ::write(fd, data, size < 7 ? size : 7); // a short write first
    errno = ENOSPC;
    return -1;
}
int FailingFsync(int) {
    errno = EIO;
    return -1;
}
int FailingClose(int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
}
int FailingRename(const char *, const char *) {
    errno = EXDEV;
    return -1;
}

TEST_F(AtomicFileTest, AnyFailingStepIsToldAndLeavesTheOldFileAlone) {
    struct Case {
        const char *name;
        AtomicFileCalls calls;
        int writesFirst;
    };
    const Case cases[] = {
        {"no space left at once", {FailingWrite, nullptr, nullptr, nullptr}, 0},
        {"no space left after short writes", {FailingWrite, nullptr, nullptr, nullptr}, 3},
        {"sync fails", {nullptr, FailingFsync, nullptr, nullptr}, 0},
        {"close fails", {nullptr, nullptr, FailingClose, nullptr}, 0},
        {"rename fails", {nullptr, nullptr, nullptr, FailingRename}, 0},
    };
    const fs::path target = dir / "game.gam";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(target, "old content\r\n");
        failAfterWrites = c.writesFirst;
        SetAtomicFileCalls(c.calls);
        EXPECT_FALSE(Write(target, std::string(100, 'n')));
        SetAtomicFileCalls({});
        EXPECT_EQ(ReadWholeFile(target), "old content\r\n");
        EXPECT_EQ(Names(), std::set<std::string>{"game.gam"});
    }
    EXPECT_TRUE(Write(target, "new"));
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(Names(), std::set<std::string>{"game.gam"});
}

TEST_F(AtomicFileTest, AWriteBeyondTheFileSizeLimitFails) {
    // The kernel refuses the write, as on a full disk; in a child, whose limit is its own.
    const fs::path target = dir / "big.gam";
    WriteWholeFile(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(Write(target, std::string(100000, 'x')) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as a success";
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"big.gam"});
}

TEST_F(AtomicFileTest, TheOldFilesModeAndSymbolicLinksAreKept) {
    const mode_t previousMask = ::umask(022);
    const fs::path fresh = dir / "fresh.per";
    ASSERT_TRUE(Write(fresh, "a"));
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);

    const fs::path secret = dir / "secret.gam";
    WriteWholeFile(secret, "old");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Write(secret, "new"));
    EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    ::umask(previousMask);

    // A link, relative, into another folder: the link stays, its file gets the content.
    fs::create_directory(dir / "real");
    WriteWholeFile(dir / "real" / "kept.gam", "old");
    fs::create_symlink("real/kept.gam", dir / "link.gam");
    ASSERT_TRUE(Write(dir / "link.gam", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.gam"));
    EXPECT_EQ(ReadWholeFile(dir / "real" / "kept.gam"), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"fresh.per", "link.gam", "real", "secret.gam"}));
    EXPECT_EQ(fs::directory_iterator(dir / "real")->path().filename(), "kept.gam");
}

TEST_F(AtomicFileTest, ASaverKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    const fs::path target = dir / "game.gam";
    // Large enough that a kill often lands in the middle of a save.
    const std::string first(300000, 'a');
    const std::string second = std::string(200000, 'b') + "\r\n";
    ASSERT_TRUE(Write(target, first));
    std::mt19937 random(7);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int kills = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                Write(target, i % 2 ? first : second);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ++kills;
        const std::string now = ReadWholeFile(target);
        ASSERT_TRUE(now == first || now == second)
            << "after kill " << kills << ": " << now.size() << " bytes";
    }
    EXPECT_GE(kills, 20);
    // The next save removes what the killed ones left behind.
    ASSERT_TRUE(Write(target, "last"));
    EXPECT_EQ(Names(), std::set<std::string>{"game.gam"});
    EXPECT_EQ(ReadWholeFile(target), "last");
}

} // namespace
