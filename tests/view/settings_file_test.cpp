// SPDX-License-Identifier: GPL-3.0-or-later
// "zarvik.ini" on disk: loading at board construction, creating it when missing, and
// replacing it only once the new content is complete.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report_recorder.h"
#include "view/win_board.h"
#include "view_test_support.h"

namespace fs = std::filesystem;

namespace {

// The fixture's dir makes a fresh temporary directory current before each test, so "zarvik.ini" is
// absent unless a test creates it, and reports collects the warnings boards raise.
class SettingsFileTest : public testing::Test {
  protected:
    // Names in the directory other than the ones given, to find stray temporary files.
    std::vector<std::string> OtherFiles(std::initializer_list<std::string> known) {
        std::vector<std::string> others;
        // Only the top level of the test directory is listed, which is where a temporary file
        // written beside "zarvik.ini" would be left behind.
        for (const auto &entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end())
                others.push_back(name);
        }
        return others;
    }

    ScopedTempDir dir;
    ReportRecorder reports;
};

// With no file, construction raises exactly one warning and writes the defaults, byte for byte
// with CRLF line ends, then keeps those defaults in memory.
TEST_F(SettingsFileTest, MissingFileIsReportedAndCreatedWithTheDefaults) {
    WinBoard board(6);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].where, "WinBoard::WinBoard");
    EXPECT_EQ(reports.reports[0].text,
              "Cannot Open Init File: zarvik.ini\nOne will be created in current directory");
    EXPECT_EQ(reports.reports[0].severity, M_WARNING);
    EXPECT_EQ(reports.reports[0].caption, "Zarvik! Warning");
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), DefaultSettingsText());
    EXPECT_EQ(board.settings, DisplaySettings());
    EXPECT_EQ(board.highlighted, nullptr);
    EXPECT_EQ(board.width, 6);
    // Any temporary used while creating the file must be gone once construction returns.
    EXPECT_TRUE(OtherFiles({"zarvik.ini"}).empty());

    // The next board reads the file it left, silently.
    WinBoard next(8);
    // The count stays at 1: the second board found the file and raised nothing.
    EXPECT_EQ(reports.reports.size(), 1u);
}

TEST_F(SettingsFileTest, AnExistingFileIsReadAndLeftAlone) {
    // LF-only lines with just two keys; values are hex, so "FF00" sets green to 255 under the
    // red-in-low-byte layout, and every unlisted key keeps its default.
    const std::string content = "[Zarvik!]\nSizeHorzPath 12\nRGBBackground FF00\n";
    WriteWholeFile("zarvik.ini", content);
    WinBoard board(6);
    EXPECT_TRUE(reports.reports.empty());
    DisplaySettings expected;
    expected.SizeHorzPath = 12;
    expected.RGBBackground = Rgb(0, 255, 0);
    EXPECT_EQ(board.settings, expected);
    // Reading never rewrites the file, even though a write would use CRLF and list every key.
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), content);

    // The read sizes reach the layout and the colours the brushes.
    board.MakeBrushes(nullptr);
    board.CalcLayout(640, 480);
    // Cells are 90 wide for six columns in 640 x 480, so 12 x 90 x 14 / 4000 = 3.78 truncates to
    // 3.
    EXPECT_EQ(board.horzPathHalfW, 3); // 12 x 90 x 14 / 4000 = 3.78
    EXPECT_EQ(board.brBackground->color(), QColor(0, 255, 0));
}

// Keys before any "[Zarvik!]" header are ignored, and a file lacking the section is neither
// reported nor replaced with the defaults.
TEST_F(SettingsFileTest, AFileWithoutTheSectionIsNotRewritten) {
    WriteWholeFile("zarvik.ini", "SizeHorzPath 12\n");
    WinBoard board(6);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(board.settings, DisplaySettings());
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), "SizeHorzPath 12\n");
}

// CRLF lines read fine; ScreenX keeps its leading 12, the overflowing WindowWidth keeps its
// default 300, and WindowHeight 5 after it is never reached, so it stays 320.
TEST_F(SettingsFileTest, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
    WriteWholeFile("zarvik.ini", "[Zarvik!]\r\nSizeVertPos 4\r\nScreenX 12abc\r\n"
                                 "WindowWidth 99999999999\r\nWindowHeight 5\r\n");
    WinBoard board(6);
    EXPECT_TRUE(reports.reports.empty());
    EXPECT_EQ(board.settings.SizeVertPos, 4);
    EXPECT_EQ(board.settings.ScreenX, 12);
    EXPECT_EQ(board.settings.WindowWidth, 300);
    EXPECT_EQ(board.settings.WindowHeight, 320);
}

