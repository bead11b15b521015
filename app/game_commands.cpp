// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's game and option commands: New Game, Restart, Open, Save, Save As, Edit
// Personality, Colors and Sizes and General Help.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "app/load_report_limit.h"
#include "app/main_window.h"
#include "app/new_game_dialog.h"
#include "engine/report.h"
#include "engine/saved_game.h"
#include "platform/dialog_text.h"
#include "platform/save_file_choice.h"
#include "platform/user_files.h"
#include "player/mod_person_dialog.h"
#include "view/colors_dialog.h"

namespace {

const char SELF_PLAY_NOTICE[] =
    "You instructed the computer to play against itself.\n\nTo pause the game, press the RIGHT "
    "MOUSE BUTTON when the mouse pointer is anywhere on the board.  The personality will be "
    "instructed to almost immediately return the best move it calculated so far.\n\nTo "
    "automatically pause between every move, check the 'Pause AutoPlay' line under the Options "
    "menu";

// Closes an open Display Options dialog by its plain close action before the board it edits
// goes; its destruction tells the main window.
void CloseColorsDialog(TMainWindow &window) {
    if (window.ColorsDialog)
        delete window.ColorsDialog.data();
}

// New Game and Restart, steps 1 to 4: the record prepared from the current game, with the
// working personalities as copies of the board's.
void PrepareNewGame(TMainWindow &window, TNewGameDlg &dialog, Personality &horzWork,
                    Personality &vertWork) {
    CloseColorsDialog(window);
    WinBoard *board = window.GameBoard;
    NewGameData &data = window.NewGame;
    dialog.Data = &data;
    const int16_t width = board->GetWidth();
    CopyToField(data.WidthText, sizeof data.WidthText, std::to_string(width).c_str());
    data.WidthRange.low = MIN_WIDTH;
    data.WidthRange.high = MAX_WIDTH;
    data.WidthRange.position = width;
    const bool horzFirst = board->GetTurn() == O_HORZ;
    data.HorzFirst = horzFirst ? 1 : 0;
    data.VertFirst = horzFirst ? 0 : 1;
    CopyToField(data.HorzPersonalityName, sizeof data.HorzPersonalityName,
                board->horzPersonality.Name);
    CopyToField(data.VertPersonalityName, sizeof data.VertPersonalityName,
                board->vertPersonality.Name);
    horzWork = board->horzPersonality;
    vertWork = board->vertPersonality;
    data.HorzWorkCopy = &horzWork;
    data.VertWorkCopy = &vertWork;
    CopyToField(data.HorzWorkFile, sizeof data.HorzWorkFile, window.HorzPersonalityFile);
    CopyToField(data.VertWorkFile, sizeof data.VertWorkFile, window.VertPersonalityFile);
}

// New Game and Restart, steps 5.1 to 5.7: the new board from the record.
void StartNewGame(TMainWindow &window, Personality &horzWork, Personality &vertWork) {
    NewGameData &data = window.NewGame;
    delete window.GameBoard;
    window.GameBoard = new (std::nothrow) WinBoard(data.WidthRange.position);
    if (!window.GameBoard)
        ReportMessage("TMainWindow::NEW", "Not Enough Memory for New Board!", M_CRITICAL);
    WinBoard *board = window.GameBoard;
    board->MakeBrushes(window.BackBuffer());
    board->SetTurn(data.HorzFirst == 1 ? O_HORZ : O_VERT);
    horzWork.SetName(data.HorzPersonalityName);
    vertWork.SetName(data.VertPersonalityName);
    CopyToField(window.VertPersonalityFile, sizeof window.VertPersonalityFile, data.VertWorkFile);
    CopyToField(window.HorzPersonalityFile, sizeof window.HorzPersonalityFile, data.HorzWorkFile);
    board->horzPersonality = horzWork;
    board->vertPersonality = vertWork;
    window.SelfPlay = data.HorzComputer != 0 && data.VertComputer != 0 ? 1 : 0;
}

// The working copies live only during the command.
void ForgetWorkingCopies(NewGameData &data) {
    data.HorzWorkCopy = nullptr;
    data.VertWorkCopy = nullptr;
}

} // namespace

