// SPDX-License-Identifier: GPL-3.0-or-later
// The play loop: person against computer to the end, clicks that change nothing, the move
// timer, Pause AutoPlay, Skip Turn, hints, Max Time Per Move and Highlight Last Move; the
// status bar, the turn strip after a win, a new game drawn before any box, self-play's pace.
#include <optional>

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "gui_test_support.h"
#include "platform/search_runner.h"

namespace {

using PlayTest = GuiTest;

// The first free node of: the majors of row 2 from left to right, then every node.
Node *NextPersonNode(WinBoard *board) {
    // The first pass walks row 2's majors left to right, keeping the person's moves on one row of
    // majors.
    for (int16_t x = 0; x < board->GetWidth(); ++x)
        if (Node *n = board->NodeAt(T_MAJOR, x, 2); n->owner == O_NONE)
            return n;
    // Both loops run up to GetWidth, so the board is treated as square; only the minor lookup is
    // null-checked, since a minor may be missing at some (x, y).
    for (int16_t y = 0; y < board->GetWidth(); ++y)
        for (int16_t x = 0; x < board->GetWidth(); ++x) {
            if (Node *n = board->NodeAt(T_MAJOR, x, y); n->owner == O_NONE)
                return n;
            if (Node *n = board->NodeAt(T_MINOR, x, y); n && n->owner == O_NONE)
                return n;
        }
    // Null means no node is free; the caller asserts this never happens before the game ends.
    return nullptr;
}

TEST_F(PlayTest, PersonAgainstComputerPlaysToTheEndAndTheWinnerIsDeclared) {
    WriteWholeFile("zarvik.ini", SettingsWithGreenWinningPath());
    ASSERT_NE(Start(), nullptr);
    Node *previous = nullptr;
    int moves = 0;
    // The cap of 100 moves makes a game that never ends fail instead of hanging.
    while (board->gameOver == 0 && moves < 100) {
        Node *mine = NextPersonNode(board);
        ASSERT_NE(mine, nullptr);
        Click(mine);
        ++moves;
        ASSERT_EQ(mine->owner, O_HORZ);
        // The person's own move may win, in which case no reply is scheduled and the highlight
        // checks are skipped.
        if (board->gameOver)
            break;
        // Drawn and highlighted at once; the computer's move is only scheduled.
        EXPECT_EQ(PixelAt(mine), YELLOW);
        if (previous) {
            // The previous computer reply, no longer the last move, drops from yellow to
            // Vertical's blue.
            EXPECT_EQ(PixelAt(previous), BLUE);
        }
        EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
        ASSERT_TRUE(WaitForPerson());
        Node *reply = board->lastVertMove;
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->owner, O_VERT);
        if (board->gameOver)
            break;
        // Once the reply lands, the person's node shows Horizontal's red and the reply takes the
        // yellow highlight.
        EXPECT_EQ(PixelAt(mine), RED);
        EXPECT_EQ(PixelAt(reply), YELLOW);
        EXPECT_EQ(Caption(), "Zarvik! -- Horizontal Player's Turn");
        previous = reply;
    }
    ASSERT_EQ(board->gameOver, 1);
    // Either side may win, so the winner is read from the owner of winningNode.
    const bool horizontalWon = board->winningNode->owner == O_HORZ;
    const QString winner = horizontalWon ? "Horizontal Player Won!" : "Vertical Player Won!";
    EXPECT_EQ(Caption(), winner);
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.back().caption, "Zarvik! Message");
    EXPECT_EQ(platform.boxes.back().text, winner);
    EXPECT_EQ(reports.back().where, "TMainWindow::DeclareWinner");
    Path *path = board->winningNode->path;
    ASSERT_NE(path, nullptr);
    int members = 0;
    // Walks the path's linked member list; every member must be painted green, and the winning
    // path here holds at least six nodes.
    for (NodeEntry *e = path->members.head; e; e = e->next, ++members)
        EXPECT_EQ(PixelAt(e->node), GREEN);
    EXPECT_GE(members, 6);

    // Every later click beeps and warns.
    reports.clear();
    // (5, 5) is off every node; after the game ends any click gives one beep and one warning, and
    // the winner caption stays.
    ClickAt(QPoint(5, 5));
    EXPECT_EQ(platform.beeps, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::WMLBUTTONDOWN");
    EXPECT_EQ(reports[0].text, "The Game is Already Over!");
    EXPECT_EQ(reports[0].severity, M_WARNING);
    EXPECT_EQ(Caption(), winner);
}

