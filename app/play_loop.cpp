// SPDX-License-Identifier: GPL-3.0-or-later
// The play loop: clicks make moves, the computer's moves come from a timer and a posted
// click, pausing, skipping, the time per move, highlighting, hints and the winner.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>

#include "app/client_area.h"
#include "app/main_window.h"
#include "app/status_text.h"
#include "engine/report.h"
#include "platform/dialog_text.h"
#include "platform/main_window_handle.h"
#include "platform/menu_resource.h"
#include "platform/search_runner.h"

namespace {

// How often the status bar's seconds of thinking are brought up to date.
constexpr int THINKING_TICK_MS = 250;

// The cursor key of keyboard play: arrows step, Home and End go to the ends of the row (with
// Ctrl to the first and last node), Page Up and Page Down to the top and bottom rows.
std::optional<CursorStep> CursorStepOf(int key, Qt::KeyboardModifiers modifiers) {
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Left:
        return CursorStep::Left;
    case Qt::Key_Right:
        return CursorStep::Right;
    case Qt::Key_Up:
        return CursorStep::Up;
    case Qt::Key_Down:
        return CursorStep::Down;
    case Qt::Key_Home:
        return control ? CursorStep::First : CursorStep::RowStart;
    case Qt::Key_End:
        return control ? CursorStep::Last : CursorStep::RowEnd;
    case Qt::Key_PageUp:
        return CursorStep::Top;
    case Qt::Key_PageDown:
        return CursorStep::Bottom;
    default:
        return std::nullopt;
    }
}

} // namespace

bool TMainWindow::ComputerToMove() const {
    const int16_t turn = GameBoard->GetTurn();
    return (turn == O_VERT && NewGame.VertComputer != 0) ||
           (turn == O_HORZ && NewGame.HorzComputer != 0);
}

bool TMainWindow::NobodyToMove(const char *where) {
    if (GameBoard->GetTurn() != O_NONE)
        return false;
    ReportMessage(where,
                  "This game has no side to move, so no move can be made or passed.\n\n"
                  "Start a playable game with New Game, or Open a saved game.",
                  M_WARNING);
    return true;
}

void TMainWindow::ShowCursor(CursorShape shape) {
    CurrentPlatform().SetCursor(this, shape);
}

Node *TMainWindow::Think(const std::function<Node *()> &search, bool hint) {
    // The seconds so far, counted on this thread while the search runs on its own.
    const char *name = GameBoard->GetTurn() == O_VERT ? NewGame.VertName : NewGame.HorzName;
    QElapsedTimer clock;
    clock.start();
    auto show = [this, &clock, name, hint] {
        const int seconds = static_cast<int>(clock.elapsed() / 1000);
        thinking_ = QString::fromStdString(ThinkingStatus(seconds, name, hint));
        ShowStatus();
    };
    show();
    QTimer tick;
    tick.setInterval(THINKING_TICK_MS);
    QObject::connect(&tick, &QTimer::timeout, show);
    tick.start();
    Node *node = RunSearch(client_, search);
    tick.stop();
    thinking_.clear();
    ShowStatus();
    return node;
}

void TMainWindow::WMLButtonDown(QPoint point) {
    PlayNode(
        GameBoard->NodeFromPoint(static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y())));
}

