// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the warnings and files of a first start, personalities read from "default.per",
// the About dialog before the window shows, the caption, the menu and the accelerators.
#include <unistd.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "gui_test_support.h"
#include "platform/main_window_handle.h"
#include "platform/menu_resource.h"

namespace {

// The exact bytes a first start writes to "zarvik.ini": CRLF line endings, a section line first
// and a closing comment line last. The first-start test compares the whole file to this string, so
// any change to the order, spacing or line endings of what is written must be matched here.
std::string DefaultSettingsText() {
    return "[Zarvik!]\r\nRGBBackground 0\r\nRGBHorzPath ff\r\nRGBVertPath ff0000\r\n"
           "RGBHorzPos ff\r\nRGBVertPos ff0000\r\nRGBWinningPath ffff\r\nRGBAutoPath ffff\r\n"
           "SizeHorzPath 30\r\nSizeVertPath 30\r\nSizeHorzPos 30\r\nSizeVertPos 30\r\n"
           "ScreenX 30\r\nScreenY 30\r\nWindowWidth 300\r\nWindowHeight 320\r\n"
           "SolidColorsOnly 1\r\n; End of Zarvik! Zone\r\n";
}

using StartupTest = GuiTest;

// The application is built by hand here rather than through Start(), so the two warnings and the
// About dialog of a first start happen while the test watches them.
TEST_F(StartupTest, FirstStartWarnsTwiceWritesBothFilesThenShowsAboutAndTheTurnCaption) {
    bool aboutChecked = false;
    // This answer is queued before the application exists and runs when the About dialog opens
    // inside InitInstance. The checks in it therefore see that moment: both warnings already
    // shown, and the main window published but not yet visible.
    platform.dialogAnswers.push_back([&](QDialog *dialog) {
        // Both warnings came first, and the main window is not shown yet.
        EXPECT_EQ(platform.boxes.size(), 2u);
        ASSERT_NE(PublishedMainWindow(), nullptr);
        EXPECT_FALSE(PublishedMainWindow()->isVisible());
        // The title ends with a blank, and the comparison is exact.
        EXPECT_EQ(dialog->windowTitle(), "About Zarvik ");
        bool versionShown = false, licenceShown = false;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            versionShown = versionShown || label->text() == "Zarvik!  1.00w";
            licenceShown = licenceShown || label->text() == "Licence: GPL-3.0-or-later";
        }
        EXPECT_TRUE(versionShown);
        EXPECT_TRUE(licenceShown);
        // The Ok button is found by its object name. Clicking it must close the dialog before
        // InitInstance goes on; otherwise dialogsLeftOpen would not be zero below.
        auto *ok = dialog->findChild<QPushButton *>("id101");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "Ok");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        aboutChecked = true;
    });
    application = std::make_unique<TGameApp>("Zarvik!");
    application->InitInstance();
    // qobject_cast gives null if MainWindow is not a TMainWindow, and the assertion then stops the
    // test.
    window = qobject_cast<TMainWindow *>(application->MainWindow.data());
    ASSERT_NE(window, nullptr);

    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[0].caption, "Zarvik! Warning");
    EXPECT_EQ(platform.boxes[0].text,
              "Cannot Open Init File: zarvik.ini\nOne will be created in current directory");
    EXPECT_EQ(platform.boxes[1].caption, "Zarvik! Warning");
    EXPECT_EQ(platform.boxes[1].text,
              "Cannot find file 'default.per' \n One will be created in the current directory.");
    // Each warning also produced a report, and the second one is tied to the start of the program.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].where, "Zarvik! Start of Program");
    // No window exists yet: the boxes have no owner.
    EXPECT_FALSE(platform.boxes[0].owned);
    EXPECT_FALSE(platform.boxes[1].owned);
    EXPECT_TRUE(aboutChecked);
    EXPECT_EQ(platform.dialogs, std::vector<QString>{"ABOUT"});
    EXPECT_EQ(platform.dialogsLeftOpen, 0);

    // Both files are created in the working folder. The settings must match DefaultSettingsText
    // byte for byte, and "default.per" must match the copy kept with the test data.
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), DefaultSettingsText());
    EXPECT_EQ(ReadWholeFile("default.per"), DataFile("default.per"));
    // Only the vertical side, the computer, is given the file just written; the horizontal side
    // keeps the pattern.
    EXPECT_STREQ(window->HorzPersonalityFile, "*.per");
    EXPECT_STREQ(window->VertPersonalityFile, "default.per");
    EXPECT_STREQ(window->GameFile, "default.gam");
    // Read back from the file, where blanks in the name are written as underscores.
    EXPECT_STREQ(window->GameBoard->vertPersonality.Name, "Mr. Uno Everything");

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Zarvik! -- Horizontal Player's Turn");
    EXPECT_EQ(window->GameBoard->GetWidth(), 6);
    EXPECT_EQ(window->GameBoard->GetTurn(), O_HORZ);
    // A box shown now is owned by the window.
    ShowMessageBox("c", "t", Buttons::Ok);
    EXPECT_TRUE(platform.boxes.back().owned);
}

