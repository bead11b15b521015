// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user folder the program starts in: where XDG_DATA_HOME and HOME put it, and that it
// is created when missing and becomes the current directory.
#include <cstdlib>
#include <optional>
#include <string>

#include "gui_test_support.h"
#include "platform/user_folder.h"

namespace {

TEST(UserFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char *xdgDataHome;
        const char *home;
        const char *folder;
    } cases[] = {
        {"/data", "/home/ann", "/data/zarvik"},
        {nullptr, "/home/ann", "/home/ann/.local/share/zarvik"},
        {"", "/home/ann", "/home/ann/.local/share/zarvik"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/zarvik"},
        {"/data", nullptr, "/data/zarvik"},
        {nullptr, nullptr, ""},
        {"relative", "also/relative", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserFolderFor(c.xdgDataHome, c.home).string(), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", "
            << (c.home ? c.home : "(unset)");
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const std::string &value) : name_(name) {
        if (const char *old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char *name_;
    std::optional<std::string> old_;
};

// GuiTest runs each test in a temporary folder of its own and restores the current directory.
using UserFolderStart = GuiTest;

TEST_F(UserFolderStart, CreatesTheMissingFolderAndMakesItCurrent) {
    const std::filesystem::path data = std::filesystem::current_path() / "new" / "data";
    ScopedEnv xdg("XDG_DATA_HOME", data.string());
    ASSERT_TRUE(EnterUserFolder());
    EXPECT_TRUE(std::filesystem::is_directory(data / "zarvik"));
    EXPECT_EQ(std::filesystem::current_path(), data / "zarvik");
}

TEST_F(UserFolderStart, StaysWhereItIsWhenTheFolderCannotBeMade) {
    const std::filesystem::path start = std::filesystem::current_path();
    WriteWholeFile(start / "data", "a file where the folder should be");
    ScopedEnv xdg("XDG_DATA_HOME", (start / "data").string());
    EXPECT_FALSE(EnterUserFolder());
    EXPECT_EQ(std::filesystem::current_path(), start);
}

} // namespace
