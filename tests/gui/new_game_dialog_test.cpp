// SPDX-License-Identifier: GPL-3.0-or-later
// New Game and Restart: the New Game dialog's transfer, its width box and bar, Load
// Personality, the close check, and the game that each command starts.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "app/new_game_dialog.h"
#include "dialog_test_support.h"
#include "gui_test_support.h"
#include "platform/user_files.h"
#include "view/colors_dialog.h"

namespace {

class NewGameTest : public GuiTest {
  protected:
    // Runs the New Game command; answer works the dialog and must close it.
    void NewGameWith(std::function<void(TNewGameDlg *)> answer) {
        // The answer is queued before the command runs, because the dialog is shown and worked
        // while Trigger is still running.
        AnswerDialog<TNewGameDlg>(platform, std::move(answer));
        Trigger("NEW");
        // The new board is laid out by the repaint that the command asked for.
        window->ClientArea()->repaint();
    }

    // A real left click runs the button's clicked handling just as a user's press would, rather
    // than calling the dialog's slot directly.
    static void Press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Scans every recorded message box for an exact caption match, and returns false when no box
    // has been recorded.
    bool SawBox(const QString &caption) const {
        for (const auto &box : platform.boxes)
            if (box.caption == caption)
                return true;
        return false;
    }

    // Sets a name and three factors on a default-constructed Personality, so that a load can be
    // recognised later by comparing every factor.
    static Personality FastAndLoose() {
        Personality p;
        p.SetName("Fast and Loose");
        p.GameTreeMaxDepth = 3;
        p.PathIsWinner = 100;
        p.NodeRandom = 7;
        return p;
    }

    // Binary mode keeps the bytes exactly as WritePersonality produces them, and the stream is
    // closed when the function returns, so the file is complete before any test reads it.
    static void WritePersonalityFile(const char *name, const Personality &p) {
        std::ofstream file(name, std::ios::binary);
        WritePersonality(file, p);
    }

