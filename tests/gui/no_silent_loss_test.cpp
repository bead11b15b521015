// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing a player does is lost in silence: a damaged file gives a few boxes and a count, a
// save writes the name asked for or refuses it, an unsaved game is not replaced without a
// question, a cancelled personality save keeps the change, Enter presses the focused button,
// and a file without a single personality factor is reported.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/load_report_limit.h"
#include "app/new_game_dialog.h"
#include "dialog_test_support.h"
#include "engine/saved_game.h"
#include "gui_test_support.h"
#include "platform/user_files.h"
#include "player/mod_person_dialog.h"
#include "view/colors_dialog.h"

namespace {

class NoSilentLossTest : public GuiTest {
  protected:
    std::string GameText() const {
        std::ostringstream out;
        out << *window->GameBoard;
        return out.str();
    }

    int SaveQuestions() const {
        int count = 0;
        for (const auto &box : platform.boxes)
            count += box.buttons == Buttons::SaveDiscardCancel;
        return count;
    }

    static void Press(QWidget *dialog, int id) {
        auto *button = qobject_cast<TDialog *>(dialog)->Control<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void SelectRow(TModPersonDlg *dialog, int row) {
        const QRect cell = dialog->listBox->visualItemRect(dialog->listBox->item(row));
        QTest::mouseClick(dialog->listBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center());
    }
};

std::string GameWithBadLines(int badLines) {
    std::string text = "ZARVIK:_Game_Status\r\nDimension 6\r\nHORIZONTAL\r\nM 1 1 2\r\n";
    for (int i = 0; i < badLines; ++i)
        text += "M 99 " + std::to_string(i % 50) + " 1\r\n";
    return text + "End of ZARVIK! Game Definition\r\n";
}

TEST_F(NoSilentLossTest, DamagedGameShowsItsFirstReportsThenOneCountOfTheRest) {
    struct Case {
        int badLines;
        std::size_t boxes;
        const char *count; // text of the last box, or null when every report had its box
    };
    const Case cases[] = {
        {3, 3, nullptr},
        {LoadReportLimit::SHOWN_REPORTS, LoadReportLimit::SHOWN_REPORTS, nullptr},
        {LoadReportLimit::SHOWN_REPORTS + 1, LoadReportLimit::SHOWN_REPORTS + 1,
         "The file held 1 more problem that is not shown one by one."},
        {10000, LoadReportLimit::SHOWN_REPORTS + 1,
         "The file held 9995 more problems that are not shown one by one."},
    };
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.badLines);
        WriteWholeFile("bad.gam", GameWithBadLines(c.badLines));
        platform.boxes.clear();
        reports.clear();
        platform.fileAnswers = {QString("bad.gam")};
        Trigger("OPEN");
        ASSERT_EQ(platform.boxes.size(), c.boxes);
        for (std::size_t i = 0; i < std::min<std::size_t>(c.boxes, 5); ++i)
            EXPECT_EQ(platform.boxes[i].text, "Null Node Pointer");
        if (c.count) {
            EXPECT_EQ(platform.boxes.back().caption, "Zarvik! Warning");
            EXPECT_EQ(platform.boxes.back().text, c.count);
            EXPECT_EQ(reports.back().where, "TMainWindow::OPEN");
        }
        // Every report still reached the program's record; the good line was loaded.
        EXPECT_EQ(reports.size(), static_cast<std::size_t>(c.badLines) + (c.count ? 1 : 0));
        EXPECT_EQ(Major(1, 1)->owner, O_HORZ);
    }
    // Reports after the load have their boxes again.
    platform.boxes.clear();
    window->ClientArea()->repaint();
    for (int i = 0; i < LoadReportLimit::SHOWN_REPORTS + 2; ++i)
        Click(Major(1, 1));
    EXPECT_EQ(platform.boxes.size(), static_cast<std::size_t>(LoadReportLimit::SHOWN_REPORTS + 2));
}