void TMainWindow::NEW() {
    if (!MayReplaceGame())
        return;
    Personality horzWork;
    Personality vertWork;
    TNewGameDlg dialog(this, "NewGame");
    if (!dialog.Loaded())
        return;
    PrepareNewGame(*this, dialog, horzWork, vertWork);
    if (CurrentPlatform().ExecDialog(&dialog) == Answer::Ok) {
        StartNewGame(*this, horzWork, vertWork);
        unsavedMoves_ = false;
        NewBoardShown();
        if (SelfPlay == 1)
            ReportMessage("TMainWindow::NEW", SELF_PLAY_NOTICE, M_MESSAGE);
        NextMoveAutoPlay();
    }
    ForgetWorkingCopies(NewGame);
    ShowCaption(nullptr, 1);
    InvalidateClient();
}

void TMainWindow::RESTART() {
    if (!MayReplaceGame())
        return;
    Personality horzWork;
    Personality vertWork;
    {
        // The dialog object is made and prepared as for New Game, but never shown.
        TNewGameDlg dialog(this, "NewGame");
        if (!dialog.Loaded())
            return;
        PrepareNewGame(*this, dialog, horzWork, vertWork);
        StartNewGame(*this, horzWork, vertWork);
        unsavedMoves_ = false;
        NewBoardShown();
        NextMoveAutoPlay();
    }
    ForgetWorkingCopies(NewGame);
    ShowCaption(nullptr, 1);
    InvalidateClient();
}

void TMainWindow::OPEN() {
    if (!MayReplaceGame())
        return;
    // The name of the game to open.
    CopyToField(GameFile, sizeof GameFile, "*.gam");
    QString chosen = FileNameFromField(GameFile);
    if (!CurrentPlatform().FileDialog(this, FileDialogKind::Open, chosen, GAME_FILE_FILTER,
                                      sizeof GameFile))
        return;
    FileNameToField(GameFile, sizeof GameFile, chosen);
    std::ifstream file;
    if (!OpenUserFile(GameFile, file)) {
        ReportMessage("TMainWindow::OPEN", "Could Not Open File", M_ERROR);
        return;
    }
    // The wait cursor and a caption while the file is read.
    CurrentPlatform().SetCursor(this, WaitCursor);
    ShowCaption("Zarvik! Loading Game - Please Wait...", 1);
    // A fresh board that keeps both personalities.
    CloseColorsDialog(*this);
    const Personality horz = GameBoard->horzPersonality;
    const Personality vert = GameBoard->vertPersonality;
    delete GameBoard;
    GameBoard = new (std::nothrow) WinBoard(DEFAULT_WIDTH);
    if (!GameBoard)
        ReportMessage("TMainWindow::OPEN", "Not Enough Memory", M_CRITICAL);
    GameBoard->horzPersonality = horz;
    GameBoard->vertPersonality = vert;
    // A damaged file gives the first few of its reports and then one count of the rest.
    {
        LoadReportLimit limit;
        file >> *GameBoard;
        limit.Finish("TMainWindow::OPEN");
    }
    unsavedMoves_ = false;
    // Brushes for the new board, the board drawn with its caption, the arrow cursor back.
    GameBoard->MakeBrushes(BackBuffer());
    NewBoardShown();
    CurrentPlatform().SetCursor(this, ArrowCursor);
    // A finished game (only a hand-made file holds one) schedules nothing.
    if (GameBoard->gameOver == 0)
        NextMoveAutoPlay();
    file.close();
}

void TMainWindow::SAVE() {
    if (GameBoard->gameOver == 1) {
        ReportMessage("TMainWindow::SAVE", "Cannot Save a Game that is Over!", M_WARNING);
        return;
    }
    // Without a usable name (never saved, or a pattern left by a cancelled Open) Save asks
    // for one.
    if (!GameFileUsable())
        SAVEAS();
    else
        SaveGame(GameFile);
}

