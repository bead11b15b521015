// SPDX-License-Identifier: GPL-3.0-or-later
// Edit Personality: the Modify Personality dialog's list, steps and typed values, Open File,
// Save File with its forced extension, Done, HELP, and the game re-reading both files.
#include <sstream>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dialog_test_support.h"
#include "gui_test_support.h"
#include "platform/user_files.h"
#include "player/mod_person_dialog.h"

namespace {

// Row of GameTreeMaxDepth in the dialog's list. The list shows the fourteen factors in
// PersonalityFactors order, so this is the twelfth line.
constexpr int MAX_DEPTH_LINE = 11; // GameTreeMaxDepth

// Drives the Modify Personality dialog only through its own widgets. Each test queues its checks
// as the answer to the dialog, then triggers EDIT, so the checks run while the dialog is open.
// Every answer ends by closing the dialog with Escape or Done.
class ModPersonTest : public GuiTest {
  protected:
    // The answer has to be registered with the scripted platform before the trigger, because
    // triggering EDIT is what shows the dialog.
    void EditWith(std::function<void(TModPersonDlg *)> answer) {
        AnswerDialog<TModPersonDlg>(platform, std::move(answer));
        Trigger("EDIT");
    }

    // Buttons are looked up by control id. In these tests 102 increases, 103 decreases, 104 edits
    // a value, 106 is Done, 108 opens a file, 109 saves one and 121 is HELP.
    static void Press(TModPersonDlg *dialog, int id) {
        auto *button = dialog->Control<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Each line is the factor's key, a tab, a colon and the value, for example
    // "GameTreeMaxDepth\t: 2".
    static QString Line(TModPersonDlg *dialog, int row) {
        return dialog->listBox->item(row)->text();
    }

    // A real mouse click at the centre of the row's cell, so the selection goes through the list's
    // own mouse handling.
    static void Select(TModPersonDlg *dialog, int row) {
        const QRect cell = dialog->listBox->visualItemRect(dialog->listBox->item(row));
        QTest::mouseClick(dialog->listBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center());
    }

    // The exact text WritePersonality gives, used to compare saved files byte for byte.
    static std::string PersonalityText(const Personality &p) {
        std::ostringstream out;
        WritePersonality(out, p);
        return out.str();
    }

    // Reads a file that was written back through ReadPersonality, so the test checks what is on
    // disk and not the dialog's copy.
    static Personality ReadBack(const char *name) {
        Personality p;
        std::ifstream file(name);
        ReadPersonality(file, p);
        return p;
    }
};

TEST_F(ModPersonTest, ShowsTheFileOfTheSideToMoveAsNameAndFourteenLines) {
    ASSERT_NE(Start(), nullptr);
    // Horizontal's file is still the pattern "*.per", a name no file has. The second case below
    // depends on it.
    ASSERT_STREQ(window->HorzPersonalityFile, "*.per"); // first start: built in, not read
    window->GameBoard->SetTurn(O_VERT);
    EditWith([&](TModPersonDlg *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Modify Personality");
        EXPECT_STREQ(dialog->fileName, "default.per");
        EXPECT_EQ(dialog->nameEdit->text(), "Mr. Uno Everything");
        ASSERT_EQ(dialog->listBox->count(), 14);
        for (int i = 0; i < 14; ++i) {
            // Every factor starts at 1, and each slot points into the dialog's own personality
            // copy. Stepping or editing a line therefore changes dialog->personality.
            EXPECT_EQ(Line(dialog, i), QString(PersonalityFactors[i].key) + "\t: 1");
            EXPECT_EQ(dialog->factorSlots[i], &(dialog->personality.*PersonalityFactors[i].field));
        }
        EXPECT_EQ(Line(dialog, 9), "GamePredictability%\t: 1");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Closed without Done: nothing is read again.
    EXPECT_TRUE(reports.empty());

    // Horizontal's file "*.per" does not exist: reported, and the dialog shows the default.
    window->GameBoard->SetTurn(O_HORZ);
    EditWith([&](TModPersonDlg *dialog) {
        EXPECT_EQ(dialog->nameEdit->text(), "Mr._Uno_Everything");
        // An unreadable file leaves fileName empty, and the field shows the built-in name with
        // underscores.
        EXPECT_STREQ(dialog->fileName, "");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The failed read of "*.per" is reported once, as a warning from ReadFile.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TModPersonDlg::ReadFile");
    EXPECT_EQ(reports[0].text, "Personality File Does Not Exist: \n *.per");
    EXPECT_EQ(reports[0].severity, M_WARNING);

    // Nobody to move: the warning, and the dialog runs with its default personality.
    reports.clear();
    // With nobody to move there is no file to choose: EDIT itself warns, and the dialog still
    // opens with the built-in default.
    window->GameBoard->SetTurn(O_NONE);
    reports.clear();
    EditWith([&](TModPersonDlg *dialog) {
        EXPECT_EQ(dialog->nameEdit->text(), "Mr._Uno_Everything");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::EDIT");
    EXPECT_EQ(reports[0].text, "Whose Turn is It?");
}

TEST_F(ModPersonTest, IncreaseAndDecreaseStepTheSelectedFactorAndKeepItSelected) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    EditWith([&](TModPersonDlg *dialog) {
        // Nothing selected: the warning and no change.
        Press(dialog, 102);
        // The "select a factor first" warning goes to a box owned by the dialog and leaves
        // modified at 0.
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].caption, "Warning:");
        EXPECT_EQ(platform.boxes[0].text,
                  "Please Select one factor from the list box before pressing this button");
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
        EXPECT_TRUE(platform.boxes[0].owned);
        EXPECT_EQ(dialog->modified, 0);

        Select(dialog, MAX_DEPTH_LINE);
        Press(dialog, 102);
        EXPECT_EQ(Line(dialog, MAX_DEPTH_LINE), "GameTreeMaxDepth\t: 2");
        EXPECT_EQ(dialog->listBox->currentRow(), MAX_DEPTH_LINE);
        EXPECT_EQ(dialog->personality.GameTreeMaxDepth, 2);
        EXPECT_EQ(dialog->modified, 1);
        // From 2, three decreases give 2 - 3 = -1. The list keeps its fourteen lines, so the line
        // is rewritten in place.
        Press(dialog, 103);
        Press(dialog, 103);
        Press(dialog, 103);
        EXPECT_EQ(Line(dialog, MAX_DEPTH_LINE), "GameTreeMaxDepth\t: -1");
        EXPECT_EQ(dialog->listBox->count(), 14);
        // The largest value plus one gives the smallest.
        dialog->personality.NodeMajor = INT32_MAX;
        // NodeMajor was set straight to INT32_MAX in the dialog's copy. One increase shows
        // -2147483648 and raises no further box.
        Select(dialog, 0);
        Press(dialog, 102);
        EXPECT_EQ(Line(dialog, 0), "NodeMajor\t: -2147483648");
        EXPECT_EQ(platform.boxes.size(), 1u);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

TEST_F(ModPersonTest, EditTakesTheTypedValueAsTheCLibraryReadsIt) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    // The fifth answer, nullopt, is a cancel. The first four are read as a leading integer:
    // "42abc" gives 42, "abc" gives 0, and "  +15" skips the spaces and the sign to give 15.
    platform.inputAnswers = {QString("42abc"), QString("abc"), QString("-7"), QString("  +15"),
                             std::nullopt};
    EditWith([&](TModPersonDlg *dialog) {
        Select(dialog, 3);
        const char *expected[] = {"42", "0", "-7", "15"};
        for (const char *value : expected) {
            Press(dialog, 104);
            EXPECT_EQ(Line(dialog, 3), QString("PathMajorSpan\t: ") + value);
            EXPECT_EQ(dialog->listBox->currentRow(), 3);
        }
        EXPECT_EQ(dialog->personality.PathMajorSpan, 15);
        // Cancel changes nothing.
        dialog->modified = 0;
        // modified was reset by hand just before this, so the cancelled edit can be seen to leave
        // it at 0.
        Press(dialog, 104);
        EXPECT_EQ(dialog->personality.PathMajorSpan, 15);
        EXPECT_EQ(dialog->modified, 0);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_EQ(platform.inputs.size(), 5u);
    EXPECT_EQ(platform.inputs[0].caption, "Enter the new Value for Selected Item");
    EXPECT_EQ(platform.inputs[0].prompt, "Value:");
    // Each prompt starts from the current value ("1" at first, "0" after "abc", "15" before the
    // cancel) and allows 10 characters.
    EXPECT_EQ(platform.inputs[0].text, "1");
    EXPECT_EQ(platform.inputs[0].bufferSize, 10);
    EXPECT_EQ(platform.inputs[2].text, "0");
    EXPECT_EQ(platform.inputs[4].text, "15");
}

TEST_F(ModPersonTest, DoubleClickOnALineEditsIt) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    platform.inputAnswers = {QString("9")};
    EditWith([&](TModPersonDlg *dialog) {
        const QRect cell = dialog->listBox->visualItemRect(dialog->listBox->item(5));
        // The single click selects row 5. The double click then opens the value prompt for that
        // row and takes the one queued answer, "9".
        QTest::mouseClick(dialog->listBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center());
        QTest::mouseDClick(dialog->listBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                           cell.center());
        EXPECT_EQ(Line(dialog, 5), "PathIsAnchored\t: 9");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(platform.inputs.size(), 1u);
}

TEST_F(ModPersonTest, SaveFileForcesThePerExtensionOnTheFilesOwnName) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    std::filesystem::create_directory("my.teams");
    std::filesystem::create_directory("taken.per"); // a folder where the file would go
    // The names test the forced extension. "team.txt" has its extension replaced by .per, while
    // "my.teams/blue" keeps the folder's dot and gains .per. "a.b.c" is cut at the first dot,
    // giving a.per. "taken" meets a folder named taken.per, and the last answer cancels.
    platform.fileAnswers = {QString("team.txt"), QString("my.teams/blue"), QString("a.b.c"),
                            QString("taken"), std::nullopt};
    Personality saved;
    EditWith([&](TModPersonDlg *dialog) {
        Select(dialog, 0);
        Press(dialog, 102);
        TypeInto(dialog->nameEdit, "Team Blue");
        // A save clears modified. The next Save As starts from the name just saved, which is why
        // fileDialogs[1] holds team.per.
        Press(dialog, 109);
        EXPECT_STREQ(dialog->fileName, "team.per");
        EXPECT_EQ(dialog->modified, 0);
        Press(dialog, 109);
        EXPECT_STREQ(dialog->fileName, "my.teams/blue.per");
        Press(dialog, 109);
        EXPECT_STREQ(dialog->fileName, "a.per");
        // modified is set again so that the failed write can be seen to keep it, even though
        // fileName takes the new name.
        dialog->modified = 1;
        Press(dialog, 109); // "taken.per" is a folder: cannot be written
        EXPECT_STREQ(dialog->fileName, "taken.per");
        EXPECT_EQ(dialog->modified, 1);
        Press(dialog, 109); // cancelled: nothing changes
        EXPECT_STREQ(dialog->fileName, "taken.per");
        saved = dialog->personality;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_EQ(platform.fileDialogs.size(), 5u);
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::SaveAs);
    EXPECT_EQ(platform.fileDialogs[0].fileName, "default.per");
    EXPECT_EQ(platform.fileDialogs[0].filter, PERSONALITY_FILE_FILTER);
    EXPECT_EQ(platform.fileDialogs[1].fileName, "team.per");
    // All three written files hold the same text: the new name and NodeMajor 2, which is 1 stepped
    // once.
    EXPECT_STREQ(saved.Name, "Team Blue");
    EXPECT_EQ(saved.NodeMajor, 2);
    for (const char *name : {"team.per", "my.teams/blue.per", "a.per"})
        EXPECT_EQ(ReadWholeFile(name), PersonalityText(saved)) << name;
    EXPECT_FALSE(std::filesystem::exists("team.txt"));
    EXPECT_TRUE(std::filesystem::is_directory("taken.per"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TModPersonDlg::SaveAs");
    EXPECT_EQ(reports[0].text, "Bad Personality File Name");
    EXPECT_EQ(reports[0].severity, M_WARNING);
}

TEST_F(ModPersonTest, DoneSavesAChangeAndTheGameReadsBothFilesAgain) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    // Horizontal's first move makes it Vertical's turn, so EDIT opens default.per.
    Click(Major(1, 1)); // Vertical to move
    // Horizontal's built-in personality is given the same file as Vertical's.
    std::strcpy(window->HorzPersonalityFile, "default.per");
    platform.fileAnswers = {QString("default.per")};
    EditWith([&](TModPersonDlg *dialog) {
        // Two increases from 1 give GameTreeMaxDepth 3.
        Select(dialog, MAX_DEPTH_LINE);
        Press(dialog, 102);
        Press(dialog, 102);
        TypeInto(dialog->nameEdit, "Deep Thought");
        // Done with a change asks for a file name, writes the file, closes the dialog with Ok, and
        // then has both sides re-read their files.
        Press(dialog, 106);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), Answer::Ok);
    });
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::SaveAs);
    const Personality onDisk = ReadBack("default.per");
    EXPECT_STREQ(onDisk.Name, "Deep Thought");
    EXPECT_EQ(onDisk.GameTreeMaxDepth, 3);
    // Both players took the file again, whichever side was edited.
    for (const Personality *p :
         {&window->GameBoard->horzPersonality, &window->GameBoard->vertPersonality}) {
        EXPECT_STREQ(p->Name, "Deep Thought");
        EXPECT_EQ(p->GameTreeMaxDepth, 3);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ModPersonTest, DoneWithoutAChangeOrWithTheSaveCancelledWritesNothing) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    // default.per's bytes before either Done below, to show that neither rewrites it.
    const std::string before = ReadWholeFile("default.per");
    // Only the name changed: not saved.
    EditWith([&](TModPersonDlg *dialog) {
        // Changing only the name leaves modified unset, so Done asks for no file.
        TypeInto(dialog->nameEdit, "Renamed");
        Press(dialog, 106);
    });
    EXPECT_TRUE(platform.fileDialogs.empty());
    // A change, but the save is cancelled: the dialog stays open with the change; closing
    // it then (Escape) keeps nothing.
    platform.fileAnswers = {std::nullopt};
    EditWith([&](TModPersonDlg *dialog) {
        Select(dialog, 2);
        Press(dialog, 103);
        // With the save cancelled, Done returns without closing and keeps the change. Escape then
        // closes the dialog as Cancel.
        Press(dialog, 106);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->modified, 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), Answer::Cancel);
    });
    EXPECT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(ReadWholeFile("default.per"), before);
    // Horizontal's file is still "*.per": it cannot be read again.
    std::vector<std::string> texts = ReportTexts();
    // Over the two edits, exactly one re-read of Horizontal's "*.per" fails, and Vertical's
    // default.per never does.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Could not re-load Horizontal Personality"),
              1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Could not re-load Vertical Personality"), 0);
}

TEST_F(ModPersonTest, OpenFileShowsTheFileKeepingFactorsItDoesNotMention) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    // The file names only Name and NodeMinor. Its underscores show as spaces in the name field.
    WriteWholeFile("partial.per", "START 'Zarvik' Personality Definition ***\r\nName Half_Done\r\n"
                                  "NodeMinor 5\r\nEND   'Zarvik' Personality Definition ***\r\n");
    platform.fileAnswers = {QString("partial.per"), QString("gone.per"), std::nullopt};
    platform.inputAnswers = {QString("77")};
    EditWith([&](TModPersonDlg *dialog) {
        Select(dialog, 0);
        Press(dialog, 104); // NodeMajor 77
        // Opening after NodeMajor was typed as 77 keeps 77, since the file does not mention it,
        // and the open resets modified to 0.
        Press(dialog, 108);
        EXPECT_EQ(dialog->nameEdit->text(), "Half Done");
        EXPECT_EQ(Line(dialog, 0), "NodeMajor\t: 77");
        EXPECT_EQ(Line(dialog, 1), "NodeMinor\t: 5");
        EXPECT_EQ(dialog->listBox->count(), 14);
        EXPECT_STREQ(dialog->fileName, "partial.per");
        EXPECT_EQ(dialog->modified, 0);
        Press(dialog, 108); // a missing file: reported, the list is shown again
        EXPECT_STREQ(dialog->fileName, "partial.per");
        EXPECT_EQ(dialog->listBox->count(), 14);
        EXPECT_EQ(dialog->nameEdit->text(), "Half Done");
        Press(dialog, 108); // cancelled
        EXPECT_EQ(dialog->listBox->count(), 14);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Open starts from the "*.per" pattern, and only the missing gone.per is reported.
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(platform.fileDialogs[0].fileName, "*.per");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Personality File Does Not Exist: \n gone.per");
}

TEST_F(ModPersonTest, HelpButtonOpensTheFactorsTopic) {
    ASSERT_NE(Start(), nullptr);
    window->GameBoard->SetTurn(O_VERT);
    EditWith([&](TModPersonDlg *dialog) {
        // HELP passes the topic FACTORS to the platform.
        Press(dialog, 121);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(platform.helpTopics, std::vector<QString>{"FACTORS"});
}

TEST_F(ModPersonTest, EditOnHorizontalsTurnShowsHorizontalsOwnFile) {
    Personality team;
    // Written before the start, so that on Horizontal's first turn EDIT shows Horizontal's own
    // team.per rather than default.per.
    team.SetName("Team Red");
    team.PathIsWinner = 100;
    {
        std::ofstream file("team.per", std::ios::binary);
        WritePersonality(file, team);
    }
    ASSERT_NE(Start(), nullptr);
    std::strcpy(window->HorzPersonalityFile, "team.per");
    ASSERT_EQ(window->GameBoard->GetTurn(), O_HORZ);
    platform.fileAnswers = {QString("team.per")};
    EditWith([&](TModPersonDlg *dialog) {
        EXPECT_STREQ(dialog->fileName, "team.per");
        EXPECT_EQ(dialog->nameEdit->text(), "Team Red");
        EXPECT_EQ(Line(dialog, 6), "PathIsWinner\t: 100");
        // Row 12 is GameTreeValueFade. One increase makes it 2, and Done saves the file and
        // re-reads it into Horizontal, while Vertical's stays at 1.
        Select(dialog, 12);
        Press(dialog, 102);
        Press(dialog, 106);
    });
    EXPECT_EQ(platform.fileDialogs.at(0).fileName, "team.per");
    EXPECT_EQ(window->GameBoard->horzPersonality.PathIsWinner, 100);
    EXPECT_EQ(window->GameBoard->horzPersonality.GameTreeValueFade, 2);
    EXPECT_STREQ(window->GameBoard->horzPersonality.Name, "Team Red");
    EXPECT_EQ(window->GameBoard->vertPersonality.GameTreeValueFade, 1);
}

} // namespace