TEST_F(NoSilentLossTest, SaveAsRefusesANameThatTheExtensionMakesTooLongAndNeverCutsIt) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Click(Major(1, 1));
    const QString long76(76, 'n');
    platform.fileAnswers = {long76, QString("short")};
    Trigger("SAVEAS");
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    // The dialog comes back with the name the user chose.
    EXPECT_EQ(platform.fileDialogs[1].fileName, long76);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "File Save As");
    EXPECT_EQ(platform.boxes[0].text.toStdString(), FileNameTooLongText(79));
    EXPECT_STREQ(window->GameFile, "short.gam");
    std::vector<std::string> games;
    for (const auto &entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".gam")
            games.push_back(entry.path().filename().string());
    EXPECT_EQ(games, std::vector<std::string>{"short.gam"});

    // A name in the field that the extension would make too long is refused by Save too.
    window->ClientArea()->repaint();
    Click(Major(2, 2));
    const std::string tooLong = std::string(77, 'n') + ".g";
    std::strcpy(window->GameFile, tooLong.c_str());
    Trigger("SAVE");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::SaveGame");
    EXPECT_EQ(reports[0].text, FileNameTooLongText(79));
    EXPECT_EQ(reports[0].severity, M_ERROR);
    EXPECT_EQ(window->GameFile, tooLong);
    EXPECT_TRUE(window->HasUnsavedMoves());
}

TEST_F(NoSilentLossTest, SaveDialogsAskOnceAboutTheNameReallyWritten) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Click(Major(1, 1));
    WriteWholeFile("mine.gam", "old");
    // The user typed "mine.txt"; "mine.gam" is what would be written, and is asked about.
    platform.fileAnswers = {QString("mine.txt"), QString("mine.txt")};
    platform.boxAnswers = {Answer::Cancel, Answer::Ok};
    Trigger("SAVEAS");
    ASSERT_EQ(platform.boxes.size(), 2u);
    for (const auto &box : platform.boxes) {
        EXPECT_EQ(box.caption, "File Save As");
        EXPECT_EQ(box.text, "mine.gam already exists.\nDo you want to replace it?");
        EXPECT_EQ(box.buttons, Buttons::OkCancel);
    }
    // Cancel went back to the dialog, which started with the name really written.
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(platform.fileDialogs[1].fileName, "mine.gam");
    EXPECT_EQ(ReadWholeFile("mine.gam"), GameText());

    // A new name is not asked about; the personality dialog asks the same way.
    platform.boxes.clear();
    platform.fileAnswers = {QString("fresh"), QString("team.txt")};
    Trigger("SAVEAS");
    EXPECT_TRUE(platform.boxes.empty());
    WriteWholeFile("team.per", "old");
    platform.boxAnswers = {Answer::Cancel};
    AnswerDialog<TModPersonDlg>(platform, [&](TModPersonDlg *dialog) {
        Press(dialog, 109);
        EXPECT_STREQ(dialog->fileName, "default.per");
        dialog->done(Answer::Cancel);
    });
    Trigger("EDIT");
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.back().text, "team.per already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReadWholeFile("team.per"), "old");
}

TEST_F(NoSilentLossTest, UnsavedMovesAreNotReplacedWithoutSaveDiscardOrCancel) {
    struct Command {
        const char *action;
        std::function<bool()> replaced; // did the command go on?
    };
    WriteWholeFile("other.gam", "ZARVIK:_Game_Status\r\nDimension 6\r\nVERTICAL\r\n"
                                "End of ZARVIK! Game Definition\r\n");
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    const Command commands[] = {
        {"NEW", [this] { return !platform.dialogs.empty(); }},
        {"RESTART", [this] { return window->GameBoard->moveCount == 0; }},
        {"OPEN",
         [this] {
             for (const auto &shown : platform.fileDialogs)
                 if (shown.kind == FileDialogKind::Open)
                     return true;
             return false;
         }},
        {"EXIT", [this] { return !window->isVisible(); }},
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.action);
        // Cancel: the command does nothing at all.
        Click(Major(2, 2));
        platform.boxes.clear();
        platform.dialogs.clear();
        platform.fileDialogs.clear();
        platform.dialogAnswers.clear();
        const std::string game = GameText();
        platform.boxAnswers = {Answer::Cancel};
        Trigger(command.action);
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].caption, "Zarvik!");
        EXPECT_EQ(platform.boxes[0].text, "The game in progress has moves that have not been "
                                          "saved.\n\nDo you want to save them first?");
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::SaveDiscardCancel);
        EXPECT_FALSE(command.replaced());
        EXPECT_EQ(GameText(), game);
        EXPECT_TRUE(window->isVisible());

        // Save, but the save is cancelled: the command does nothing either.
        platform.boxAnswers = {Answer::Save};
        platform.fileAnswers = {std::nullopt};
        Trigger(command.action);
        EXPECT_FALSE(command.replaced());
        EXPECT_TRUE(window->HasUnsavedMoves());

        // Save to a file: written, then the command goes on.
        platform.boxAnswers = {Answer::Save};
        platform.fileAnswers = {QString(command.action).toLower(), QString("other.gam")};
        platform.dialogAnswers = {[](QDialog *dialog) { dialog->done(Answer::Ok); }};
        Trigger(command.action);
        EXPECT_EQ(ReadWholeFile(QString(command.action).toLower().toStdString() + ".gam"), game);
        EXPECT_TRUE(command.replaced());
        if (!window->isVisible())
            break;
        EXPECT_FALSE(window->HasUnsavedMoves());
        window->ClientArea()->repaint();
        std::strcpy(window->GameFile, "default.gam");

        // Discard: the command goes on without a save.
        Click(Major(3, 3));
        platform.dialogs.clear();
        platform.fileDialogs.clear();
        platform.boxAnswers = {Answer::Discard};
        platform.fileAnswers = {QString("other.gam")};
        platform.dialogAnswers = {[](QDialog *dialog) { dialog->done(Answer::Ok); }};
        Trigger(command.action);
        EXPECT_TRUE(command.replaced());
        if (std::string(command.action) != "OPEN") {
            EXPECT_EQ(platform.fileDialogs.size(), 0u);
        }
        window->ClientArea()->repaint();
        std::strcpy(window->GameFile, "default.gam");
    }
}