void TMainWindow::PlayNode(Node *chosen) {
    WinBoard *board = GameBoard;
    // A finished game takes no more moves.
    if (board->gameOver != 0) {
        CurrentPlatform().Beep();
        ReportMessage("TMainWindow::WMLBUTTONDOWN", "The Game is Already Over!", M_WARNING);
        return;
    }
    // A damaged saved game can leave nobody to move: no node can be claimed for nobody.
    if (NobodyToMove("TMainWindow::WMLBUTTONDOWN"))
        return;
    // The computer's move, whatever was chosen; the window keeps painting meanwhile.
    Node *node = nullptr;
    const bool computer = ComputerToMove();
    if (computer) {
        ShowCursor(WaitCursor);
        const int32_t limit = MaxTimePerMove;
        node = Think([board, limit] { return board->AutoMove(limit); }, false);
    }
    // A person's move: the node chosen.
    if (!node)
        node = chosen;
    // Nothing to play: the game waits for the next left click.
    if (!node || board->IsEmpty(node) == 0) {
        if (computer)
            ShowCursor(ArrowCursor);
        return;
    }
    // The move is made and the game has something to save; a hint is spent.
    board->MakeMove(node, 1);
    unsavedMoves_ = true;
    ForgetHint();
    // The move drawn, highlighted when highlighting is on.
    QImage *dc = BackBuffer();
    if (HighlightLastMove == MENU_CHECKED) {
        board->Highlight(dc, node, 1);
    } else {
        board->DrawNode(dc, node, nullptr);
        board->Highlight(dc, nullptr, 1);
    }
    ShowBackBuffer();
    // Caption, cursor, then the winner or the next move.
    ShowCaption(nullptr, 1);
    ShowCursor(ArrowCursor);
    if (board->gameOver == 1)
        DeclareWinner();
    else
        NextMoveAutoPlay();
}

void TMainWindow::ForgetHint() {
    hint_ = nullptr;
}

void TMainWindow::NextMoveAutoPlay() {
    if (PauseAutoPlay != 0 || PauseRequested != 0) {
        PauseRequested = 0;
        if (!ComputerToMove())
            return;
        if (ShowMessageBox("Game Paused", "Computer is ready to calculate the next move",
                           Buttons::OkCancel) == Answer::Ok) {
            CurrentPlatform().PostClick(client_);
        } else {
            ReportMessage("TMainWindow::NextMoveAutoPlay",
                          "You selected CANCEL.  The current computer player will move "
                          "automatically when you press the left mouse button anywhere on the "
                          "board.\n\nUntil then, you may use the menus because the game is "
                          "paused.\n\nTo automatically stop after each move, see the 'Pause "
                          "AutoPlay' line of the Options menu.",
                          M_WARNING);
        }
        return;
    }
    if (ComputerToMove()) {
        // When the computer plays both sides, each of its moves stays on screen a while
        // before the next one is searched, so that the game can be watched.
        const bool watched = NewGame.HorzComputer != 0 && NewGame.VertComputer != 0;
        const int elapse =
            watched ? std::max(MOVE_TIMER_ELAPSE, SelfPlayMoveShownMs) : MOVE_TIMER_ELAPSE;
        if (!CurrentPlatform().SetWindowTimer(this, MOVE_TIMER, elapse))
            ReportMessage("TMainWindow::WMLButtonDown", "Cannot Obtain Timer Resource!", M_WARNING);
    }
}

void TMainWindow::WMTimer(int timerId) {
    if (timerId != MOVE_TIMER)
        return;
    // While a question about unsaved moves is open the computer waits: the timer runs on and
    // its move comes once the box has closed.
    if (asking_)
        return;
    CurrentPlatform().KillWindowTimer(this, MOVE_TIMER);
    CurrentPlatform().PostClick(client_);
}

void TMainWindow::WMRButtonDown() {
    DiscardFirstPendingMouseEvent();
    if (SelfPlay == 1)
        PauseRequested = 1;
}

void TMainWindow::PAUSE() {
    if (PauseAutoPlay == MENU_CHECKED) {
        PauseAutoPlay = MENU_UNCHECKED;
        if (GameBoard->gameOver == 0)
            NextMoveAutoPlay();
    } else {
        PauseAutoPlay = MENU_CHECKED;
    }
    CheckMenuItem(MenuItem(CM_PAUSE), PauseAutoPlay == MENU_CHECKED);
}

void TMainWindow::HIGHLIGHT() {
    if (HighlightLastMove == MENU_CHECKED) {
        HighlightLastMove = MENU_UNCHECKED;
        InvalidateClient();
    } else {
        HighlightLastMove = MENU_CHECKED;
        GameBoard->Highlight(BackBuffer(), nullptr, 0);
        ShowBackBuffer();
    }
    CheckMenuItem(MenuItem(CM_HIGHLIGHT), HighlightLastMove == MENU_CHECKED);
}