TEST_F(PlayTest, ClicksOnAnOwnedNodeOrOffTheBoardChangeNothing) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    // With PeopleOnly no computer reply comes between clicks, so the second click on (1, 1) is
    // Vertical's and hits Horizontal's node.
    Click(Major(1, 1));
    ASSERT_EQ(board->GetTurn(), O_VERT);
    Click(Major(1, 1));
    // The occupied node is reported once, from Board::IsEmpty(), and neither the turn nor the
    // owner changes.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "Board::IsEmpty()");
    EXPECT_EQ(reports[0].text, "Position Already Occupied");
    EXPECT_EQ(board->GetTurn(), O_VERT);
    EXPECT_EQ(Major(1, 1)->owner, O_HORZ);

    // (1, 1) lies off every node: no report is added, and the turn and caption stay.
    ClickAt(QPoint(1, 1));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(board->GetTurn(), O_VERT);
    EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
}

TEST_F(PlayTest, RefusedTimerWarnsAndTheGameWaitsForALeftClick) {
    ASSERT_NE(Start(), nullptr);
    // The refused timer request means the computer's move cannot be scheduled after the person's
    // move; the 30 ms wait shows it does not come by itself.
    platform.refuseTimers = 1;
    Click(Major(2, 2));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::WMLButtonDown");
    EXPECT_EQ(reports[0].text, "Cannot Obtain Timer Resource!");
    QTest::qWait(30);
    EXPECT_EQ(board->GetTurn(), O_VERT);
    // A click anywhere, even off the board, makes the computer move.
    ClickAt(QPoint(1, 1));
    EXPECT_EQ(board->GetTurn(), O_HORZ);
    EXPECT_NE(board->lastVertMove, nullptr);
}

TEST_F(PlayTest, PauseAutoPlayAsksBeforeTheComputerMovesOkPlaysCancelWaits) {
    ASSERT_NE(Start(), nullptr);
    Trigger("PAUSE");
    EXPECT_EQ(window->PauseAutoPlay, 8);
    EXPECT_TRUE(window->MenuItem(107)->isChecked());

    // boxAnswers scripts the replies to the coming boxes in order; Ok makes the window post one
    // click instead of setting a timer, and that click brings the computer's move.
    platform.boxAnswers = {Answer::Ok};
    Click(Major(0, 0));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Game Paused");
    EXPECT_EQ(platform.boxes[0].text, "Computer is ready to calculate the next move");
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(platform.boxes[0].owned);
    EXPECT_EQ(platform.postedClicks, 1);
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(board->GetTurn(), O_HORZ);
    EXPECT_TRUE(platform.timersSet.empty());

    // Cancel brings two more boxes, the pause box and then the warning, so three boxes have been
    // shown and the warning is boxes[2].
    platform.boxAnswers = {Answer::Cancel};
    Click(Major(5, 5));
    ASSERT_EQ(platform.boxes.size(), 3u);
    EXPECT_EQ(platform.boxes[2].caption, "Zarvik! Warning");
    EXPECT_EQ(reports.back().where, "TMainWindow::NextMoveAutoPlay");
    EXPECT_EQ(reports.back().text,
              "You selected CANCEL.  The current computer player will move automatically when "
              "you press the left mouse button anywhere on the board.\n\nUntil then, you may "
              "use the menus because the game is paused.\n\nTo automatically stop after each "
              "move, see the 'Pause AutoPlay' line of the Options menu.");
    // After Cancel the computer waits without limit; only a left click, here off the board, makes
    // it move.
    QTest::qWait(30);
    EXPECT_EQ(board->GetTurn(), O_VERT);
    ClickAt(QPoint(1, 1));
    EXPECT_EQ(board->GetTurn(), O_HORZ);
}