    // Walks the PersonalityFactors table through its pointers to members, comparing each field and
    // tagging any mismatch with that factor's key.
    static void ExpectSameFactors(const Personality &a, const Personality &b) {
        for (const PersonalityFactor &factor : PersonalityFactors)
            EXPECT_EQ(a.*factor.field, b.*factor.field) << factor.key;
    }
};

TEST_F(NewGameTest, DialogShowsTheCurrentGameAndCancelLeavesItAsItWas) {
    ASSERT_NE(Start(), nullptr);
    // Both sides are set to people, so the click below makes Horizontal's move and leaves Vertical
    // to move.
    PeopleOnly();
    Click(Major(2, 2));
    ASSERT_EQ(window->GameBoard->GetTurn(), O_VERT);
    // The board's address is kept to prove that Cancel leaves the same board object in place, not
    // a fresh one.
    WinBoard *before = window->GameBoard;
    // Dialogs recorded during Start are dropped, so that only the New Game dialog is counted
    // below.
    platform.dialogs.clear();

    NewGameWith([&](TNewGameDlg *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "New Game Start");
        // Width 6 is the current board's width, and the bar's range of 6 to 20 matches the limits
        // that the width check enforces.
        EXPECT_EQ(dialog->WidthBox->text(), "6");
        EXPECT_EQ(dialog->WidthBar->minimum(), 6);
        EXPECT_EQ(dialog->WidthBar->maximum(), 20);
        EXPECT_EQ(dialog->WidthBar->value(), 6);
        // The side to move now is proposed as the first player.
        EXPECT_FALSE(dialog->HorzFirstButton->isChecked());
        EXPECT_TRUE(dialog->VertFirstButton->isChecked());
        EXPECT_EQ(dialog->HorzNameBox->text(), "Horizontal Player");
        EXPECT_EQ(dialog->VertNameBox->text(), "Vertical Player");
        EXPECT_EQ(dialog->HorzPersonalityBox->text(), "Mr._Uno_Everything");
        EXPECT_EQ(dialog->VertPersonalityBox->text(), "Mr. Uno Everything");
        EXPECT_FALSE(dialog->HorzComputerBox->isChecked());
        EXPECT_FALSE(dialog->VertComputerBox->isChecked());
        EXPECT_TRUE(dialog->FirstGroup->isHidden());
        EXPECT_TRUE(dialog->OkButton->isDefault());
        Press(dialog->CancelButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    // Exactly one dialog was shown, identified as NEWGAME, and none was left open after Cancel.
    EXPECT_EQ(platform.dialogs, std::vector<QString>{"NEWGAME"});
    EXPECT_EQ(platform.dialogsLeftOpen, 0);
    EXPECT_EQ(window->GameBoard, before);
    // The single move made before still stands, and the caption still names Vertical as the side
    // to move.
    EXPECT_EQ(window->GameBoard->moveCount, 1);
    EXPECT_EQ(Major(2, 2)->owner, O_HORZ);
    EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
    // The only box: the question about the unsaved move (answered Discard).
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::SaveDiscardCancel);
}

TEST_F(NewGameTest, WidthIsCheckedBeforeTheDialogMayClose) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    struct Case {
        const char *typed;
        const char *message; // nullptr: accepted
        // The board width expected afterwards: 6 whenever the entry is refused, because each
        // refusal ends with Cancel and keeps the width-6 board.
        int width;
    };
    // An empty entry and "x" are both reported as 0, so text that is not a number reads as zero; 6
    // and 20 are accepted as the inclusive bounds.
    const Case cases[] = {
        {"5", "5 is too small to play with!", 6},
        {"21", "21 is larger than the limit of 20", 6},
        {"", "0 is too small to play with!", 6},
        {"x", "0 is too small to play with!", 6},
        {"20", nullptr, 20},
        {"6", nullptr, 6},
        {"13", nullptr, 13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing the boxes for each case means any recorded box belongs to the current case
        // only.
        platform.boxes.clear();
        bool stayedOpen = false;
        NewGameWith([&](TNewGameDlg *dialog) {
            TypeInto(dialog->WidthBox, c.typed);
            Press(dialog->OkButton);
            // Visibility right after OK shows whether the check refused the width; Cancel then
            // closes the dialog, as NewGameWith requires of its answer.
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                Press(dialog->CancelButton);
        });
        if (c.message) {
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(platform.boxes.size(), 1u);
            EXPECT_EQ(platform.boxes[0].caption, "Invalid Board Width");
            EXPECT_EQ(platform.boxes[0].text, c.message);
            EXPECT_TRUE(platform.boxes[0].owned);
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_TRUE(platform.boxes.empty());
        }
        // The refused cases come first and leave the width at 6; after that, each accepted case
        // starts a game with its own width.
        EXPECT_EQ(window->GameBoard->GetWidth(), c.width);
    }
}

TEST_F(NewGameTest, TypingMovesTheBarAndScrollingRewritesTheBox) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->WidthBox, "12");
        EXPECT_EQ(dialog->WidthBar->value(), 12);
        // 3 is below the bar's minimum of 6, so the bar stops at 6 while the box keeps the "3"
        // that was typed.
        TypeInto(dialog->WidthBox, "3"); // the bar keeps inside its range
        EXPECT_EQ(dialog->WidthBar->value(), 6);
        EXPECT_EQ(dialog->WidthBox->text(), "3");
        // Retyping 12 gives the arrows a known start: one step up gives 13, then two steps down
        // give 11.
        TypeInto(dialog->WidthBox, "12");

