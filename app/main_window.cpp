// SPDX-License-Identifier: GPL-3.0-or-later
// TMainWindow's construction, window handling, caption, About and command dispatch.
#include "app/main_window.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QStatusBar>

#include "app/about_dialog.h"
#include "app/client_area.h"
#include "app/status_text.h"
#include "engine/atomic_file.h"
#include "engine/report.h"
#include "platform/dialog_text.h"
#include "platform/main_window_handle.h"
#include "platform/menu_resource.h"
#include "platform/search_runner.h"
#include "platform/window_events.h"
#include "view/solid_fill.h"

namespace {

constexpr const char *DEFAULT_PERSONALITY_FILE = "default.per";

// Command number to handler. Commands without a handler stand in the menu disabled.
using Handler = void (TMainWindow::*)();
const std::map<int, Handler> &CommandHandlers() {
    static const std::map<int, Handler> table = {
        {CM_NEW, &TMainWindow::NEW},
        {CM_RESTART, &TMainWindow::RESTART},
        {CM_OPEN, &TMainWindow::OPEN},
        {CM_SAVE, &TMainWindow::SAVE},
        {CM_SAVEAS, &TMainWindow::SAVEAS},
        {CM_EDIT, &TMainWindow::EDIT},
        {CM_COLORS, &TMainWindow::Colors},
        {CM_HELP, &TMainWindow::HELP},
        {CM_ABOUT, &TMainWindow::ABOUT},
        {CM_PAUSE, &TMainWindow::PAUSE},
        {CM_HIGHLIGHT, &TMainWindow::HIGHLIGHT},
        {CM_MAXTIME, &TMainWindow::MAXTIME},
        {CM_SKIP, &TMainWindow::SKIP},
        {CM_HINT, &TMainWindow::HINT},
    };
    return table;
}

// Commands that replace the game: chosen during a search, they cut it short.
bool ReplacesGame(int command) {
    return command == CM_NEW || command == CM_RESTART || command == CM_OPEN;
}

} // namespace

TMainWindow::TMainWindow(QWidget *parent, const char *title) : QMainWindow(parent) {
    // The reporter owns its boxes by this window from now on (no owner until it is created).
    PublishMainWindow(this);

    // The window, the menu "ZARVIK" and the client area with its handlers.
    setObjectName("TMainWindow");
    setWindowTitle(QString::fromLatin1(title));
    setContextMenuPolicy(Qt::NoContextMenu);
    menuItems_ = LoadMenu(menuBar(), "ZARVIK", [this](int command) { Command(command); });
    for (auto &[command, action] : menuItems_)
        if (command != CM_EXIT && !CommandHandlers().count(command))
            action->setEnabled(false);
    client_ = new TClientArea(this);
    setCentralWidget(client_);
    client_->SetPaintSteps([this](QImage *dc, const QRect &rect) { Paint(dc, rect); });
    client_->SetLeftButtonHandler([this](QPoint point) { WMLButtonDown(point); });
    client_->SetRightButtonHandler([this](QPoint) { WMRButtonDown(); });
    client_->SetPointerUsedHandler([this] { PointerUsed(); });
    client_->SetKeyHandler([this](int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
        return WMKeyDown(key, modifiers, autoRepeat);
    });
    client_->setFocus();
    // The status bar under the board; the caption keeps its own texts.
    status_ = new QLabel(statusBar());
    status_->setObjectName("StatusText");
    // A long name is cut at the window's edge rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(status_, 1);
    // A box closed with a key must not leave the board cursor ready to claim with the next.
    SetBoxClosedObserver([this] {
        if (cursor_.shown) {
            cursor_.shown = false;
            InvalidateClient();
        }
    });

    // The file names the file dialogs start with.
    CopyToField(GameFile, sizeof GameFile, "default.gam");
    CopyToField(HorzPersonalityFile, sizeof HorzPersonalityFile, "*.per");
    CopyToField(VertPersonalityFile, sizeof VertPersonalityFile, "*.per");

    // The board; its constructor reads "zarvik.ini".
    GameBoard = new (std::nothrow) WinBoard(DEFAULT_WIDTH);
    if (!GameBoard)
        ReportMessage("TMainWindow::TMainWindow", "Not Enough Memory to Run Zarvik!", M_CRITICAL);

    // The placement the window is created with, from the display settings.
    Attr.X = GameBoard->settings.ScreenX;
    Attr.Y = GameBoard->settings.ScreenY;
    Attr.W = GameBoard->settings.WindowWidth;
    Attr.H = GameBoard->settings.WindowHeight;

    // Brushes with the screen's colours (true colour here).
    GameBoard->MakeBrushes(nullptr);

    // The New Game dialog starts at the board's width.
    CopyToField(NewGame.WidthText, sizeof NewGame.WidthText,
                std::to_string(GameBoard->GetWidth()).c_str());

    ReadDefaultPersonalities();

    // The client area's background is the board's background as it stands now.
    client_->SetBackground(ToQColor(GameBoard->settings.RGBBackground));
    PlaceWindow();

    ShowCaption(nullptr, 0);

    // The About dialog, before the window shows.
    ABOUT();
}

