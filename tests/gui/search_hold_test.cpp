// Nothing the user does acts on a board being searched: a menu opened by a press held during
// one search is closed when the next search starts, and commands chosen meanwhile (from a
// menu or by an accelerator) run only once that search has returned, in order.
#include <atomic>
#include <chrono>
#include <thread>

#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "gui_test_support.h"
#include "platform/search_runner.h"

namespace {

using SearchHoldTest = GuiTest;

// Counts the times a widget is shown.
class ShowCounter : public QObject {
  public:
    int shown = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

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

TEST_F(SearchHoldTest, MenuOpenedByAHeldPressAndCommandsChosenDuringTheNextSearchWaitForIt) {
    ASSERT_NE(Start(), nullptr);
    WinBoard *first = window->GameBoard;
    MakeSearchSlow(*first);
    window->MaxTimePerMove = 0;
    platform.fileAnswers = {QString("held.gam")};

    QMenu *fileMenu = FileMenu(window);
    ASSERT_NE(fileMenu, nullptr);
    ShowCounter fileMenuShows;
    fileMenu->installEventFilter(&fileMenuShows);
    QMenuBar *bar = window->menuBar();
    const QPoint fileTitle = bar->actionGeometry(fileMenu->menuAction()).center();
    TClientArea *client = window->ClientArea();
    Node *heldClick = Major(4, 4);

    bool firstDone = false;
    bool secondDone = false;
    bool popupDuringSecond = true;
    bool untouchedDuringSecond = false;
    QTimer poke;
    poke.setInterval(20);
    QObject::connect(&poke, &QTimer::timeout, [&] {
        if (!SearchRunning())
            return;
        if (!firstDone) {
            // The computer's first reply: a click on a node and a press on "File", both held.
            firstDone = true;
            Click(heldClick);
            QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, fileTitle);
        } else if (!secondDone && first->lastVertMove) {
            // The reply to the held click: the menu the held press opened must be gone, and
            // what is chosen now waits.
            secondDone = true;
            popupDuringSecond = QApplication::activePopupWidget() != nullptr;
            Trigger("SAVE");
            // F3 in the active window: its accelerator is Restart.
            QApplication::setActiveWindow(window);
            QTest::keyClick(window, Qt::Key_F3);
            untouchedDuringSecond = window->GameBoard == first && platform.fileDialogs.empty() &&
                                    !std::filesystem::exists("held.gam");
        }
        QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, Centre(Major(0, 5)));
    });
    poke.start();

    Click(Major(1, 1));
    // Restart gives a board without moves (whose address may be the old one's).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return secondDone && !SearchRunning() && window->GameBoard->moveCount == 0; }, 60000))
        << "second search seen " << secondDone << ", file dialogs " << platform.fileDialogs.size();
    poke.stop();

    EXPECT_GE(fileMenuShows.shown, 1);
    EXPECT_FALSE(popupDuringSecond);
    EXPECT_TRUE(untouchedDuringSecond);
    // Save ran after the search: the file holds the four real moves and no trial move.
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(NodeLines(ReadWholeFile("held.gam")), 4);
    for (const SeenReport &report : reports)
        EXPECT_NE(report.severity, M_CRITICAL) << report.text;
}

TEST_F(SearchHoldTest, CommandsHeldDuringASearchRunInTheOrderTheyCame) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    std::vector<int> ran;
    // Outside a search a command runs at once.
    EXPECT_FALSE(HoldCommandDuringSearch(window, [&] { ran.push_back(0); }));
    QTimer::singleShot(0, window, [&] {
        EXPECT_TRUE(HoldCommandDuringSearch(window, [&] { ran.push_back(1); }));
        Trigger("HIGHLIGHT");
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_F1);
        EXPECT_TRUE(HoldCommandDuringSearch(window, [&] { ran.push_back(2); }));
    });
    std::atomic<bool> asked{false};
    QTimer::singleShot(30, window, [&] { asked = true; });
    RunSearch(window->ClientArea(), [&]() -> Node * {
        while (!asked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(window->HighlightLastMove, 8);
    EXPECT_TRUE(platform.helpTopics.empty());
    int16_t highlightWhenTwoRan = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (ran.size() == 2 && highlightWhenTwoRan < 0)
            highlightWhenTwoRan = window->HighlightLastMove;
        return ran.size() == 2;
    }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(platform.helpTopics.size(), 1u); // F1, held as well
    EXPECT_EQ(highlightWhenTwoRan, 0);
}

} // namespace