TEST_F(PlayTest, PauseSwitchedOffWhileTheComputerWaitsSchedulesItsMove) {
    ASSERT_NE(Start(), nullptr);
    Trigger("PAUSE");
    platform.boxAnswers = {Answer::Cancel};
    Click(Major(3, 3));
    ASSERT_EQ(board->GetTurn(), O_VERT);
    // Turning pause off while the computer waits after a Cancel sets the move timer at once,
    // without waiting for a click.
    Trigger("PAUSE");
    EXPECT_EQ(window->PauseAutoPlay, 0);
    EXPECT_FALSE(window->MenuItem(107)->isChecked());
    EXPECT_EQ(platform.timersSet, std::vector<int>{TMainWindow::MOVE_TIMER});
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(board->GetTurn(), O_HORZ);
}

TEST_F(PlayTest, SkipTurnBeepsPassesTheTurnAndTheComputerMoves) {
    ASSERT_NE(Start(), nullptr);
    // Skip Turn beeps once and hands the turn to Vertical, whose computer then moves by itself
    // back to Horizontal.
    Trigger("SKIP");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(board->GetTurn(), O_VERT);
    EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(board->GetTurn(), O_HORZ);
    EXPECT_NE(board->lastVertMove, nullptr);
    EXPECT_EQ(Caption(), "Zarvik! -- Horizontal Player's Turn");
}

TEST_F(PlayTest, SkipAfterTheGameIsOverPassesTheTurnButKeepsTheWinnerCaption) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    PlayHorizontalWin();
    ASSERT_EQ(board->gameOver, 1);
    EXPECT_EQ(Caption(), "Horizontal Player Won!");
    EXPECT_EQ(platform.boxes.back().text, "Horizontal Player Won!");
    const int16_t turn = board->GetTurn();
    window->NewGame.VertComputer = 1;
    window->NewGame.HorzComputer = 1;
    // Both sides are computers now, yet skipping after a win only flips the turn: no timer is set,
    // and the caption keeps the result.
    Trigger("SKIP");
    EXPECT_NE(board->GetTurn(), turn);
    EXPECT_TRUE(platform.timersSet.empty());
    EXPECT_EQ(Caption(), "Horizontal Player Won!");
    // WinnerText writes into a caller buffer of CAPTION_CHARS and returns it, which EXPECT_STREQ
    // relies on.
    char text[TMainWindow::CAPTION_CHARS];
    EXPECT_STREQ(window->WinnerText(text), "Horizontal Player Won!");
}

TEST_F(PlayTest, HintHighlightsAFreeNodeThatTheNextMoveErases) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Click(Major(0, 0));
    Click(Major(5, 5));
    // Cursors are cleared so that only the hint's own wait-then-arrow pair is recorded.
    platform.cursors.clear();
    Trigger("HINT");
    Node *hint = board->highlighted;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->owner, O_NONE);
    EXPECT_EQ(board->GetTurn(), O_HORZ);
    // The hint is a free node drawn yellow; the last move (5, 5) loses its highlight and shows
    // blue, and Horizontal keeps the turn.
    EXPECT_EQ(PixelAt(hint), YELLOW);
    EXPECT_EQ(PixelAt(Major(5, 5)), BLUE);
    EXPECT_EQ(Caption(), "Zarvik! Highlighted Move is the HINT you requested");
    EXPECT_EQ(platform.cursors, (std::vector<CursorShape>{CursorShape::Wait, CursorShape::Arrow}));
    EXPECT_TRUE(reports.empty());

    // The click goes to a node other than the hint ((3, 3) unless that is the hint), so the hint
    // stays free and is redrawn black, which shows the move erased the hint's highlight.
    Node *other = hint == Major(3, 3) ? Major(2, 2) : Major(3, 3);
    Click(other);
    EXPECT_EQ(hint->owner, O_NONE);
    EXPECT_EQ(PixelAt(hint), BLACK);
    EXPECT_EQ(PixelAt(other), YELLOW);
    EXPECT_EQ(Caption(), "Zarvik! -- Vertical Player's Turn");
}