TMainWindow::~TMainWindow() {
    if (ColorsDialog)
        ColorsDialog->close();
    delete GameBoard;
    GameBoard = nullptr;
    if (PublishedMainWindow() == this)
        PublishMainWindow(nullptr);
    SetBoxClosedObserver(nullptr);
}

void TMainWindow::ReadDefaultPersonalities() {
    {
        std::ifstream in(DEFAULT_PERSONALITY_FILE);
        if (in.is_open()) {
            ReadPersonality(in, GameBoard->horzPersonality);
            CopyToField(HorzPersonalityFile, sizeof HorzPersonalityFile, DEFAULT_PERSONALITY_FILE);
        } else {
            ReportMessage("Zarvik! Start of Program",
                          "Cannot find file 'default.per' \n One will be created in the current "
                          "directory.",
                          M_WARNING);
            // The built-in personality; a file that cannot be written is not reported.
            const Personality builtIn = GameBoard->horzPersonality;
            WriteFileAtomically(DEFAULT_PERSONALITY_FILE,
                                [&](std::ostream &out) { WritePersonality(out, builtIn); });
        }
    }
    std::ifstream again(DEFAULT_PERSONALITY_FILE);
    if (again.is_open()) {
        ReadPersonality(again, GameBoard->vertPersonality);
        CopyToField(VertPersonalityFile, sizeof VertPersonalityFile, DEFAULT_PERSONALITY_FILE);
    }
}