TEST_F(NoSilentLossTest, NoQuestionWithoutUnsavedMovesOrForAFinishedGame) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Trigger("RESTART"); // a fresh game
    Click(Major(1, 1));
    Click(Major(2, 2)); // Horizontal to move again, and so first after Restart
    ASSERT_EQ(window->GameBoard->moveCount, 2);
    platform.fileAnswers = {QString("kept")};
    Trigger("SAVEAS");
    Trigger("RESTART"); // saved since the move
    window->ClientArea()->repaint();
    PlayHorizontalWin();
    ASSERT_EQ(window->GameBoard->gameOver, 1);
    reports.clear();
    Trigger("RESTART"); // over: it cannot be saved anyway
    EXPECT_EQ(SaveQuestions(), 0);
    EXPECT_EQ(window->GameBoard->moveCount, 0);
}

TEST_F(NoSilentLossTest, TheComputersMovesCountAsUnsaved) {
    ASSERT_NE(Start(), nullptr);
    window->NewGame.HorzComputer = 1; // computer against computer from the next move on
    window->PAUSE();                  // one move at a time: "Game Paused" answered with Cancel
    platform.boxAnswers = {Answer::Cancel};
    platform.PostClick(window->ClientArea());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GameBoard->moveCount == 1; }, 30000));
    EXPECT_TRUE(window->HasUnsavedMoves());
    platform.boxes.clear();
    platform.boxAnswers = {Answer::Cancel};
    Trigger("RESTART");
    EXPECT_EQ(SaveQuestions(), 1);
    EXPECT_EQ(window->GameBoard->moveCount, 1);
}

TEST_F(NoSilentLossTest, CancelledPersonalitySaveReturnsToTheDialogWithTheChange) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    const std::string before = ReadWholeFile("default.per");
    std::filesystem::create_directory("taken.per"); // a folder: the save there fails
    platform.fileAnswers = {std::nullopt, QString("taken"), QString("deeper")};
    AnswerDialog<TModPersonDlg>(platform, [&](TModPersonDlg *dialog) {
        SelectRow(dialog, 11);
        Press(dialog, 102);
        for (int i = 0; i < 2; ++i) {
            Press(dialog, 106); // Done: the save is cancelled, then it fails
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->listBox->item(11)->text(), "GameTreeMaxDepth\t: 2");
            EXPECT_EQ(dialog->modified, 1);
        }
        Press(dialog, 106); // Done again: saved, and closed
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), Answer::Ok);
    });
    Trigger("EDIT");
    EXPECT_EQ(platform.fileDialogs.size(), 3u);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].text, "Bad Personality File Name");
    EXPECT_EQ(ReadWholeFile("default.per"), before);
    Personality saved;
    std::ifstream file("deeper.per");
    ReadPersonality(file, saved);
    EXPECT_EQ(saved.GameTreeMaxDepth, 2);
}