TEST_F(StartupTest, FieldsStartWithTheirInitialValues) {
    ASSERT_NE(Start(), nullptr);
    EXPECT_STREQ(window->NewGame.WidthText, "6");
    EXPECT_EQ(window->NewGame.HorzFirst, 1);
    EXPECT_EQ(window->NewGame.VertFirst, 0);
    EXPECT_STREQ(window->NewGame.HorzName, "Horizontal Player");
    EXPECT_STREQ(window->NewGame.VertName, "Vertical Player");
    EXPECT_EQ(window->NewGame.HorzComputer, 0);
    EXPECT_EQ(window->NewGame.VertComputer, 1);
    EXPECT_EQ(window->ColorsDialog, nullptr);
    EXPECT_EQ(window->PauseAutoPlay, 0);
    EXPECT_EQ(window->PauseRequested, 0);
    EXPECT_EQ(window->HighlightLastMove, 8);
    EXPECT_EQ(window->MaxTimePerMove, 30);
    EXPECT_EQ(window->SelfPlay, 0);
    // Nothing starts the computer: Horizontal, a person, moves first.
    EXPECT_TRUE(platform.timersSet.empty());
}

// A hand-edited "default.per" and a settings file are put in place first, so neither first-start
// warning is raised. Each factor is then compared through the member pointers of
// PersonalityFactors, so a factor added to that table is checked here with no change to this test.
TEST_F(StartupTest, PresentDefaultPerIsReadForBothPlayersWithoutWarning) {
    std::filesystem::copy_file(std::filesystem::path(ZARVIK_TEST_DATA) / "hand_edited.per",
                               "default.per");
    WriteWholeFile("zarvik.ini", SettingsWithGreenWinningPath());
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_STREQ(window->HorzPersonalityFile, "default.per");
    EXPECT_STREQ(window->VertPersonalityFile, "default.per");
    Personality expected;
    std::ifstream file(std::filesystem::path(ZARVIK_TEST_DATA) / "hand_edited.per");
    ReadPersonality(file, expected);
    EXPECT_STREQ(window->GameBoard->horzPersonality.Name, expected.Name);
    EXPECT_STREQ(window->GameBoard->vertPersonality.Name, expected.Name);
    for (const PersonalityFactor &factor : PersonalityFactors) {
        EXPECT_EQ(window->GameBoard->horzPersonality.*factor.field, expected.*factor.field);
        EXPECT_EQ(window->GameBoard->vertPersonality.*factor.field, expected.*factor.field);
    }
    // The settings were read from the file.
    EXPECT_EQ(window->GameBoard->settings.RGBWinningPath, GREEN);
}

TEST_F(StartupTest, UnwritableFolderWarnsAndBothPlayersKeepTheBuiltInPersonality) {
    // Folder permissions do not stop root, so the unwritable case cannot happen there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can write into any folder";
    WriteWholeFile("zarvik.ini", SettingsWithGreenWinningPath());
    // Only owner read and exec are left, so no file can be created in the folder.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
    Start();
    // Permissions are given back before any assertion. A failing ASSERT would otherwise leave the
    // folder unwritable for the cleanup that follows.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(std::filesystem::exists("default.per"));
    EXPECT_STREQ(window->HorzPersonalityFile, "*.per");
    EXPECT_STREQ(window->VertPersonalityFile, "*.per");
    // The built-in name keeps its underscores in memory, while the name read back from a written
    // file in the first-start test has blanks.
    EXPECT_STREQ(window->GameBoard->vertPersonality.Name, "Mr._Uno_Everything");
}

