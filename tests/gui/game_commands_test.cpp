// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save, Save As, the file names they write, General Help, and the help pages.
#include <sstream>

#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

#include "dialog_test_support.h"
#include "engine/saved_game.h"
#include "gui_test_support.h"
#include "platform/help_window.h"
#include "platform/user_files.h"
#include "view/colors_dialog.h"

namespace {

// Adds a text form of the current game and a fixed three-move opening for the file command tests.
class GameCommandsTest : public GuiTest {
  protected:
    // Streams the whole board with operator<<. Saved files are compared byte for byte with this
    // string.
    std::string GameText() const {
        std::ostringstream out;
        out << *window->GameBoard;
        return out.str();
    }

    // People only; Horizontal holds (1, 1) and (2, 2), Vertical (3, 3); Vertical to move.
    void PlayThreeMoves() {
        PeopleOnly();
        Click(Major(1, 1));
        Click(Major(3, 3));
        Click(Major(2, 2));
    }
};

// The first Save under the default name opens Save As, seeded with "default.gam", the game filter
// and an 80-byte buffer. The answer "mygame" then gets ".gam" appended.
TEST_F(GameCommandsTest, SaveOfTheDefaultNameAsksForANameThenSavesThereWithoutAsking) {
    ASSERT_NE(Start(), nullptr);
    PlayThreeMoves();
    platform.fileAnswers = {QString("mygame")};
    Trigger("SAVE");
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::SaveAs);
    EXPECT_EQ(platform.fileDialogs[0].fileName, "default.gam");
    EXPECT_EQ(platform.fileDialogs[0].filter, GAME_FILE_FILTER);
    // The 80-byte buffer matches the char field[80] in the SetExtension test below.
    EXPECT_EQ(platform.fileDialogs[0].bufferSize, 80);
    EXPECT_STREQ(window->GameFile, "mygame.gam");
    EXPECT_EQ(ReadWholeFile("mygame.gam"), GameText());
    // Only the extended name is written; no file is created under the bare answer.
    EXPECT_FALSE(std::filesystem::exists("mygame"));

    // After one more move, Save reuses the stored name. No second dialog opens, and the file now
    // holds the new game.
    Click(Major(4, 4));
    Trigger("SAVE");
    EXPECT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(ReadWholeFile("mygame.gam"), GameText());
    EXPECT_TRUE(reports.empty());
}