// A directory under the name is handled like a missing file: one warning and the defaults, while
// the directory itself stays in place.
TEST_F(SettingsFileTest, ASettingsNameThatIsADirectoryCountsAsMissing) {
    fs::create_directory("zarvik.ini");
    WinBoard board(6);
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].severity, M_WARNING);
    EXPECT_EQ(board.settings, DisplaySettings());
    EXPECT_TRUE(fs::is_directory("zarvik.ini"));
    EXPECT_TRUE(OtherFiles({"zarvik.ini"}).empty());
}

// A blocking open of a FIFO with no writer would hang the test, so returning false here also shows
// the reader never waits on it.
TEST_F(SettingsFileTest, APipeIsNotReadAndDoesNotBlock) {
    ASSERT_EQ(::mkfifo("zarvik.ini", 0600), 0);
    DisplaySettings settings;
    EXPECT_FALSE(ReadDisplaySettingsFile("zarvik.ini", settings));
    EXPECT_EQ(settings, DisplaySettings());
}

TEST_F(SettingsFileTest, HugeFilesAreReadOnlyAsFarAsAFileCanReasonablyGo) {
    // Two megabytes without white space, then a section: only the first megabyte is read.
    WriteWholeFile("zarvik.ini", std::string(2 << 20, 'z') + " [Zarvik!] SizeHorzPath 1\r\n");
    DisplaySettings settings;
    // True here means the file was read, although the section lay too far in to be found.
    EXPECT_TRUE(ReadDisplaySettingsFile("zarvik.ini", settings));
    EXPECT_EQ(settings, DisplaySettings());
}

TEST_F(SettingsFileTest, WritingReplacesTheWholeFile) {
    WriteWholeFile("zarvik.ini", std::string(5000, '#'));
    DisplaySettings settings;
    settings.RGBHorzPath = Rgb(0, 128, 255);
    ASSERT_TRUE(WriteDisplaySettingsFile("zarvik.ini", settings));
    const std::string text = ReadWholeFile("zarvik.ini");
    // Rgb(0, 128, 255) is 128 << 8 | 255 << 16 = 0xff8000, written in lowercase hex; a size
    // exactly 4 over the default text proves none of the longer old content survived.
    EXPECT_EQ(text.size(), DefaultSettingsText().size() + 4); // "ff" became "ff8000"
    EXPECT_NE(text.find("\r\nRGBHorzPath ff8000\r\n"), std::string::npos);
    DisplaySettings back;
    EXPECT_TRUE(ReadDisplaySettingsFile("zarvik.ini", back));
    EXPECT_EQ(back, settings);
    EXPECT_TRUE(OtherFiles({"zarvik.ini"}).empty());
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
    // The target cannot be replaced (a non-empty directory stands there).
    fs::create_directories("zarvik.ini/inside");
    // A non-empty directory cannot be replaced by a file, so the write reports failure and leaves
    // the directory and no temporary behind.
    EXPECT_FALSE(WriteDisplaySettingsFile("zarvik.ini", DisplaySettings()));
    EXPECT_TRUE(fs::is_directory("zarvik.ini/inside"));
    EXPECT_TRUE(OtherFiles({"zarvik.ini"}).empty());

    // A directory that cannot be written to: the temporary file cannot even be made.
    fs::create_directory("sub");
    WriteWholeFile("sub/zarvik.ini", "old");
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Read and search only, so no new file can be created in sub.
    fs::permissions("sub", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteDisplaySettingsFile("sub/zarvik.ini", DisplaySettings()));
    // Permissions are restored before reading so the check sees only what the failed write left.
    fs::permissions("sub", fs::perms::owner_all);
    EXPECT_EQ(ReadWholeFile("sub/zarvik.ini"), "old");
}

// In a writable directory a rename could replace even a read-only file, so this shows the writer
// honours the file's own mode.
TEST_F(SettingsFileTest, AReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    WriteWholeFile("zarvik.ini", "old");
    fs::permissions("zarvik.ini", fs::perms::owner_read);
    EXPECT_FALSE(WriteDisplaySettingsFile("zarvik.ini", DisplaySettings()));
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), "old");
}

TEST_F(SettingsFileTest, AnUnwritableDirectoryStillGivesABoardWithDefaults) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Unwritable for the whole construction and restored straight after, leaving the warning about
    // the missing file as the only report.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    WinBoard board(6);
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_EQ(reports.reports.size(), 1u); // the warning only
    EXPECT_EQ(board.settings, DisplaySettings());
    EXPECT_FALSE(fs::exists("zarvik.ini"));
}

} // namespace
