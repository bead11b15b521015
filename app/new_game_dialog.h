// SPDX-License-Identifier: GPL-3.0-or-later
// The modal "New Game Start" dialog: board width, first player, names, the computer's sides and
// each side's personality. It edits the main window's NewGameData through the two transfer
// copies, loads personalities into the caller's working copies, and checks width and names.
#pragma once
#include "app/new_game_data.h"
#include "platform/dialog_window.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class TNewGameDlg : public TDialog {
    Q_OBJECT
  public:
    TNewGameDlg(QWidget *parent, const char *resourceName);
    ~TNewGameDlg() override;

    // The control objects, in the order of the transfer.
    QLineEdit *WidthBox = nullptr;           // 105
    QGroupBox *FirstGroup = nullptr;         // 116
    QRadioButton *HorzFirstButton = nullptr; // 103
    QRadioButton *VertFirstButton = nullptr; // 104
    QLineEdit *HorzNameBox = nullptr;        // 111
    QLineEdit *HorzPersonalityBox = nullptr; // 112
    QPushButton *HorzLoadButton = nullptr;   // 107
    QCheckBox *HorzComputerBox = nullptr;    // 106
    QLineEdit *VertNameBox = nullptr;        // 113
    QLineEdit *VertPersonalityBox = nullptr; // 114
    QPushButton *VertLoadButton = nullptr;   // 108
    QCheckBox *VertComputerBox = nullptr;    // 115
    QPushButton *OkButton = nullptr;         // 109
    QPushButton *CancelButton = nullptr;     // 110
    QScrollBar *WidthBar = nullptr;          // 117

    // The transfer record; set by the caller before the dialog runs.
    NewGameData *Data = nullptr;

    // The transfer: the record into the controls, and the controls into the record.
    void TransferToControls();
    void TransferFromControls();

    void RTNewGame105();
    void RTNewGame117();
    void RTNewGame106();
    void RTNewGame115();
    void RTNewGame107();
    void RTNewGame108();
    void RTNewGame109();
    void RTNewGame110();

    bool CanClose() override;
    void Ok() override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void LoadPersonality(const char *where, Personality *workCopy, char *personalityName,
                         std::size_t nameSize, char *workFile, std::size_t fileSize);
    bool transferred_ = false;
};