// The extension replaces everything from the first dot of the file's own name: "a.b.c" becomes
// "a.gam". Dots in a folder name such as "old.games" are kept.
TEST_F(GameCommandsTest, SaveAsSetsTheExtensionOfTheFilesOwnName) {
    ASSERT_NE(Start(), nullptr);
    PlayThreeMoves();
    std::filesystem::create_directory("old.games");
    struct Case {
        const char *chosen;
        const char *written;
    };
    const Case cases[] = {
        {"a.b.c", "a.gam"},
        {"game.txt", "game.gam"},
        {"plain", "plain.gam"},
        {"old.games/keep", "old.games/keep.gam"},
        {"old.games/keep.x.y", "old.games/keep.gam"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        platform.fileAnswers = {QString(c.chosen)};
        Trigger("SAVEAS");
        EXPECT_STREQ(window->GameFile, c.written);
        EXPECT_EQ(ReadWholeFile(c.written), GameText());
    }
    // Neither the bare folder stem with ".gam" nor the chosen name itself may appear as a file.
    EXPECT_FALSE(std::filesystem::exists("old.gam"));
    EXPECT_FALSE(std::filesystem::exists("a.b.c"));
    // Cancel writes nothing and keeps the name.
    platform.fileAnswers = {std::nullopt};
    Trigger("SAVEAS");
    EXPECT_STREQ(window->GameFile, "old.games/keep.gam");
    EXPECT_TRUE(reports.empty());
}

// SetExtension edits an 80-byte field in place and replaces or adds the extension only when the
// result still fits.
TEST_F(GameCommandsTest, SetExtensionSetsTheExtensionOnlyWhenTheNameStillFits) {
    ASSERT_NE(Start(), nullptr);
    struct Case {
        std::string name;
        std::string expected;
    };
    // 76 letters plus ".gam" is 80 characters and needs 81 bytes with the terminator, so it is
    // kept. 75 letters give 79 characters plus the terminator, which fits.
    const std::string long76(76, 'n');
    // ".hidden" becomes ".gam": a leading dot counts as the start of the extension. "dir/" plus 72
    // letters plus ".gam" would be 80 characters, so that name keeps its ".x".
    const Case cases[] = {
        {"game", "game.gam"},
        {"game.txt", "game.gam"},
        {".hidden", ".gam"},
        {"../up/x.y", "../up/x.gam"},
        {std::string(75, 'n'), std::string(75, 'n') + ".gam"},
        // Too long with the extension: kept as it was, never cut into another name.
        {long76, long76},
        {"dir/" + std::string(72, 'n') + ".x", "dir/" + std::string(72, 'n') + ".x"},
    };
    for (const Case &c : cases) {
        char field[80];
        // The longest case is 78 characters, so none is cut short on the way into the field.
        std::snprintf(field, sizeof field, "%s", c.name.c_str());
        window->SetExtension(field, "gam");
        EXPECT_EQ(std::string(field), c.expected) << c.name;
    }
}

// Round trip: save, restart, change the board and the vertical personality name, open Colors, then
// open the saved file.
TEST_F(GameCommandsTest, SavedGameOpensAgainWithThePlayersOfNow) {
    ASSERT_NE(Start(), nullptr);
    PlayThreeMoves();
    const std::string saved = GameText();
    platform.fileAnswers = {QString("round.gam")};
    Trigger("SAVEAS");
    Trigger("RESTART");
    window->ClientArea()->repaint();
    Click(Major(0, 0));
    // Personality names are not taken from the file: "Now" must survive the open, hence "players
    // of now".
    window->GameBoard->vertPersonality.SetName("Now");
    Trigger("Colors");
    ASSERT_FALSE(window->ColorsDialog.isNull());

    platform.fileAnswers = {QString("round.gam")};
    Trigger("OPEN");
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(platform.fileDialogs[1].kind, FileDialogKind::Open);
    // The Open dialog is seeded with the "*.gam" pattern rather than the current file name.
    EXPECT_EQ(platform.fileDialogs[1].fileName, "*.gam");
    EXPECT_EQ(platform.fileDialogs[1].filter, GAME_FILE_FILTER);
    EXPECT_STREQ(window->GameFile, "round.gam");
    EXPECT_EQ(GameText(), saved);
    EXPECT_EQ(Major(1, 1)->owner, O_HORZ);
    EXPECT_EQ(Major(3, 3)->owner, O_VERT);
    EXPECT_EQ(Major(0, 0)->owner, O_NONE);
    EXPECT_EQ(window->GameBoard->GetTurn(), O_VERT);
    EXPECT_STREQ(window->GameBoard->vertPersonality.Name, "Now");
    EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
    EXPECT_TRUE(window->ColorsDialog.isNull());
    EXPECT_TRUE(window->findChildren<TColorsDlg *>().isEmpty());
    EXPECT_EQ(platform.cursors.back(), CursorShape::Arrow);
    EXPECT_TRUE(reports.empty());

    // Save goes back to the opened file.
    window->ClientArea()->repaint();
    // Save after Open writes to round.gam without a dialog, so the dialog count stays at 2.
    Click(Major(5, 5));
    Trigger("SAVE");
    EXPECT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(ReadWholeFile("round.gam"), GameText());
}

// The file is written before Start, with CRLF line ends and a width of 10. After the open and a
// wait for a person's turn, the count is 2 and Horizontal is to move.
TEST_F(GameCommandsTest, OpenedGameWithTheComputerToMoveGoesOn) {
    WriteWholeFile("wide.gam", "ZARVIK:_Game_Status\r\nDimension 10\r\nVERTICAL\r\nM 0 2 2\r\n"
                               "End of ZARVIK! Game Definition\r\n");
    ASSERT_NE(Start(), nullptr);
    platform.fileAnswers = {QString("wide.gam")};
    Trigger("OPEN");
    EXPECT_EQ(window->GameBoard->GetWidth(), 10);
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(window->GameBoard->moveCount, 2);
    EXPECT_EQ(window->GameBoard->GetTurn(), O_HORZ);
}

// Both a missing file and a folder named like a game give one error report. GameFile still takes
// the chosen name, and the board is unchanged.
TEST_F(GameCommandsTest, OpenOfAMissingFileOrAFolderReportsAndTheGameGoesOn) {
    ASSERT_NE(Start(), nullptr);
    PlayThreeMoves();
    const std::string game = GameText();
    std::filesystem::create_directory("folder.gam");
    for (const char *name : {"missing.gam", "folder.gam"}) {
        reports.clear();
        platform.fileAnswers = {QString(name)};
        Trigger("OPEN");
        ASSERT_EQ(reports.size(), 1u) << name;
        EXPECT_EQ(reports[0].where, "TMainWindow::OPEN");
        EXPECT_EQ(reports[0].text, "Could Not Open File");
        EXPECT_EQ(reports[0].severity, M_ERROR);
        EXPECT_STREQ(window->GameFile, name);
        EXPECT_EQ(GameText(), game);
    }
}

// A cancelled Open leaves a pattern as the game's file name: Save asks for a name instead of
// failing on it, and Cancel there writes nothing.
TEST_F(GameCommandsTest, OpenCancelledLeavesThePatternSoSaveAsksForAName) {
    ASSERT_NE(Start(), nullptr);
    PlayThreeMoves();
    // The three answers are used in order: Open cancelled, the first Save As cancelled, then
    // "named" for the second Save.
    platform.fileAnswers = {std::nullopt, std::nullopt, QString("named")};
    Trigger("OPEN");
    EXPECT_STREQ(window->GameFile, "*.gam");
    Trigger("SAVE");
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(platform.fileDialogs[1].kind, FileDialogKind::SaveAs);
    EXPECT_EQ(platform.fileDialogs[1].fileName, "*.gam");
    EXPECT_TRUE(reports.empty());
    // The pattern is never written as a literal file name, and the moves stay unsaved until the
    // named save.
    EXPECT_FALSE(std::filesystem::exists("*.gam"));
    EXPECT_TRUE(window->HasUnsavedMoves());
    Trigger("SAVE");
    ASSERT_EQ(platform.fileDialogs.size(), 3u);
    EXPECT_TRUE(reports.empty());
    EXPECT_STREQ(window->GameFile, "named.gam");
    EXPECT_EQ(ReadWholeFile("named.gam"), GameText());
    EXPECT_FALSE(window->HasUnsavedMoves());
}

// The chosen "locked.txt" becomes "locked.gam", a folder. The report names it, GameFile still
// changes, the folder's contents stay, and no "locked.gam.tmp" is left.
TEST_F(GameCommandsTest, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_NE(Start(), nullptr);
    PlayThreeMoves();
    // "locked.gam" is a folder: the save cannot replace it.
    std::filesystem::create_directory("locked.gam");
    WriteWholeFile("locked.gam/inside", "kept");
    platform.fileAnswers = {QString("locked.txt")};
    Trigger("SAVEAS");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Could Not Open File locked.gam");
    EXPECT_STREQ(window->GameFile, "locked.gam");
    EXPECT_EQ(ReadWholeFile("locked.gam/inside"), "kept");
    EXPECT_FALSE(std::filesystem::exists("locked.gam.tmp"));

    // A read-only saved game is not replaced either (root may write anything).
    if (::geteuid() != 0) {
        WriteWholeFile("ro.gam", "old");
        std::filesystem::permissions("ro.gam", std::filesystem::perms::owner_read);
        platform.fileAnswers = {QString("ro.gam")};
        Trigger("SAVEAS");
        EXPECT_EQ(ReadWholeFile("ro.gam"), "old");
    }
}

// With the game over, SAVE and SAVEAS each give one warning reported from TMainWindow::SAVE. No
// file dialog opens.
TEST_F(GameCommandsTest, FinishedGameCannotBeSaved) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    PlayHorizontalWin();
    ASSERT_EQ(window->GameBoard->gameOver, 1);
    reports.clear();
    std::strcpy(window->GameFile, "later.gam");
    Trigger("SAVE");
    Trigger("SAVEAS");
    ASSERT_EQ(reports.size(), 2u);
    for (const SeenReport &report : reports) {
        EXPECT_EQ(report.where, "TMainWindow::SAVE");
        EXPECT_EQ(report.text, "Cannot Save a Game that is Over!");
        EXPECT_EQ(report.severity, M_WARNING);
    }
    EXPECT_TRUE(platform.fileDialogs.empty());
    EXPECT_FALSE(std::filesystem::exists("later.gam"));
}