        ClickArrow(dialog->WidthBar, true);
        EXPECT_EQ(dialog->WidthBar->value(), 13);
        EXPECT_EQ(dialog->WidthBox->text(), "13");
        ClickArrow(dialog->WidthBar, false);
        ClickArrow(dialog->WidthBar, false);
        EXPECT_EQ(dialog->WidthBox->text(), "11");
        DragThumbTo(dialog->WidthBar, 17);
        EXPECT_EQ(dialog->WidthBar->value(), 17);
        EXPECT_EQ(dialog->WidthBox->text(), "17");
        // Two characters at most.
        TypeInto(dialog->WidthBox, "123");
        EXPECT_EQ(dialog->WidthBox->text(), "12");
        // The bar is dragged back to 17, so the box reads "17" when OK stores both the board width
        // and NewGame.WidthText.
        DragThumbTo(dialog->WidthBar, 17);
        Press(dialog->OkButton);
    });
    EXPECT_EQ(window->GameBoard->GetWidth(), 17);
    EXPECT_STREQ(window->NewGame.WidthText, "17");
}

TEST_F(NewGameTest, EmptyNamesAreRefusedOneAtATimeAndFilledWithDefaults) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    std::vector<bool> openAfterOk;
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->HorzNameBox, "");
        TypeInto(dialog->VertNameBox, "");
        // Each OK refuses one empty name and refills it with its default: the first press deals
        // with Horizontal and leaves Vertical empty, and the second deals with Vertical.
        Press(dialog->OkButton);
        openAfterOk.push_back(dialog->isVisible());
        EXPECT_EQ(dialog->HorzNameBox->text(), "Horizontal Player");
        EXPECT_EQ(dialog->VertNameBox->text(), "");
        Press(dialog->OkButton);
        openAfterOk.push_back(dialog->isVisible());
        EXPECT_EQ(dialog->VertNameBox->text(), "Vertical Player");
        Press(dialog->OkButton);
        openAfterOk.push_back(dialog->isVisible());
    });
    // Two presses are refused and the third closes the dialog, one box being shown per refused
    // press.
    EXPECT_EQ(openAfterOk, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[0].caption, "Bad Player Name");
    EXPECT_EQ(platform.boxes[0].text, "You should really enter a Horizontal Player Name");
    EXPECT_EQ(platform.boxes[1].caption, "Bad Player Name");
    EXPECT_EQ(platform.boxes[1].text, "You should really enter a Vertical Player Name");

    // A name of blanks is a name; both players may share it.
    platform.boxes.clear();
    // Both names are only blanks; neither is refused, and the blanks are stored unchanged.
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->HorzNameBox, "  ");
        TypeInto(dialog->VertNameBox, "  ");
        Press(dialog->OkButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_STREQ(window->NewGame.VertName, "  ");
}

TEST_F(NewGameTest, BoxesWithoutScrollingTakeNoMoreThanTheyShow) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    // 19 characters: the scrolling Horizontal name box takes them all, while each non-scrolling
    // box below keeps only what fits its pixel width.
    const QString wide(19, 'W');
    NewGameWith([&](TNewGameDlg *dialog) {
        // The Horizontal name scrolls and takes its 19 characters.
        TypeInto(dialog->HorzNameBox, wide);
        EXPECT_EQ(dialog->HorzNameBox->text(), wide);
        for (QLineEdit *box :
             {dialog->VertNameBox, dialog->HorzPersonalityBox, dialog->VertPersonalityBox}) {
            // Double the width is typed, so each box must cut the text short, ending with fewer
            // characters than 19 yet not empty.
            TypeInto(box, wide + wide);
            const QString kept = box->text();
            EXPECT_FALSE(kept.isEmpty());
            EXPECT_LT(kept.size(), wide.size());
            EXPECT_LT(box->fontMetrics().horizontalAdvance(kept), box->width());
        }
        Press(dialog->CancelButton);
    });
}