TEST_F(PlayTest, HintIsRefusedWhenTheComputerIsToMoveOrTheGameIsOver) {
    ASSERT_NE(Start(), nullptr);
    // A hint on the computer's turn is refused from TMainWindow::HINT and leaves nothing
    // highlighted; after a win it is refused the same way with a different text.
    board->SetTurn(O_VERT);
    Trigger("HINT");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::HINT");
    EXPECT_EQ(reports[0].text, "Auto Play Mode Does Not Need Hints!");
    EXPECT_EQ(board->highlighted, nullptr);

    board->SetTurn(O_HORZ);
    PeopleOnly();
    PlayHorizontalWin();
    reports.clear();
    Trigger("HINT");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TMainWindow::HINT");
    EXPECT_EQ(reports[0].text, "The Game is Already Over!");
}

// One Max Time Per Move scenario: answers are the replies to successive input dialogs, nullopt
// being Cancel; expected is the resulting MaxTimePerMove, and warnings the reported texts in
// order.
struct MaxTimeCase {
    const char *name;
    std::vector<std::optional<QString>> answers;
    int32_t expected;
    std::vector<std::string> warnings;
    std::vector<QString> shownEntries; // the entry's text each time the dialog came up
};

const char *const NEGATIVE = "Time must be entered as a positive integer";
const char *const ZERO =
    "Maximum Time for Auto Move\nFunction Disabled\nBecause you entered Zero seconds";

TEST_F(PlayTest, MaxTimePerMoveTakesPositiveValuesWarnsOnZeroAndAsksAgainOnNegative) {
    // Worked cases: "-5" warns and asks again with "-5" in the entry, then "0" disables with the
    // zero warning; "abc" reads as zero; Cancel, even after a negative, keeps 30; "  +7 s" yields
    // 7.
    const MaxTimeCase cases[] = {
        {"negative then zero", {"-5", "0"}, 0, {NEGATIVE, ZERO}, {"30", "-5"}},
        {"text without digits", {"abc"}, 0, {ZERO}, {"30"}},
        {"cancel restores", {std::nullopt}, 30, {}, {"30"}},
        {"negative then cancel", {"-2", std::nullopt}, 30, {NEGATIVE}, {"30", "-2"}},
        {"fifteen", {"15"}, 15, {}, {"30"}},
        {"blanks, sign, trailing text", {"  +7 s"}, 7, {}, {"30"}},
    };
    ASSERT_NE(Start(), nullptr);
    for (const MaxTimeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 30 with the reports and input records cleared, so an earlier case
        // cannot leak into it.
        window->MaxTimePerMove = 30;
        reports.clear();
        platform.inputs.clear();
        platform.inputAnswers.assign(c.answers.begin(), c.answers.end());
        Trigger("MAXTIME");
        EXPECT_EQ(window->MaxTimePerMove, c.expected);
        std::vector<std::string> warnings;
        for (const auto &r : reports) {
            EXPECT_EQ(r.where, "TMainWindow::MAXTIME");
            EXPECT_EQ(r.severity, M_WARNING);
            warnings.push_back(r.text);
        }
        EXPECT_EQ(warnings, c.warnings);
        ASSERT_EQ(platform.inputs.size(), c.shownEntries.size());
        for (std::size_t i = 0; i < c.shownEntries.size(); ++i) {
            EXPECT_EQ(platform.inputs[i].text, c.shownEntries[i]);
            EXPECT_EQ(platform.inputs[i].caption, "Zarvik! Input Request");
            EXPECT_EQ(platform.inputs[i].prompt, "Maximum Number of Seconds per Auto Move:");
            EXPECT_EQ(platform.inputs[i].bufferSize, 10);
        }
    }
}