// F1 opens the help contents, F2 the New Game dialog, and F3 restarts.
TEST_F(GameCommandsTest, AcceleratorsRunNewGameRestartAndGeneralHelp) {
    ASSERT_NE(Start(), nullptr);
    platform.dialogs.clear();
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_EQ(platform.helpTopics, std::vector<QString>{HELP_CONTENTS});
    QTest::keyClick(window, Qt::Key_F2);
    EXPECT_EQ(platform.dialogs, std::vector<QString>{"NEWGAME"});
    window->GameBoard->SetTurn(O_VERT);
    // With Vertical set to move and VertComputer cleared, F3 must leave zero moves with Vertical
    // to move.
    window->NewGame.VertComputer = 0;
    QTest::keyClick(window, Qt::Key_F3);
    EXPECT_EQ(window->GameBoard->GetTurn(), O_VERT);
    EXPECT_EQ(window->GameBoard->moveCount, 0);
}

// The help pages themselves, shown by the real help viewer.
TEST_F(GameCommandsTest, HelpViewerShowsTheIndexAndTheFactorsTopic) {
    ASSERT_NE(Start(), nullptr);
    // A real QtPlatform is used instead of the scripted one, so an actual HelpWindow is built as a
    // child of the window.
    QtPlatform real;
    real.ShowHelp(window, HELP_CONTENTS);
    HelpWindow *help = window->findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Page(), "qrc:/help/index.html");
    real.ShowHelp(window, HELP_FACTORS);
    // A second topic reuses the same viewer rather than opening another.
    EXPECT_EQ(window->findChildren<HelpWindow *>().size(), 1);
    EXPECT_EQ(help->Page(), "qrc:/help/factors.html");
    // An unknown topic falls back to the index page.
    EXPECT_EQ(HelpWindow::PageOf("NO SUCH TOPIC"), "qrc:/help/index.html");
}