TEST_F(NewGameTest, LoadPersonalityFillsTheWorkingCopyThatTheNewGameUses) {
    const Personality loaded = FastAndLoose();
    // The file is written before Start, so it already exists when the queued file answer names it.
    WritePersonalityFile("team.per", loaded);
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    const Personality vertBefore = window->GameBoard->vertPersonality;
    // The queued answer is taken by the Open dialog that HorzLoadButton shows.
    platform.fileAnswers.push_back(QString("team.per"));
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->HorzNameBox, "Alice");
        Press(dialog->HorzLoadButton);
        // Only the name shows; the entries made before stay.
        EXPECT_EQ(dialog->HorzPersonalityBox->text(), "Fast and Loose");
        EXPECT_EQ(dialog->HorzNameBox->text(), "Alice");
        EXPECT_EQ(dialog->VertPersonalityBox->text(), "Mr. Uno Everything");
        Press(dialog->OkButton);
    });
    // One Open dialog was shown, starting from "*.per" with the personality filter and a name
    // buffer of 80.
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].kind, FileDialogKind::Open);
    EXPECT_EQ(platform.fileDialogs[0].fileName, "*.per");
    EXPECT_EQ(platform.fileDialogs[0].filter, PERSONALITY_FILE_FILTER);
    EXPECT_EQ(platform.fileDialogs[0].bufferSize, 80);

    const Personality &horz = window->GameBoard->horzPersonality;
    EXPECT_STREQ(horz.Name, "Fast and Loose");
    ExpectSameFactors(horz, loaded);
    // Only the Horizontal personality came from the file; Vertical's factors and file name are
    // unchanged.
    ExpectSameFactors(window->GameBoard->vertPersonality, vertBefore);
    EXPECT_STREQ(window->HorzPersonalityFile, "team.per");
    EXPECT_STREQ(window->VertPersonalityFile, "default.per");
    // Horizontal moves first in the new game, so the caption shows the name typed for it.
    EXPECT_EQ(Caption(), "Zarvik! -- Alice's Turn");
    EXPECT_TRUE(reports.empty());
}

TEST_F(NewGameTest, LoadPersonalityCancelledOrUnreadableChangesNothing) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    // A folder named like a personality file exists but cannot be read as a file.
    std::filesystem::create_directory("folder.per");
    // Three answers in order: the dialog cancelled, a missing file, and the folder.
    platform.fileAnswers = {std::nullopt, QString("missing.per"), QString("folder.per")};
    const Personality vertBefore = window->GameBoard->vertPersonality;
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->VertNameBox, "Bob");
        dialog->VertComputerBox->click();
        for (int i = 0; i < 3; ++i) {
            Press(dialog->VertLoadButton);
            EXPECT_EQ(dialog->VertNameBox->text(), "Bob");
            EXPECT_TRUE(dialog->VertComputerBox->isChecked());
            EXPECT_EQ(dialog->VertPersonalityBox->text(), "Mr. Uno Everything");
        }
        Press(dialog->OkButton);
    });
    EXPECT_EQ(platform.fileDialogs.size(), 3u);
    // The cancelled dialog reports nothing; the missing file and the folder report one warning
    // each.
    ASSERT_EQ(reports.size(), 2u);
    for (const SeenReport &report : reports) {
        EXPECT_EQ(report.where, "TNewGameDlg::RTNewGame108");
        EXPECT_EQ(report.text, "Invalid File Name Entered");
        EXPECT_EQ(report.severity, M_WARNING);
    }
    ExpectSameFactors(window->GameBoard->vertPersonality, vertBefore);
    EXPECT_STREQ(window->VertPersonalityFile, "default.per");
    // Failed loads do not disturb the name that was typed before them.
    EXPECT_STREQ(window->NewGame.VertName, "Bob");
}

TEST_F(NewGameTest, PersonalityBoxRenamesThePersonalityForTheGameOnly) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    // The file's bytes are read first, so the test can show that the new name is not written back
    // to the file.
    const std::string fileBefore = ReadWholeFile("default.per");
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->VertPersonalityBox, "Sly");
        Press(dialog->OkButton);
    });
    EXPECT_STREQ(window->GameBoard->vertPersonality.Name, "Sly");
    EXPECT_EQ(ReadWholeFile("default.per"), fileBefore);
}

