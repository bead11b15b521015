// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing the user does acts on a board being searched, and nothing acts twice: the menus
// open and work during a search, board input is dropped, a command chosen meanwhile runs once
// (those that replace the game cut the search short first), one question box is open at a
// time and its answer counts for the game shown when it is given.
#include <atomic>
#include <chrono>
#include <thread>

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "gui_test_support.h"
#include "platform/search_runner.h"
#include "player/search_interrupt.h"
#include "view/board_cursor.h"

namespace {

const char SAVE_QUESTION[] = "The game in progress has moves that have not been saved.\n\n"
                             "Do you want to save them first?";

QMenu *FileMenu(TMainWindow *window) {
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
        if (menu->title() == "&File")
            return menu;
    return nullptr;
}

int NodeLines(const std::string &savedGame) {
    std::istringstream lines(savedGame);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.rfind("M ", 0) == 0 || line.rfind("m ", 0) == 0;
    return count;
}

// What a case saw: the questions and what the game was while each was open.
struct Seen {
    int questions = 0;
    int movesWhenAsked = -1;
    int movesWhenAnswered = -1;
    bool cursorNodeFreeWhenAsked = false;
    bool cursorMovedWhenAsked = true;
    qint64 answeredAtMs = -1;
    qint64 closedAtMs = -1;
    qint64 searchEndedAtMs = -1;
    bool fileDialogDuringSearch = false;
};

class SearchHoldTest : public GuiTest {
  protected:
    // The person claims major (1, 1); the computer's reply would search for far longer than
    // any test, unless time limits it or something cuts it short. during runs once the search
    // is under way; with rightClick a right click on the board then ends the search.
    void PlayWith(const std::function<void()> &during, bool rightClick) {
        clock.start();
        QTimer poke;
        poke.setInterval(20);
        bool done = false;
        QObject::connect(&poke, &QTimer::timeout, [&] {
            if (!SearchRunning())
                return;
            if (!done) {
                done = true;
                during();
                seen.fileDialogDuringSearch = !platform.fileDialogs.empty();
                return;
            }
            if (rightClick)
                QTest::mouseClick(window->ClientArea(), Qt::RightButton, Qt::NoModifier,
                                  Centre(Major(0, 5)));
        });
        poke.start();
        Click(Major(1, 1));
        seen.searchEndedAtMs = clock.elapsed();
        // What was chosen during the search runs now, from the event loop.
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(10);
            if (seen.closedAtMs < 0 && !window->isVisible())
                seen.closedAtMs = clock.elapsed();
        }
        poke.stop();
        ASSERT_TRUE(done);
    }

    // A question box shows, runs its own event loop for a moment as a real box does, and is
    // answered.
    void WatchQuestions() {
        platform.onBox = [this](const ScriptedPlatform::Box &box) {
            if (box.text != SAVE_QUESTION)
                return;
            ++seen.questions;
            seen.movesWhenAsked = window->GameBoard->moveCount;
            Node *atCursor = CursorNode(*window->GameBoard, window->Cursor());
            seen.cursorNodeFreeWhenAsked = atCursor && atCursor->owner == O_NONE;
            seen.cursorMovedWhenAsked = atCursor != Major(2, 2);
            QTest::qWait(50);
            seen.movesWhenAnswered = window->GameBoard->moveCount;
            seen.answeredAtMs = clock.elapsed();
        };
    }

    QElapsedTimer clock;
    Seen seen;
};