TEST_F(GameCommandsTest, HelpPagesLinkToPagesThatExistAndExplainEveryFactor) {
    // Reads the help resources directly, so no running game window is needed.
    QFile index(":/help/index.html");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(index.readAll());
    // Only links whose page name is lowercase letters plus ".html" are collected and checked for
    // existence.
    const QRegularExpression link("href=\"([a-z]+\\.html)\"");
    int links = 0;
    for (auto it = link.globalMatch(contents); it.hasNext();) {
        const QString page = it.next().captured(1);
        EXPECT_TRUE(QFile::exists(":/help/" + page)) << page.toStdString();
        ++links;
    }
    EXPECT_GE(links, 5);

    QFile factors(":/help/factors.html");
    ASSERT_TRUE(factors.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(factors.readAll());
    for (const PersonalityFactor &factor : PersonalityFactors) {
        const QString heading = QString("<h3>%1</h3>").arg(factor.key);
        const int at = text.indexOf(heading);
        ASSERT_GE(at, 0) << factor.key;
        // Each factor's section carries an example.
        const int next = text.indexOf("<h3>", at + 1);
        EXPECT_GE(text.mid(at, next < 0 ? -1 : next - at).indexOf("Example:"), 0) << factor.key;
    }

    QFile menus(":/help/menus.html");
    ASSERT_TRUE(menus.open(QIODevice::ReadOnly));
    const QString menuText = QString::fromUtf8(menus.readAll());
    // Each menu command must appear in bold, exactly as written here, on the menus page.
    for (const char *command :
         {"New Game", "Restart", "Open", "Save", "Save As", "Exit", "Colors and Sizes",
          "Edit Personality", "Highlight Last Move", "Max Time Per Move", "Pause AutoPlay",
          "Skip Turn", "General Help", "Hint", "About"})
        EXPECT_GE(menuText.indexOf(QString("<b>%1</b>").arg(command)), 0) << command;
}

} // namespace