TEST_F(NewGameTest, ComputerPlaysBoxesToggleOnClicksAndTheSpaceBar) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    NewGameWith([&](TNewGameDlg *dialog) {
        QCheckBox *box = dialog->HorzComputerBox;
        ASSERT_FALSE(box->isChecked());
        // Two clicks return the box to unchecked; the space bar then checks it while it has focus.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(box->isChecked());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(dialog->VertComputerBox, Qt::LeftButton);
        EXPECT_TRUE(dialog->VertComputerBox->isChecked());
        QTest::mouseClick(dialog->VertComputerBox, Qt::LeftButton);
        Press(dialog->OkButton);
    });
    // Horizontal ends checked and Vertical unchecked after its two clicks, so with only one side
    // played by the computer there is no self-play.
    EXPECT_EQ(window->NewGame.HorzComputer, 1);
    EXPECT_EQ(window->NewGame.VertComputer, 0);
    EXPECT_EQ(window->SelfPlay, 0);
    // Horizontal moves first and is the computer's: its move follows at once.
    EXPECT_TRUE(WaitForPerson());
    EXPECT_EQ(window->GameBoard->moveCount, 1);
}

TEST_F(NewGameTest, ComputerAgainstItselfShowsTheNoticeAndPlaysToTheEnd) {
    ASSERT_NE(Start(), nullptr);
    NewGameWith([&](TNewGameDlg *dialog) {
        // Without PeopleOnly, Vertical is already the computer's, so checking Horizontal gives a
        // game of the computer against itself.
        dialog->HorzComputerBox->click();
        EXPECT_TRUE(dialog->VertComputerBox->isChecked());
        Press(dialog->OkButton);
    });
    EXPECT_EQ(window->SelfPlay, 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].where, "TMainWindow::NEW");
    EXPECT_EQ(reports[0].severity, M_MESSAGE);
    EXPECT_EQ(reports[0].text,
              "You instructed the computer to play against itself.\n\nTo pause the game, press "
              "the RIGHT MOUSE BUTTON when the mouse pointer is anywhere on the board.  The "
              "personality will be instructed to almost immediately return the best move it "
              "calculated so far.\n\nTo automatically pause between every move, check the "
              "'Pause AutoPlay' line under the Options menu");
    EXPECT_EQ(platform.boxes[0].caption, "Zarvik! Message");
    // A whole self-played game is allowed up to 60 seconds to finish.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->GameBoard->gameOver == 1; }, 60000));
    EXPECT_EQ(reports.back().where, "TMainWindow::DeclareWinner");
    EXPECT_TRUE(Caption().endsWith(" Won!"));
}

TEST_F(NewGameTest, RightClickPausesTheComputerPlayingItself) {
    ASSERT_NE(Start(), nullptr);
    // Box answers are used in order: Ok for the self-play notice, then Cancel for the pause box.
    platform.boxAnswers = {Answer::Ok, Answer::Cancel}; // the notice, then "Game Paused": Cancel
    NewGameWith([&](TNewGameDlg *dialog) {
        TypeInto(dialog->WidthBox, "10");
        dialog->HorzComputerBox->click();
        Press(dialog->OkButton);
    });
    ASSERT_EQ(window->GameBoard->GetWidth(), 10);
    // A right click inside the client area asks the self-play to pause.
    QTest::mouseClick(window->ClientArea(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([this] { return SawBox("Game Paused"); }, 30000));
    EXPECT_EQ(reports.back().where, "TMainWindow::NextMoveAutoPlay");
    // Paused: nothing is scheduled until a left click.
    const int16_t paused = window->GameBoard->moveCount;
    QTest::qWait(50);
    EXPECT_EQ(window->GameBoard->moveCount, paused);
    EXPECT_EQ(window->GameBoard->gameOver, 0);
    // A left click resumes self-play, which then runs until the game is over.
    ClickAt(QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->GameBoard->gameOver == 1; }, 60000));
    EXPECT_GT(window->GameBoard->moveCount, paused);
}

