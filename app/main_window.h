// SPDX-License-Identifier: GPL-3.0-or-later
// The one top-level window: owns the WinBoard being played, the players' settings and the
// play-loop switches; shows the board in its client area, carries the menu "ZARVIK", turns
// clicks and commands into game actions and drives the computer player.
#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include <QMainWindow>
#include <QPointer>

#include "app/menu_commands.h"
#include "app/new_game_data.h"
#include "platform/platform.h"
#include "platform/user_files.h"
#include "view/board_cursor.h"
#include "view/win_board.h"

class QAction;
class QDialog;
class QLabel;
class TClientArea;

class TMainWindow : public QMainWindow {
    Q_OBJECT
  public:
    TMainWindow(QWidget *parent, const char *title);
    ~TMainWindow() override;

    // Fields, in declaration order.
    WinBoard *GameBoard = nullptr;
    char GameFile[FILE_NAME_FIELD];
    char HorzPersonalityFile[FILE_NAME_FIELD];
    char VertPersonalityFile[FILE_NAME_FIELD];
    NewGameData NewGame;
    QPointer<QDialog> ColorsDialog;
    int16_t PauseAutoPlay = 0;
    int16_t PauseRequested = 0;
    int16_t HighlightLastMove = MENU_CHECKED;
    int32_t MaxTimePerMove = 30;
    int16_t SelfPlay = 0;
    CursorShape ArrowCursor = CursorShape::Arrow;
    CursorShape WaitCursor = CursorShape::Wait;

    // The creation position and size; W and H follow resizes in the normal state, X and Y
    // follow moves (see WMMove).
    struct {
        int X = 0;
        int Y = 0;
        int W = 0;
        int H = 0;
    } Attr;

    // Window and paint handling.
    void Paint(QImage *dc, const QRect &rect);
    void WMMove();
    void WMColorsClosed();
    void ShowCaption(const char *text, int16_t redraw);
    char *WinnerText(char *buffer);
    void ABOUT();

    // The game and option commands.
    void NEW();
    void RESTART();
    void OPEN();
    void SAVE();
    void SAVEAS();
    void SaveGame(char *name);
    void SetExtension(char *name, const char *extension);
    void EDIT();
    void Colors();
    void HELP();

    // The play loop.
    void WMLButtonDown(QPoint point);
    // A move on the board, as a click or a key asks for it: the computer's move when the
    // computer is to move (whatever was chosen), else the person's move on chosen (none:
    // nothing happens).
    void PlayNode(Node *chosen);
    void WMRButtonDown();
    void WMTimer(int timerId);
    void NextMoveAutoPlay();
    void PAUSE();
    void HIGHLIGHT();
    void MAXTIME();
    void SKIP();
    void HINT();
    void DeclareWinner();

    // Keyboard play: the arrow keys, Home, End, Page Up and Page Down move the board cursor,
    // Enter and Space claim its node through PlayNode, as a click on it would. While the frame
    // is hidden (at first, after the mouse was used on the board or a box closed) a key only
    // shows it; a repeated Enter or Space never claims. True when the key was one of these.
    bool WMKeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);
    // The mouse was used on the board: the cursor frame hides until the next key.
    void PointerUsed();
    const BoardCursor &Cursor() const { return cursor_; }

    // Dispatches a menu or accelerator command through the response table.
    void Command(int command);
    // The menu item of a command, or null.
    QAction *MenuItem(int command) const;
    // Loads the accelerator table onto this window (done by the application at start).
    void InstallAcceleratorTable(const char *name);

    TClientArea *ClientArea() const { return client_; }
    // The client area's back buffer, to draw into directly; ShowBackBuffer() then puts what was
    // drawn on screen.
    QImage *BackBuffer();
    void ShowBackBuffer();
    // Invalidates the whole client area with erasing.
    void InvalidateClient();

    // True when the side to move is played by the computer.
    bool ComputerToMove() const;
    // True, after telling the user, when the board has no side to move (a damaged saved
    // game): there is nothing to play or pass until New Game or Open.
    bool NobodyToMove(const char *where);

    // True when moves were made since the last New Game, Restart, Open or Save.
    bool HasUnsavedMoves() const { return unsavedMoves_; }
    // Before the game in progress is replaced or the program ends: when it has unsaved moves,
    // asks whether to save them, discard them or cancel. One question at a time (a command
    // that comes while it is open is dropped), and the answer counts for the game shown when
    // it was given: a game that changed meanwhile is asked about again. True when the command
    // may go on.
    bool MayReplaceGame();
    // True when GameFile names a file Save can write: not the default name, not a pattern
    // left by a cancelled Open.
    bool GameFileUsable() const;

    // The status bar's text: whose turn it is, the computer thinking, the hint, the result.
    QString StatusText();
    // The node of the hint shown, or null.
    Node *HintNode() const { return hint_; }

    // How long a computer move stays on screen before the computer plays the next one, when
    // it plays both sides.
    static constexpr int SELF_PLAY_MOVE_SHOWN_MS = 500;
    int SelfPlayMoveShownMs = SELF_PLAY_MOVE_SHOWN_MS; // tests may shorten it

    static constexpr int MOVE_TIMER = 1;
    static constexpr int MOVE_TIMER_ELAPSE = 3;
    static constexpr int CAPTION_CHARS = 100;

  protected:
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void ReadDefaultPersonalities();
    void PlaceWindow();
    void ShowCursor(CursorShape shape);
    // A search for the computer's move or a hint, with the seconds so far in the status bar.
    Node *Think(const std::function<Node *()> &search, bool hint);
    void ShowStatus();
    // A new board is in place: no hint, no move timer of the old game, and the new board
    // drawn with its caption before anything asks the user.
    void NewBoardShown();
    void ForgetHint();
    // What a question about unsaved moves was asked about.
    struct GameSeen {
        uint64_t board;
        int16_t moves;
        int16_t turn;
        bool operator==(const GameSeen &) const = default;
    };
    GameSeen SeenNow() const;

    TClientArea *client_ = nullptr;
    std::map<int, QAction *> menuItems_;
    bool unsavedMoves_ = false;
    BoardCursor cursor_;
    QLabel *status_ = nullptr;
    // The hint shown until the next move, and the thinking text while a search runs.
    Node *hint_ = nullptr;
    QString thinking_;
    bool asking_ = false;      // a question about unsaved moves is open
    uint64_t boardsShown_ = 0; // counts the boards put in place
};