void TMainWindow::PlaceWindow() {
    QRect frame(Attr.X, Attr.Y, Attr.W, Attr.H);
    // A placement entirely off every screen (a damaged or foreign "zarvik.ini") would leave
    // the window out of reach: it then opens at the top-left of the primary screen.
    bool visible = false;
    for (QScreen *screen : QGuiApplication::screens())
        visible = visible || screen->availableGeometry().intersects(frame);
    if (!visible && QGuiApplication::primaryScreen())
        frame.moveTopLeft(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    move(frame.topLeft());
    resize(frame.size());
}

void TMainWindow::Paint(QImage *dc, const QRect &rect) {
    WinBoard *board = GameBoard;
    // The window's placement into the display settings.
    board->settings.WindowWidth = static_cast<int16_t>(Attr.W);
    board->settings.WindowHeight = static_cast<int16_t>(Attr.H);
    board->settings.ScreenX = static_cast<int16_t>(Attr.X);
    board->settings.ScreenY = static_cast<int16_t>(Attr.Y);
    // Layout, board and highlight.
    board->CalcLayout(static_cast<int16_t>(rect.right() + 1),
                      static_cast<int16_t>(rect.bottom() + 1));
    board->Paint(dc, rect);
    if (HighlightLastMove == MENU_CHECKED && board->gameOver == 0)
        board->Highlight(dc, nullptr, 0);
    // The hint stays until the next move, whatever else is drawn meanwhile.
    if (hint_ && hint_->owner == O_NONE && board->gameOver == 0) {
        hint_->owner = board->GetTurn();
        board->DrawNode(dc, hint_, board->brAutoPath);
        hint_->owner = O_NONE;
    }
    // The keyboard cursor, once a key has shown it, over everything else.
    FitCursor(cursor_, board->GetWidth());
    DrawCursor(dc, *board, cursor_);
}

void TMainWindow::WMMove() {
    // The settings keep the outer top-left corner, the position the window is created at,
    // so that it reopens where the user left it; X and Y follow, so a paint keeps it.
    const QPoint at = frameGeometry().topLeft();
    Attr.X = at.x();
    Attr.Y = at.y();
    if (GameBoard) {
        GameBoard->settings.ScreenX = static_cast<int16_t>(at.x());
        GameBoard->settings.ScreenY = static_cast<int16_t>(at.y());
    }
}

void TMainWindow::WMColorsClosed() {
    ColorsDialog = nullptr;
    InvalidateClient();
}

char *TMainWindow::WinnerText(char *buffer) {
    buffer[0] = '\0';
    if (GameBoard->gameOver != 1)
        return buffer;
    const int16_t owner = GameBoard->winningNode ? GameBoard->winningNode->owner : O_NONE;
    if (owner == O_VERT)
        std::snprintf(buffer, CAPTION_CHARS, "%s Won!", NewGame.VertName);
    else if (owner == O_HORZ)
        std::snprintf(buffer, CAPTION_CHARS, "%s Won!", NewGame.HorzName);
    else
        std::snprintf(buffer, CAPTION_CHARS, "Who Won?");
    return buffer;
}

void TMainWindow::ShowCaption(const char *text, int16_t redraw) {
    char caption[CAPTION_CHARS];
    if (text) {
        std::snprintf(caption, sizeof caption, "%s", text);
    } else if (GameBoard->gameOver == 1) {
        WinnerText(caption);
    } else {
        switch (GameBoard->GetTurn()) {
        case O_VERT:
            std::snprintf(caption, sizeof caption, "Zarvik! -- %s's Turn", NewGame.VertName);
            break;
        case O_HORZ:
            std::snprintf(caption, sizeof caption, "Zarvik! -- %s's Turn", NewGame.HorzName);
            break;
        default:
            ReportMessage("TMainWindow::ShowCaption", "Whose Turn is it?", M_ERROR);
            std::snprintf(caption, sizeof caption, "Zarvik! -- Nobody's Turn");
            break;
        }
    }
    setWindowTitle(QString::fromLatin1(caption));
    if (redraw == 1) {
        GameBoard->DrawTurn(BackBuffer());
        ShowBackBuffer();
    }
    ShowStatus();
}

QString TMainWindow::StatusText() {
    const WinBoard &board = *GameBoard;
    if (!thinking_.isEmpty())
        return thinking_;
    char text[CAPTION_CHARS];
    if (board.gameOver == 1)
        return QString::fromStdString(ResultStatus(WinnerText(text), board.moveCount));
    const int16_t turn = board.turn;
    const char *name = turn == O_VERT ? NewGame.VertName : NewGame.HorzName;
    if (hint_)
        return QString::fromStdString(HintStatus(*hint_));
    if (turn != O_VERT && turn != O_HORZ)
        return "Nobody's turn";
    return QString::fromStdString(TurnStatus(name, turn, ComputerToMove()));
}

void TMainWindow::ShowStatus() {
    if (status_)
        status_->setText(StatusText());
}

void TMainWindow::NewBoardShown() {
    ++boardsShown_;
    ForgetHint();
    CurrentPlatform().KillWindowTimer(this, MOVE_TIMER);
    ShowCaption(nullptr, 1);
    client_->Redraw();
}

void TMainWindow::ABOUT() {
    TAboutDlg dialog(this);
    CurrentPlatform().ExecDialog(&dialog);
}

void TMainWindow::Command(int command) {
    // Exit closes the window; during a search the input hold keeps the close request.
    if (command == CM_EXIT) {
        close();
        return;
    }
    // A command never acts on a board that a search is working on: it runs once, after the
    // computer's move; one that replaces the game first cuts the search short.
    const HeldCommand kind =
        ReplacesGame(command) ? HeldCommand::CutShort : HeldCommand::AfterTheMove;
    if (HoldCommandDuringSearch(this, command, kind, [this, command] { Command(command); }))
        return;
    auto it = CommandHandlers().find(command);
    if (it != CommandHandlers().end())
        (this->*(it->second))();
}

QAction *TMainWindow::MenuItem(int command) const {
    auto it = menuItems_.find(command);
    return it == menuItems_.end() ? nullptr : it->second;
}

void TMainWindow::InstallAcceleratorTable(const char *name) {
    InstallAccelerators(this, LoadAccelerators(name), menuItems_,
                        [this](int command) { Command(command); });
    // Beside the table, the shortcuts that the menu shows.
    InstallAccelerators(this, LoadMenuShortcuts("ZARVIK"), menuItems_,
                        [this](int command) { Command(command); });
}

QImage *TMainWindow::BackBuffer() {
    return client_->BackBuffer();
}

void TMainWindow::ShowBackBuffer() {
    // A direct draw may have covered part of the keyboard cursor: it stays on top.
    FitCursor(cursor_, GameBoard->GetWidth());
    DrawCursor(client_->BackBuffer(), *GameBoard, cursor_);
    client_->Flush();
}

void TMainWindow::InvalidateClient() {
    client_->Invalidate();
}

bool TMainWindow::event(QEvent *event) {
    if (event->type() == WindowTimerEventType) {
        WMTimer(static_cast<WindowTimerEvent *>(event)->id);
        return true;
    }
    if (event->type() == ColorsClosedEventType) {
        WMColorsClosed();
        return true;
    }
    return QMainWindow::event(event);
}

TMainWindow::GameSeen TMainWindow::SeenNow() const {
    return {boardsShown_, GameBoard->moveCount, GameBoard->GetTurn()};
}

bool TMainWindow::MayReplaceGame() {
    // The question already open decides; a second command meanwhile is dropped.
    if (asking_)
        return false;
    for (;;) {
        // A finished game cannot be saved, so there is nothing to ask about.
        if (!unsavedMoves_ || GameBoard->gameOver != 0)
            return true;
        const GameSeen asked = SeenNow();
        asking_ = true;
        const Answer::Value answer =
            ShowMessageBox("Zarvik!",
                           "The game in progress has moves that have not been saved.\n\n"
                           "Do you want to save them first?",
                           Buttons::SaveDiscardCancel);
        asking_ = false;
        if (answer != Answer::Save && answer != Answer::Discard)
            return false;
        // Moves made while the box was open (the computer playing on): the answer was about
        // another game, so the question is asked again about this one.
        if (!(SeenNow() == asked))
            continue;
        if (answer == Answer::Discard)
            return true;
        SAVE();
        // A save that was cancelled or failed keeps the game.
        return !unsavedMoves_;
    }
}

void TMainWindow::closeEvent(QCloseEvent *event) {
    if (!MayReplaceGame()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TMainWindow::moveEvent(QMoveEvent *event) {
    WMMove();
    QMainWindow::moveEvent(event);
}

void TMainWindow::resizeEvent(QResizeEvent *event) {
    if (!isMaximized() && !isMinimized() && !isFullScreen()) {
        Attr.W = width();
        Attr.H = height();
    }
    QMainWindow::resizeEvent(event);
}