TEST_F(NewGameTest, NewGameClosesTheDisplayOptionsDialogFirst) {
    ASSERT_NE(Start(), nullptr);
    Trigger("Colors");
    ASSERT_FALSE(window->ColorsDialog.isNull());
    NewGameWith([&](TNewGameDlg *dialog) {
        EXPECT_TRUE(window->ColorsDialog.isNull());
        EXPECT_TRUE(window->findChildren<TColorsDlg *>().isEmpty());
        // The Display Options dialog is closed before the New Game dialog appears, and that close
        // is posted once.
        EXPECT_EQ(platform.postedColorsClosed, 1);
        Press(dialog->CancelButton);
    });
}

TEST_F(NewGameTest, RestartKeepsWidthPlayersAndPersonalitiesAndTheSideToMove) {
    WritePersonalityFile("team.per", FastAndLoose());
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    platform.fileAnswers.push_back(QString("team.per"));
    NewGameWith([&](TNewGameDlg *dialog) {
        // Width, name, loaded personality and renamed personality are all set, so that Restart can
        // be checked for keeping each of them.
        TypeInto(dialog->WidthBox, "8");
        TypeInto(dialog->HorzNameBox, "Ann");
        Press(dialog->HorzLoadButton);
        TypeInto(dialog->HorzPersonalityBox, "Ann's Own");
        Press(dialog->OkButton);
    });
    // Three moves starting with Horizontal leave Vertical to move.
    Click(Major(3, 3));
    Click(Major(4, 4));
    Click(Major(5, 5));
    ASSERT_EQ(window->GameBoard->GetTurn(), O_VERT);
    const Personality horz = window->GameBoard->horzPersonality;
    const Personality vert = window->GameBoard->vertPersonality;
    platform.dialogs.clear();
    platform.boxes.clear();

    Trigger("RESTART");
    const WinBoard *b = window->GameBoard;
    EXPECT_EQ(b->GetWidth(), 8);
    // Restart keeps Vertical as the side to move, but the new board has no moves and (3,3) is free
    // again.
    EXPECT_EQ(b->GetTurn(), O_VERT);
    EXPECT_EQ(b->moveCount, 0);
    EXPECT_EQ(Major(3, 3)->owner, O_NONE);
    EXPECT_STREQ(b->horzPersonality.Name, "Ann's Own");
    // The renamed personality keeps the factors loaded from team.per.
    ExpectSameFactors(b->horzPersonality, horz);
    EXPECT_STREQ(b->vertPersonality.Name, vert.Name);
    EXPECT_STREQ(window->HorzPersonalityFile, "team.per");
    EXPECT_STREQ(window->VertPersonalityFile, "default.per");
    EXPECT_STREQ(window->NewGame.HorzName, "Ann");
    EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
    EXPECT_TRUE(platform.dialogs.empty()); // the dialog is never shown
    // The only box: the question about the unsaved moves (answered Discard).
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::SaveDiscardCancel);
}

TEST_F(NewGameTest, RestartWithTheComputerToMoveLetsItMoveAndGivesNoSelfPlayNotice) {
    ASSERT_NE(Start(), nullptr);
    // Vertical, the computer, is to move.
    window->GameBoard->SetTurn(O_VERT);
    Trigger("RESTART");
    EXPECT_TRUE(WaitForPerson());
    EXPECT_EQ(window->GameBoard->moveCount, 1);
    EXPECT_EQ(window->GameBoard->GetTurn(), O_HORZ);

    // Setting the flag directly makes both sides the computer's for the next Restart.
    window->NewGame.HorzComputer = 1;
    reports.clear();
    Trigger("RESTART");
    EXPECT_EQ(window->SelfPlay, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->GameBoard->gameOver == 1; }, 60000));
    // Self-play after Restart gives no notice, so no report comes from NEW.
    for (const SeenReport &report : reports)
        EXPECT_NE(report.where, "TMainWindow::NEW");
}

} // namespace