TEST_F(NoSilentLossTest, EnterPressesTheFocusedPushButtonInEveryDialog) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Click(Major(1, 1));
    const std::string game = GameText();
    // New Game: Tab to Cancel, Enter: no new game.
    AnswerDialog<TNewGameDlg>(platform, [&](TNewGameDlg *dialog) {
        dialog->CancelButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->CancelButton, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), Answer::Cancel);
    });
    platform.boxAnswers = {Answer::Discard};
    Trigger("NEW");
    EXPECT_EQ(GameText(), game);
    // Modify Personality: Enter on "Open File" opens the file dialog and leaves it open.
    AnswerDialog<TModPersonDlg>(platform, [&](TModPersonDlg *dialog) {
        auto *open = dialog->Control<QPushButton>(108);
        open->setFocus(Qt::TabFocusReason);
        QTest::keyClick(open, Qt::Key_Enter);
        EXPECT_TRUE(dialog->isVisible());
        dialog->done(Answer::Cancel);
    });
    Trigger("EDIT");
    EXPECT_EQ(platform.fileDialogs.size(), 1u);
    // Display Options: Enter on Cancel puts the settings back, as a click does.
    const uint32_t background = window->GameBoard->settings.RGBBackground;
    Trigger("Colors");
    auto *colors = qobject_cast<TColorsDlg *>(window->ColorsDialog.data());
    ASSERT_NE(colors, nullptr);
    window->GameBoard->settings.RGBBackground = 0x123456;
    auto *cancel = colors->Control<QPushButton>(113);
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(window->GameBoard->settings.RGBBackground, background);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ColorsDialog.isNull(); }, 5000));
    // Without a focused push button Enter still presses the default button.
    AnswerDialog<TNewGameDlg>(platform, [&](TNewGameDlg *dialog) {
        dialog->WidthBox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->WidthBox, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), Answer::Ok);
    });
    platform.boxAnswers = {Answer::Discard};
    Trigger("NEW");
    EXPECT_EQ(window->GameBoard->moveCount, 0);
}

TEST_F(NoSilentLossTest, FileWithoutAnyFactorIsNotAPersonality) {
    WriteWholeFile("notes.per", "Shopping list: milk, bread\r\nName Someone\r\n");
    WriteWholeFile("empty.per", "");
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    // Modify Personality: reported, and the personality shown stays.
    platform.fileAnswers = {QString("notes.per"), QString("empty.per")};
    AnswerDialog<TModPersonDlg>(platform, [&](TModPersonDlg *dialog) {
        for (int i = 0; i < 2; ++i) {
            Press(dialog, 108);
            EXPECT_EQ(dialog->nameEdit->text(), "Mr. Uno Everything");
            EXPECT_STREQ(dialog->fileName, "default.per");
        }
        dialog->done(Answer::Cancel);
    });
    Trigger("EDIT");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].where, "TModPersonDlg::ReadFile");
    EXPECT_EQ(reports[0].text, "Not a Personality File: \n notes.per");
    EXPECT_EQ(reports[0].severity, M_WARNING);
    EXPECT_EQ(reports[1].text, "Not a Personality File: \n empty.per");

    // New Game's Load Personality: reported, and the working copy stays.
    reports.clear();
    platform.fileAnswers = {QString("notes.per")};
    AnswerDialog<TNewGameDlg>(platform, [&](TNewGameDlg *dialog) {
        QTest::mouseClick(dialog->VertLoadButton, Qt::LeftButton);
        EXPECT_EQ(dialog->VertPersonalityBox->text(), "Mr. Uno Everything");
        dialog->done(Answer::Cancel);
    });
    Trigger("NEW");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TNewGameDlg::RTNewGame108");
    EXPECT_EQ(reports[0].text, "Not a Personality File");
    EXPECT_EQ(reports[0].severity, M_WARNING);
}

// The desktop's file dialog hands back a name that does not exist, so that the program's own
// "Could Not Open File" path reports it, and asks nothing itself before a save.
TEST_F(NoSilentLossTest, RealFileDialogReturnsMissingNamesAndLeavesOverwriteToTheProgram) {
    ASSERT_NE(Start(), nullptr);
    WriteWholeFile("there.gam", "x");
    QtPlatform real;
    struct Case {
        FileDialogKind kind;
        const char *typed;
    };
    for (const Case &c :
         {Case{FileDialogKind::Open, "missing.gam"}, Case{FileDialogKind::SaveAs, "there.gam"}}) {
        SCOPED_TRACE(c.typed);
        bool nestedBox = false;
        QTimer::singleShot(50, window, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(c.typed);
            QTimer::singleShot(200, dialog, [&, dialog] {
                // A question of the dialog's own would be the modal widget now.
                nestedBox = QApplication::activeModalWidget() != dialog &&
                            QApplication::activeModalWidget() != nullptr;
                if (QApplication::activeModalWidget() && nestedBox)
                    QApplication::activeModalWidget()->close();
                if (dialog->isVisible())
                    dialog->reject();
            });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QString name = "*.gam";
        EXPECT_TRUE(real.FileDialog(window, c.kind, name, GAME_FILE_FILTER, 80));
        EXPECT_EQ(name, c.typed);
        EXPECT_FALSE(nestedBox);
    }
}

} // namespace
