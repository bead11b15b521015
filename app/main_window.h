// The one top-level window: owns the WinBoard being played, the players' settings and the
// play-loop switches; shows the board in its client area, carries the menu "ZARVIK", turns
// clicks and commands into game actions and drives the computer player.
#pragma once
#include <cstdint>
#include <map>

#include <QMainWindow>
#include <QPointer>

#include "app/new_game_data.h"
#include "platform/platform.h"
#include "platform/user_files.h"
#include "view/board_cursor.h"
#include "view/win_board.h"

class QAction;
class QDialog;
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
    int16_t HighlightLastMove = 8;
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
    // Enter and Space claim its node through WMLButtonDown at the node's centre. The first
    // key only shows the cursor. True when the key was one of these.
    bool WMKeyDown(int key, Qt::KeyboardModifiers modifiers);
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
    // asks once whether to save them, discard them or cancel. True when the command may go on.
    bool MayReplaceGame();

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

    TClientArea *client_ = nullptr;
    std::map<int, QAction *> menuItems_;
    bool unsavedMoves_ = false;
    BoardCursor cursor_;
};