void TMainWindow::SKIP() {
    if (NobodyToMove("TMainWindow::SKIP"))
        return;
    CurrentPlatform().Beep();
    ForgetHint(); // it was the other side's
    GameBoard->SwapTurns();
    if (GameBoard->gameOver == 0)
        NextMoveAutoPlay();
    ShowCaption(nullptr, 1);
}

void TMainWindow::MAXTIME() {
    constexpr int ENTRY_CHARS = 10;
    char entry[ENTRY_CHARS];
    std::snprintf(entry, sizeof entry, "%s", std::to_string(MaxTimePerMove).c_str());
    const int32_t previous = MaxTimePerMove;
    MaxTimePerMove = -1;
    while (MaxTimePerMove < 0) {
        QString text = QString::fromLatin1(entry);
        if (!CurrentPlatform().InputDialog(this, "Zarvik! Input Request",
                                           "Maximum Number of Seconds per Auto Move:", text,
                                           ENTRY_CHARS)) {
            MaxTimePerMove = previous;
            return;
        }
        std::snprintf(entry, sizeof entry, "%s", text.toLatin1().constData());
        MaxTimePerMove = DecimalText(QString::fromLatin1(entry));
        if (MaxTimePerMove < 0)
            ReportMessage("TMainWindow::MAXTIME", "Time must be entered as a positive integer",
                          M_WARNING);
        else if (MaxTimePerMove == 0)
            ReportMessage("TMainWindow::MAXTIME",
                          "Maximum Time for Auto Move\nFunction Disabled\nBecause you entered "
                          "Zero seconds",
                          M_WARNING);
    }
}

void TMainWindow::HINT() {
    WinBoard *board = GameBoard;
    if (board->gameOver != 0) {
        ReportMessage("TMainWindow::HINT", "The Game is Already Over!", M_WARNING);
        return;
    }
    ShowCursor(WaitCursor);
    if (ComputerToMove()) {
        ReportMessage("TMainWindow::HINT", "Auto Play Mode Does Not Need Hints!", M_WARNING);
    } else {
        ShowCaption("Zarvik! Computing a HINT for you - Please Wait...", 1);
        Node *node = Think([board] { return board->HintMove(); }, true);
        // The person's candidate list is searched only by hints and may still hold a node
        // claimed since: such a node is no hint (and must not be made free after drawing).
        if (node && node->owner == O_NONE) {
            // The hint stays shown until the next move, and the board cursor goes to it.
            hint_ = node;
            PlaceCursor(cursor_, *node);
            cursor_.shown = true;
            node->owner = board->GetTurn();
            board->Highlight(BackBuffer(), node, 1);
            node->owner = O_NONE;
            client_->Redraw();
            ShowCaption("Zarvik! Highlighted Move is the HINT you requested", 1);
        } else {
            ReportMessage("TMainWindow::HINT", "No HINT Available", M_WARNING);
            ShowCaption(nullptr, 1);
        }
    }
    ShowCursor(ArrowCursor);
}

void TMainWindow::DeclareWinner() {
    if (GameBoard->gameOver != 1)
        return;
    GameBoard->DrawWinningPath(BackBuffer());
    ShowBackBuffer();
    char text[CAPTION_CHARS];
    ReportMessage("TMainWindow::DeclareWinner", WinnerText(text), M_MESSAGE);
}

void TMainWindow::PointerUsed() {
    if (!cursor_.shown)
        return;
    cursor_.shown = false;
    InvalidateClient();
}

bool TMainWindow::WMKeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    const bool claim = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const std::optional<CursorStep> step = CursorStepOf(key, modifiers);
    if (!claim && !step)
        return false;
    FitCursor(cursor_, GameBoard->GetWidth());
    // A hidden frame is shown first, so that nothing is claimed unseen; a held claiming key
    // claims once.
    if (!cursor_.shown || (claim && autoRepeat)) {
        if (!cursor_.shown) {
            cursor_.shown = true;
            InvalidateClient();
        }
        return true;
    }
    if (claim) {
        PlayNode(CursorNode(*GameBoard, cursor_));
        return true;
    }
    StepCursor(cursor_, GameBoard->GetWidth(), *step);
    InvalidateClient();
    return true;
}