TEST_F(PlayTest, HighlightLastMoveOffRepaintsWithoutItAndOnShowsTheRememberedMove) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Click(Major(1, 1));
    EXPECT_EQ(PixelAt(Major(1, 1)), YELLOW);

    // Turning highlighting off only marks the client area stale; the explicit repaint then draws
    // the last move in Horizontal's red.
    Trigger("HIGHLIGHT");
    EXPECT_EQ(window->HighlightLastMove, 0);
    EXPECT_FALSE(window->MenuItem(121)->isChecked());
    EXPECT_TRUE(window->ClientArea()->Stale());
    window->ClientArea()->repaint();
    EXPECT_EQ(PixelAt(Major(1, 1)), RED);

    // Moves with highlighting off are drawn in their owner's colour and forget the highlight.
    Click(Major(4, 4));
    EXPECT_EQ(PixelAt(Major(4, 4)), BLUE);
    EXPECT_EQ(board->highlighted, nullptr);
    // Turning it back on after a move made while it was off shows no yellow, since that move
    // cleared the highlight.
    Trigger("HIGHLIGHT");
    EXPECT_TRUE(window->MenuItem(121)->isChecked());
    EXPECT_EQ(PixelAt(Major(4, 4)), BLUE);
    EXPECT_EQ(PixelAt(Major(1, 1)), RED);

    Click(Major(2, 1));
    EXPECT_EQ(PixelAt(Major(2, 1)), YELLOW);
    // Off and on again with no move between: highlighted again at once.
    Trigger("HIGHLIGHT");
    window->ClientArea()->repaint();
    EXPECT_EQ(PixelAt(Major(2, 1)), RED);
    Trigger("HIGHLIGHT");
    EXPECT_EQ(PixelAt(Major(2, 1)), YELLOW);
}

QString StatusText(TMainWindow *window) {
    QLabel *label = window->findChild<QLabel *>("StatusText");
    // A marker text when the label is absent makes a failed comparison readable instead of
    // dereferencing null.
    return label ? label->text() : QString("(no status bar)");
}

// The status bar says whose turn it is, that the computer thinks (with the seconds brought up
// to date while it does), where the hint is, and the result; the caption keeps its texts.
TEST_F(PlayTest, StatusBarSaysWhatIsHappening) {
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(StatusText(window), "Horizontal Player's turn (Horizontal)");
    // The slowed search with MaxTimePerMove 0 thinks until stopped; a 20 ms poll records each
    // distinct status text and right-clicks after 2300 ms, so the 0, 1 and 2 second texts must all
    // appear.
    MakeSearchSlow(*board);
    window->MaxTimePerMove = 0;
    // The computer thinks until a right click, a little over two seconds in.
    std::vector<QString> seenWhileThinking;
    QElapsedTimer clock;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!SearchRunning())
            return;
        // The clock starts at the first poll that finds the search running, so elapsed time counts
        // only the thinking.
        if (!clock.isValid())
            clock.start();
        const QString text = StatusText(window);
        if (seenWhileThinking.empty() || seenWhileThinking.back() != text)
            seenWhileThinking.push_back(text);
        if (clock.elapsed() > 2300)
            QTest::mouseClick(window->ClientArea(), Qt::RightButton, Qt::NoModifier,
                              Centre(Major(0, 5)));
    });
    look.start();
    Click(Major(1, 1));
    // moveCount 2 means the person's move and the computer's reply have both landed; 30 s bounds
    // the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->moveCount == 2 && !SearchRunning(); }, 30000));
    look.stop();
    const QString thinking = QString::fromUtf8("Thinking\u2026 %1 s (Vertical Player)");
    ASSERT_GE(seenWhileThinking.size(), 3u);
    EXPECT_EQ(seenWhileThinking[0], thinking.arg(0));
    EXPECT_EQ(seenWhileThinking[1], thinking.arg(1));
    EXPECT_EQ(seenWhileThinking[2], thinking.arg(2));
    EXPECT_EQ(Caption(), "Zarvik! -- Horizontal Player's Turn");
    EXPECT_EQ(StatusText(window), "Horizontal Player's turn (Horizontal)");

    // Two people: the hint in the words of the help, then the result.
    PeopleOnly();
    window->MaxTimePerMove = 30;
    Trigger("HINT");
    Node *hint = window->HintNode();
    ASSERT_NE(hint, nullptr);
    // Rows and columns are one-based and majors are called big, minors small; a major at x 2, y 0
    // reads "the big spot in row 1, column 3".
    const QString place = QString("Hint: the %1 spot in row %2, column %3")
                              .arg(hint->type == T_MAJOR ? "big" : "small")
                              .arg(hint->y + 1)
                              .arg(hint->x + 1);
    EXPECT_EQ(StatusText(window), place);
    EXPECT_EQ(Caption(), "Zarvik! Highlighted Move is the HINT you requested");
    Trigger("SKIP");
    EXPECT_EQ(StatusText(window), "Vertical Player's turn (Vertical)");
    // The second skip returns the turn to Horizontal before the restart, so the following win is
    // Horizontal's.
    Trigger("SKIP");
    Trigger("RESTART");
    PlayHorizontalWin();
    EXPECT_EQ(StatusText(window), "Horizontal Player Won! after 11 moves");
    EXPECT_EQ(Caption(), "Horizontal Player Won!");
}

