// SPDX-License-Identifier: GPL-3.0-or-later
// The search on its worker thread: a right click over the board stops a search that would
// take minutes, the window keeps painting (from the back buffer only), clicks given meanwhile
// are dropped, a close request waits for the search, and reports reach the GUI thread.
#include <atomic>
#include <chrono>
#include <thread>

#include <QThread>
#include <QTimer>

#include "gui_test_support.h"
#include "platform/search_runner.h"
#include "player/search_interrupt.h"

namespace {

using SearchTest = GuiTest;

// Counts the paints of a widget that come while a search runs.
class PaintsDuringSearch : public QObject {
  public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && SearchRunning())
            ++count;
        return false;
    }
};

TEST_F(SearchTest, RightClickStopsALongSearchAndClicksMadeMeanwhileAreDropped) {
    ASSERT_NE(Start(), nullptr);
    MakeSearchSlow(*board);
    window->MaxTimePerMove = 0;

    TClientArea *client = window->ClientArea();
    PaintsDuringSearch paints;
    client->installEventFilter(&paints);
    Node *droppedClick = Major(4, 4);
    bool leftSent = false;
    bool staleAfterRepaint = false;
    int rightClicks = 0;
    QTimer poke;
    poke.setInterval(20);
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (!SearchRunning())
            return;
        if (!leftSent) {
            leftSent = true;
            // The window repaints, but only copies the back buffer.
            client->Invalidate();
            client->repaint();
            staleAfterRepaint = client->Stale();
            Click(droppedClick);
        }
        ++rightClicks;
        QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, Centre(Major(0, 5)));
    });
    poke.start();

    Click(Major(1, 1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return board->lastVertMove && board->GetTurn() == O_HORZ && !SearchRunning(); },
        120000));
    // Whatever was waiting in the queue has been handled: the click made during the search
    // was not played afterwards, and no second search came.
    QTest::qWait(100);
    poke.stop();

    EXPECT_EQ(board->interrupted, 1);
    EXPECT_GE(rightClicks, 1);
    EXPECT_EQ(droppedClick->owner, O_NONE);
    EXPECT_EQ(board->moveCount, 2);
    EXPECT_EQ(board->GetTurn(), O_HORZ);
    EXPECT_TRUE(staleAfterRepaint);
    EXPECT_GE(paints.count, 1);
    // Once the search is over, paints run the paint steps again.
    client->Invalidate();
    client->repaint();
    EXPECT_FALSE(client->Stale());
    // A right click in a person-against-computer game asks for no pause.
    EXPECT_EQ(window->PauseRequested, 0);
    EXPECT_EQ(Caption(), "Zarvik! -- Horizontal Player's Turn");
}

TEST_F(SearchTest, RightClickInASelfPlayingGameRequestsAPause) {
    ASSERT_NE(Start(), nullptr);
    window->SelfPlay = 1;
    QTest::mouseClick(window->ClientArea(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(window->PauseRequested, 1);
    window->NewGame.HorzComputer = 1;
    platform.boxAnswers = {Answer::Cancel};
    window->NextMoveAutoPlay();
    EXPECT_EQ(window->PauseRequested, 0);
    ASSERT_GE(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Game Paused");
}

TEST_F(SearchTest, ScriptedRightPressEndsTheSearchAtItsNextStopTest) {
    ASSERT_NE(Start(), nullptr);
    MakeSearchSlow(*board);
    window->MaxTimePerMove = 0;
    search.QueueRightButtonAnswers({false, false, true});
    Click(Major(2, 3));
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(board->interrupted, 1);
    EXPECT_NE(board->lastVertMove, nullptr);
}

TEST_F(SearchTest, TimeLimitEndsTheSearchWhenTheClockPassesIt) {
    ASSERT_NE(Start(), nullptr);
    MakeSearchSlow(*board);
    window->MaxTimePerMove = 1;
    // The search starts at 1000; 1001 is within the limit, 1002 is past it.
    search.QueueClockReadings({1000, 1001, 1001, 1002});
    Click(Major(2, 3));
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(board->interrupted, 1);
    EXPECT_NE(board->lastVertMove, nullptr);
}

TEST_F(SearchTest, ReportDuringASearchIsShownByTheGuiThreadOwnedByTheWindow) {
    ASSERT_NE(Start(), nullptr);
    QThread *searchThread = nullptr;
    QThread *boxThread = nullptr;
    platform.onBox = [&](const ScriptedPlatform::Box &) { boxThread = QThread::currentThread(); };
    Node *result = RunSearch(window->ClientArea(), [&]() -> Node * {
        searchThread = QThread::currentThread();
        ReportMessage("Board::AutoMove", "DeltaFree is Empty!", M_INTERNAL);
        return nullptr;
    });
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(searchThread, qApp->thread());
    EXPECT_EQ(boxThread, qApp->thread());
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Zarvik! Internal Message from Board::AutoMove");
    EXPECT_EQ(platform.boxes[0].text, "DeltaFree is Empty!");
    EXPECT_TRUE(platform.boxes[0].owned);
}

// The search's poll answers the press made during the search, and only for that search: a
// search run afterwards outside the runner (a game being loaded) sees no press.
TEST_F(SearchTest, ARightPressReachesThePollOfItsOwnSearchOnly) {
    ASSERT_NE(Start(), nullptr);
    std::atomic<bool> pressed{false};
    QTimer::singleShot(0, window, [&] {
        QTest::mousePress(window->ClientArea(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        pressed = true;
    });
    bool seenDuringSearch = false;
    RunSearch(window->ClientArea(), [&]() -> Node * {
        while (!pressed)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seenDuringSearch = RightButtonPressed();
        return nullptr;
    });
    EXPECT_TRUE(seenDuringSearch);
    EXPECT_FALSE(RightButtonPressed());
}

TEST_F(SearchTest, CloseRequestDuringASearchWaitsUntilTheSearchHasReturned) {
    ASSERT_NE(Start(), nullptr);
    std::atomic<bool> closeAsked{false};
    bool visibleAfterClose = false;
    QTimer::singleShot(0, window, [&] {
        window->close();
        visibleAfterClose = window->isVisible();
        closeAsked = true;
    });
    RunSearch(window->ClientArea(), [&]() -> Node * {
        while (!closeAsked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    });
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
}

} // namespace