TEST_F(StartupTest, MenuHasItsPopupsItemsCheckMarksAndAccelerators) {
    ASSERT_NE(Start(), nullptr);
    struct Item {
        int command;
        const char *text;
        bool enabled;
        const char *name; // the object name GUI tests and scripts trigger it by
    };
    // Each row gives the command number, the menu text with its accelerator after a tab, whether
    // the item is enabled, and its object name.
    const Item items[] = {
        {101, "&New Game\tF2, Ctrl+N", true, "NEW"},
        {102, "&Restart\tF3", true, "RESTART"},
        {24330, "&Open\tCtrl+O", true, "OPEN"},
        {24333, "&Save\tCtrl+S", true, "SAVE"},
        {24334, "Save &As\tCtrl+Shift+S", true, "SAVEAS"},
        {24340, "&Exit\tCtrl+Q", true, "EXIT"},
        {120, "&Colors and Sizes", true, "Colors"},
        {110, "&Edit Personality", true, "EDIT"},
        {121, "&Highlight Last Move", true, "HIGHLIGHT"},
        {122, "&Max Time Per Move", true, "MAXTIME"},
        {107, "&Pause AutoPlay", true, "PAUSE"},
        {109, "&Skip Turn", true, "SKIP"},
        {115, "&General Help\tF1", true, "HELP"},
        {116, "&Hint\tCtrl+H", true, "HINT"},
        {117, "About", true, "ABOUT"},
    };
    // Each item must be the same QAction whether it is found by command number through MenuItem or
    // by object name.
    for (const Item &item : items) {
        QAction *action = window->MenuItem(item.command);
        ASSERT_NE(action, nullptr) << item.command;
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.text;
        EXPECT_EQ(window->findChild<QAction *>(item.name), action) << item.name;
    }
    EXPECT_TRUE(window->MenuItem(121)->isChecked());
    EXPECT_FALSE(window->MenuItem(107)->isChecked());

    // The titles are sorted, so the check does not depend on the order in which findChildren
    // returns the menus.
    QStringList titles;
    for (QMenu *menu : window->findChildren<QMenu *>())
        titles << menu->title();
    titles.sort();
    EXPECT_EQ(titles, QStringList({"&File", "&Help", "&Options"}));

    // The accelerator table maps F1, F2 and F3, in that order, to the Help, New Game and Restart
    // commands.
    const std::vector<Accelerator> table = LoadAccelerators("ACCELERATORS_1");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].key, QKeySequence(Qt::Key_F1));
    EXPECT_EQ(table[0].command, 115);
    EXPECT_EQ(table[1].key, QKeySequence(Qt::Key_F2));
    EXPECT_EQ(table[1].command, 101);
    EXPECT_EQ(table[2].key, QKeySequence(Qt::Key_F3));
    EXPECT_EQ(table[2].command, 102);
    // The table's three and the six shortcuts that the menu shows.
    const std::vector<Accelerator> shortcuts = LoadMenuShortcuts("ZARVIK");
    ASSERT_EQ(shortcuts.size(), 6u);
    EXPECT_EQ(shortcuts[0].key, QKeySequence("Ctrl+N"));
    EXPECT_EQ(shortcuts[0].command, 101);
    // Nine QShortcut children are expected: the three from the table and the six that the menu
    // shows.
    EXPECT_EQ(window->findChildren<QShortcut *>().size(), 9);
}

TEST_F(StartupTest, AboutCommandShowsTheAboutDialogAgain) {
    ASSERT_NE(Start(), nullptr);
    // This clears the About dialog recorded during Start(), so only the one opened by the command
    // is counted.
    platform.dialogs.clear();
    bool shown = false;
    platform.dialogAnswers.push_back([&](QDialog *dialog) {
        shown = dialog->isVisible();
        // Return closes the dialog, keeping dialogsLeftOpen at zero.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    Trigger("ABOUT");
    EXPECT_TRUE(shown);
    EXPECT_EQ(platform.dialogs, std::vector<QString>{"ABOUT"});
    EXPECT_EQ(platform.dialogsLeftOpen, 0);
}

TEST_F(StartupTest, CaptionNamesNobodyWhenNoSideIsToMove) {
    ASSERT_NE(Start(), nullptr);
    // Forcing the turn to O_NONE reaches the branch that reports an error and names nobody in the
    // caption.
    window->GameBoard->turn = O_NONE;
    window->ShowCaption(nullptr, 0);
    EXPECT_EQ(Caption(), "Zarvik! -- Nobody's Turn");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::ShowCaption");
    EXPECT_EQ(reports[0].text, "Whose Turn is it?");
    EXPECT_EQ(reports[0].severity, M_ERROR);
    char text[TMainWindow::CAPTION_CHARS];
    // With the game not over, WinnerText returns an empty text.
    EXPECT_STREQ(window->WinnerText(text), "");
    // A finished game whose winning node has no owner names nobody.
    window->GameBoard->gameOver = 1;
    // Major (0, 0) is still unowned on a fresh board, so the finished game has no side to name.
    window->GameBoard->winningNode = window->GameBoard->NodeAt(T_MAJOR, 0, 0);
    window->ShowCaption(nullptr, 0);
    EXPECT_EQ(Caption(), "Who Won?");
    window->GameBoard->gameOver = 0;
    window->GameBoard->winningNode = nullptr;
    // With the game state restored, a caption passed in explicitly replaces the turn text.
    window->ShowCaption("Zarvik! Loading Game - Please Wait...", 0);
    EXPECT_EQ(Caption(), "Zarvik! Loading Game - Please Wait...");
}

} // namespace