bool TMainWindow::GameFileUsable() const {
    return GameFile[0] != '\0' && std::strcmp(GameFile, "default.gam") != 0 &&
           std::strpbrk(GameFile, "*?") == nullptr;
}

void TMainWindow::SAVEAS() {
    if (GameBoard->gameOver == 1) {
        ReportMessage("TMainWindow::SAVE", "Cannot Save a Game that is Over!", M_WARNING);
        return;
    }
    QString chosen = FileNameFromField(GameFile);
    if (!ChooseSaveFile(this, chosen, GAME_FILE_FILTER, "gam", sizeof GameFile - 1))
        return;
    FileNameToField(GameFile, sizeof GameFile, chosen);
    SaveGame(GameFile);
}

void TMainWindow::SaveGame(char *name) {
    // A name that the extension would make too long for the field is refused, not cut into
    // another name.
    if (WithExtension(name, "gam").size() > FILE_NAME_CHARS) {
        ReportMessage("TMainWindow::SaveGame", FileNameTooLongText(FILE_NAME_CHARS).c_str(),
                      M_ERROR);
        return;
    }
    SetExtension(name, "gam");
    // Written beside the target and renamed over it.
    const Board &board = *GameBoard;
    if (!ReplaceUserFile(name, [&board](std::ostream &out) { out << board; })) {
        char text[120];
        std::snprintf(text, sizeof text, "Could Not Open File %s", name);
        ReportMessage("TMainWindow::SaveGame", text, M_ERROR);
        return;
    }
    unsavedMoves_ = false;
}

void TMainWindow::SetExtension(char *name, const char *extension) {
    // A result that does not fit leaves the name as it was.
    const std::string result = WithExtension(name, extension);
    if (result.size() <= FILE_NAME_CHARS)
        CopyToField(name, FILE_NAME_FIELD, result.c_str());
}

void TMainWindow::EDIT() {
    TModPersonDlg dialog(this, "ModPerson");
    if (!dialog.Loaded()) {
        ReportMessage("TMainWindow::EDIT", "Not Enough Memory to Load Dialog!", M_WARNING);
        return;
    }
    // The personality of the side to move, from its file.
    switch (GameBoard->GetTurn()) {
    case O_VERT:
        dialog.ReadFile(VertPersonalityFile);
        break;
    case O_HORZ:
        dialog.ReadFile(HorzPersonalityFile);
        break;
    default:
        ReportMessage("TMainWindow::EDIT", "Whose Turn is It?", M_WARNING);
        break;
    }
    // Cancel leaves both personalities as they are.
    if (CurrentPlatform().ExecDialog(&dialog) != Answer::Ok)
        return;
    // Both sides read again from their files, whichever was edited.
    std::ifstream horz;
    if (OpenUserFile(HorzPersonalityFile, horz))
        ReadPersonality(horz, GameBoard->horzPersonality);
    else
        ReportMessage("TMainWindow::EDIT", "Could not re-load Horizontal Personality", M_WARNING);
    std::ifstream vert;
    if (OpenUserFile(VertPersonalityFile, vert))
        ReadPersonality(vert, GameBoard->vertPersonality);
    else
        ReportMessage("TMainWindow::EDIT", "Could not re-load Vertical Personality", M_WARNING);
}

void TMainWindow::Colors() {
    // At most one dialog: the open one gets the focus.
    if (ColorsDialog) {
        ColorsDialog->showNormal();
        ColorsDialog->raise();
        ColorsDialog->activateWindow();
        ColorsDialog->setFocus();
        return;
    }
    // A new dialog, given the way to redraw the board as colours change.
    TColorsDlg::BoardWindow boardWindow{[this] { return BackBuffer(); },
                                        [this] { InvalidateClient(); }};
    auto *dialog = new (std::nothrow) TColorsDlg(this, "Colors", GameBoard, boardWindow);
    if (!dialog) {
        ReportMessage("TMainWindow::Colors", "Not Enough Memory", M_ERROR);
        return;
    }
    ColorsDialog = dialog;
    dialog->show();
}

void TMainWindow::HELP() {
    CurrentPlatform().ShowHelp(this, HELP_CONTENTS);
}