// After a win the strip across the top is the winner's colour, though the turn has passed.
TEST_F(PlayTest, TurnStripShowsTheWinnersColourOnceTheGameIsWon) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    PlayHorizontalWin();
    // The turn has passed to Vertical after the win, yet the strip at y 1, mid-width, must be
    // Horizontal's red.
    ASSERT_EQ(window->GameBoard->GetTurn(), O_VERT);
    window->ClientArea()->repaint();
    const QImage *buffer = window->ClientArea()->BackBuffer();
    const QRgb strip = buffer->pixel(buffer->width() / 2, 1);
    EXPECT_EQ(Rgb(qRed(strip), qGreen(strip), qBlue(strip)), RED);
}

// A new or restarted game is on screen, caption and all, when a box asks about it.
TEST_F(PlayTest, NewGameIsDrawnBeforeThePauseBox) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    PlayHorizontalWin();
    window->NewGame.VertComputer = 1;
    window->NewGame.HorzComputer = 1;
    // Pause is switched on directly, so the restarted game's computer turn must ask through the
    // pause box; Cancel then keeps the computers from moving.
    window->PAUSE();
    bool freshBehindTheBox = false;
    QString captionBehindTheBox;
    platform.boxAnswers = {Answer::Cancel};
    // onBox runs as each box comes up, so the caption and pixel are captured while the box is
    // showing; other boxes are ignored by caption.
    platform.onBox = [&](const ScriptedPlatform::Box &box) {
        if (box.caption != "Game Paused")
            return;
        captionBehindTheBox = Caption();
        // The winning path's node, now free, is black in the buffer behind the box.
        freshBehindTheBox = PixelAt(Major(0, 0)) == BLACK && !window->ClientArea()->Stale();
    };
    Trigger("RESTART");
    EXPECT_TRUE(freshBehindTheBox);
    EXPECT_EQ(captionBehindTheBox, "Zarvik! -- Vertical Player's Turn");
}

// When the computer plays both sides, each of its moves stays on screen for half a second
// before the next is played.
TEST_F(PlayTest, SelfPlayKeepsEachMoveOnScreenForHalfASecond) {
    ASSERT_NE(Start(), nullptr);
    // Vertical is already a computer, so this makes the computer play both sides; the 5 ms poll
    // stamps each change of moveCount, and the posted click starts the first move.
    window->NewGame.HorzComputer = 1;
    std::vector<qint64> movedAt;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    look.setInterval(5);
    int16_t moves = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (window->GameBoard->moveCount != moves) {
            moves = window->GameBoard->moveCount;
            movedAt.push_back(clock.elapsed());
        }
    });
    look.start();
    platform.PostClick(window->ClientArea());
    ASSERT_TRUE(QTest::qWaitFor([&] { return movedAt.size() >= 4; }, 20000));
    look.stop();
    // Consecutive moves must lie at least SELF_PLAY_MOVE_SHOWN_MS apart, less 20 ms to allow for
    // the poll's 5 ms step and timer jitter.
    for (std::size_t i = 1; i < movedAt.size(); ++i)
        EXPECT_GE(movedAt[i] - movedAt[i - 1], TMainWindow::SELF_PLAY_MOVE_SHOWN_MS - 20) << i;
    platform.boxAnswers = {Answer::Cancel};
    Trigger("PAUSE"); // the game stops before its next move
}

} // namespace
