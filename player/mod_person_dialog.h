// SPDX-License-Identifier: GPL-3.0-or-later
// The modal "Modify Personality" dialog: a personality's name and its fourteen factors as list
// lines, stepped or typed one at a time, read from and saved to ".per" files. It works on its
// own copy; a change reaches the game only through the file it saves.
#pragma once
#include <cstdint>

#include "platform/dialog_window.h"
#include "platform/user_files.h"
#include "player/personality.h"

class QLineEdit;
class QListWidget;

class TModPersonDlg : public TDialog {
    Q_OBJECT
  public:
    TModPersonDlg(QWidget *parent, const char *resourceName);

    // For list line i, the factor of personality it shows (none until the line exists).
    int32_t *factorSlots[PERSONALITY_FACTORS] = {};
    QListWidget *listBox = nullptr; // 101
    QLineEdit *nameEdit = nullptr;  // 107
    Personality personality;
    char fileName[FILE_NAME_FIELD] = "";
    int16_t firstSetup = 1;
    int16_t modified = 0;

    // 1 when the file was read into personality, 0 when it cannot be opened (reported).
    int ReadFile(const char *name);

    void SetupWindow();
    void AddLine(const char *key, int factor);
    void StepValue(int32_t step);

    void Increase();
    void Decrease();
    void Edit();
    void OpenFile();
    void SaveAs();
    void Done();
    void Help();

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    // The selected line's slot, or null after the "Warning:" box when no line is selected.
    int32_t *SelectedSlot(int &row);
    void RebuildLine(int row, int32_t value);
    void TakeNameFromEdit();
};