TEST_F(SearchHoldTest, InputActsOnceOnTheGameAsItStands) {
    struct Case {
        const char *name;
        int32_t maxTime;
        std::deque<Answer::Value> answers;
        std::deque<std::optional<QString>> files;
        std::function<void()> during;
        bool rightClick;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"F3 twice gives one question",
         0,
         {Answer::Discard},
         {},
         [this] {
             QTest::keyClick(window, Qt::Key_F3);
             QTest::keyClick(window, Qt::Key_F3);
         },
         false,
         [this] {
             EXPECT_EQ(seen.questions, 1);
             EXPECT_EQ(seen.movesWhenAsked, 2); // the computer's cut-short move made
             EXPECT_EQ(window->GameBoard->moveCount, 0);
         }},
        {"F3 then a click plays no move while the question is open",
         0,
         {Answer::Cancel},
         {},
         [this] {
             QTest::keyClick(window, Qt::Key_F3);
             Click(Major(4, 4));
         },
         false,
         [this] {
             EXPECT_EQ(seen.questions, 1);
             EXPECT_EQ(seen.movesWhenAsked, 2);
             EXPECT_EQ(seen.movesWhenAnswered, 2);
             EXPECT_EQ(window->GameBoard->moveCount, 2); // Cancel kept that game
             EXPECT_EQ(Major(4, 4)->owner, O_NONE);
         }},
        {"Alt+F, Down, Enter is File > Restart, not a board move",
         0,
         {Answer::Discard},
         {},
         [this] {
             QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
             QWidget *menu = QApplication::activePopupWidget();
             ASSERT_EQ(menu, FileMenu(window));
             QTest::keyClick(menu, Qt::Key_Down);
             QTest::keyClick(menu, Qt::Key_Return);
         },
         false,
         [this] {
             EXPECT_EQ(seen.questions, 1);
             EXPECT_EQ(seen.movesWhenAsked, 2);
             EXPECT_FALSE(seen.cursorMovedWhenAsked);
             EXPECT_TRUE(seen.cursorNodeFreeWhenAsked);
             EXPECT_EQ(window->GameBoard->moveCount, 0);
         }},
        {"Ctrl+S saves the board as shown after the computer's move",
         0,
         {},
         {QString("during")},
         [this] { QTest::keySequence(window, QKeySequence("Ctrl+S")); },
         true,
         [this] {
             EXPECT_FALSE(seen.fileDialogDuringSearch);
             ASSERT_EQ(platform.fileDialogs.size(), 1u);
             EXPECT_EQ(NodeLines(ReadWholeFile("during.gam")), 2);
             EXPECT_FALSE(window->HasUnsavedMoves());
         }},
        {"Exit during a ten-second search closes within a second of the answer",
         10,
         {Answer::Discard},
         {},
         [this] { Trigger("EXIT"); },
         false,
         [this] {
             EXPECT_EQ(seen.questions, 1);
             EXPECT_LT(seen.searchEndedAtMs, 5000);
             ASSERT_GE(seen.closedAtMs, 0);
             EXPECT_LT(seen.closedAtMs - seen.answeredAtMs, 1000);
         }},
        {"Save after a cancelled Open opens Save As",
         0,
         {Answer::Save},
         {std::nullopt, QString("kept")},
         [this] { QTest::keySequence(window, QKeySequence("Ctrl+Q")); },
         false,
         [this] {
             ASSERT_EQ(platform.fileDialogs.size(), 2u);
             EXPECT_EQ(platform.fileDialogs[1].kind, FileDialogKind::SaveAs);
             EXPECT_EQ(NodeLines(ReadWholeFile("kept.gam")), 2);
             for (const SeenReport &report : reports)
                 EXPECT_EQ(report.text.find("Could Not Open File"), std::string::npos);
             EXPECT_GE(seen.closedAtMs, 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        application.reset();
        seen = Seen{};
        platform.boxes.clear();
        platform.fileDialogs.clear();
        ASSERT_NE(Start(), nullptr);
        MakeSearchSlow(*window->GameBoard);
        window->MaxTimePerMove = c.maxTime;
        platform.boxAnswers = c.answers;
        platform.fileAnswers = c.files;
        if (!c.files.empty() && !c.files.front())
            Trigger("OPEN"); // cancelled: a pattern is left as the game's file name
        QTest::keyClick(window->ClientArea(), Qt::Key_Right); // the cursor shows on (2, 2)
        WatchQuestions();
        QApplication::setActiveWindow(window);
        PlayWith(c.during, c.rightClick);
        c.check();
        for (const SeenReport &report : reports)
            EXPECT_NE(report.severity, M_CRITICAL) << report.text;
        platform.onBox = nullptr;
    }
}

TEST_F(SearchHoldTest, MenusOpenAtOnceDuringASearch) {
    ASSERT_NE(Start(), nullptr);
    QMenu *fileMenu = FileMenu(window);
    ASSERT_NE(fileMenu, nullptr);
    QMenuBar *bar = window->menuBar();
    const QPoint fileTitle = bar->actionGeometry(fileMenu->menuAction()).center();
    bool openDuringSearch = false;
    std::atomic<bool> looked{false};
    QTimer::singleShot(0, window, [&] {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, fileTitle);
        openDuringSearch = QApplication::activePopupWidget() == fileMenu && SearchRunning();
        QTest::keyClick(fileMenu, Qt::Key_Escape);
        looked = true;
    });
    RunSearch(window->ClientArea(), [&]() -> Node * {
        while (!looked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    });
    EXPECT_TRUE(openDuringSearch);
}

TEST_F(SearchHoldTest, CommandsHeldDuringASearchRunOnceInTheOrderTheyCame) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    std::vector<int> ran;
    // Outside a search a command runs at once.
    EXPECT_FALSE(
        HoldCommandDuringSearch(window, 0, HeldCommand::AfterTheMove, [&] { ran.push_back(0); }));
    QTimer::singleShot(0, window, [&] {
        EXPECT_TRUE(HoldCommandDuringSearch(window, 1, HeldCommand::AfterTheMove,
                                            [&] { ran.push_back(1); }));
        Trigger("HIGHLIGHT");
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_F1);
        EXPECT_TRUE(HoldCommandDuringSearch(window, 2, HeldCommand::AfterTheMove,
                                            [&] { ran.push_back(2); }));
        // Chosen again: still once each.
        EXPECT_TRUE(HoldCommandDuringSearch(window, 1, HeldCommand::AfterTheMove,
                                            [&] { ran.push_back(3); }));
        Trigger("HIGHLIGHT");
        QTest::keyClick(window, Qt::Key_F1);
    });
    std::atomic<bool> asked{false};
    QTimer::singleShot(30, window, [&] { asked = true; });
    RunSearch(window->ClientArea(), [&]() -> Node * {
        while (!asked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(window->HighlightLastMove, MENU_CHECKED);
    EXPECT_TRUE(platform.helpTopics.empty());
    int16_t highlightWhenTwoRan = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (ran.size() == 2 && highlightWhenTwoRan < 0)
            highlightWhenTwoRan = window->HighlightLastMove;
        return ran.size() == 2;
    }));
    QTest::qWait(50);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(platform.helpTopics.size(), 1u); // F1, held as well
    EXPECT_EQ(highlightWhenTwoRan, MENU_UNCHECKED);
    EXPECT_EQ(window->HighlightLastMove, MENU_UNCHECKED);
}

// A command that replaces the game cuts the search short, as a right press does; the others
// leave it to run.
TEST_F(SearchHoldTest, CommandsThatReplaceTheGameCutTheSearchShort) {
    ASSERT_NE(Start(), nullptr);
    struct Case {
        HeldCommand kind;
        bool stops;
    };
    for (const Case &c :
         {Case{HeldCommand::AfterTheMove, false}, Case{HeldCommand::CutShort, true}}) {
        std::atomic<bool> chosen{false};
        QTimer::singleShot(0, window, [&] {
            HoldCommandDuringSearch(window, 7, c.kind, [] {});
            chosen = true;
        });
        bool stopSeen = false;
        RunSearch(window->ClientArea(), [&]() -> Node * {
            while (!chosen)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopSeen = RightButtonPressed();
            return nullptr;
        });
        EXPECT_EQ(stopSeen, c.stops);
        QTest::qWait(10);
    }
}

} // namespace
