// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/new_game_dialog.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "engine/board.h"
#include "engine/report.h"
#include "platform/dialog_text.h"
#include "platform/platform.h"
#include "platform/scroll_action.h"
#include "platform/user_files.h"

namespace {

// Sets both radio buttons as the record says, also when it checks neither or both.
void SetRadioPair(QRadioButton *first, QRadioButton *second, int16_t firstOn, int16_t secondOn) {
    // Both buttons are set with auto-exclusive off: while it is on, checking one would clear the
    // other, so a record with both fields set to 1 could not be shown as it stands. A missing
    // control leaves both buttons as they are.
    if (!first || !second)
        return;
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    first->setChecked(firstOn != 0);
    second->setChecked(secondOn != 0);
    // Exclusivity comes back after the setting, so the user's clicks again switch between the two,
    // even when both start checked.
    first->setAutoExclusive(true);
    second->setAutoExclusive(true);
}

// An edit without horizontal scrolling takes no more typed text than its box shows.
class FitToWidth : public QObject {
  public:
    // Parented to the edit, so the filter is deleted with it; it sees the edit's events before the
    // edit handles them.
    explicit FitToWidth(QLineEdit *edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

  protected:
    // Builds the text as it would be after the key: any selection removed, then the typed text
    // inserted at the selection start or the cursor. If that still fits the room, the key goes on
    // to the edit; otherwise it beeps and swallows the key. Keys with no printable text, such as
    // Backspace or the arrows, always pass.
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        QString after = edit_->text();
        if (edit_->hasSelectedText())
            after.remove(edit_->selectionStart(), edit_->selectedText().size());
        // After removing a selection the insertion point is where the selection began, not where
        // the cursor sits.
        const int at = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
        after.insert(at, typed);
        if (edit_->fontMetrics().horizontalAdvance(after) <= Room())
            return false;
        QApplication::beep();
        return true;
    }

  private:
    // The usable width is the style's contents rectangle for a line edit, with the frame width
    // taken into account when the edit has a frame, less the edit's own text margins.
    int Room() const {
        QStyleOptionFrame option;
        option.initFrom(edit_);
        option.lineWidth =
            edit_->hasFrame()
                ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit_)
                : 0;
        const QRect contents = edit_->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit_)
                                   .marginsRemoved(edit_->textMargins());
        // The edit keeps two pixels on either side and one for the cursor.
        return contents.width() - 5;
    }

    QLineEdit *edit_;
};

// A missing button counts as unchecked, so the record gets 0 for it.
int16_t Checked(const QAbstractButton *button) {
    return button && button->isChecked() ? 1 : 0;
}

void SetEditText(QLineEdit *edit, const char *text) {
    if (edit)
        edit->setText(QString::fromLatin1(text));
}

// A missing edit leaves the record's field unchanged.
void GetEditText(const QLineEdit *edit, char *field, std::size_t size) {
    if (edit)
        CopyToField(field, size, edit->text());
}

} // namespace

// Each control is looked up by its resource number; any that cannot be found stays null, and every
// use below checks for that.
TNewGameDlg::TNewGameDlg(QWidget *parent, const char *resourceName)
    : TDialog(parent, resourceName) {
    WidthBox = Control<QLineEdit>(105);
    FirstGroup = Control<QGroupBox>(116);
    HorzFirstButton = Control<QRadioButton>(103);
    VertFirstButton = Control<QRadioButton>(104);
    HorzNameBox = Control<QLineEdit>(111);
    HorzPersonalityBox = Control<QLineEdit>(112);
    HorzLoadButton = Control<QPushButton>(107);
    HorzComputerBox = Control<QCheckBox>(106);
    VertNameBox = Control<QLineEdit>(113);
    VertPersonalityBox = Control<QLineEdit>(114);
    VertLoadButton = Control<QPushButton>(108);
    VertComputerBox = Control<QCheckBox>(115);
    OkButton = Control<QPushButton>(109);
    CancelButton = Control<QPushButton>(110);
    WidthBar = Control<QScrollBar>(117);

    // Text lengths of the edits: the field sizes less the terminator.
    if (WidthBox)
        WidthBox->setMaxLength(sizeof NewGameData::WidthText - 1);
    // The name limit is the field size less the terminator: 19 characters.
    for (QLineEdit *name : {HorzNameBox, VertNameBox})
        if (name)
            name->setMaxLength(PLAYER_NAME_FIELD - 1);
    for (QLineEdit *personality : {HorzPersonalityBox, VertPersonalityBox})
        if (personality)
            personality->setMaxLength(FILE_NAME_CHARS);
    // Only the Horizontal name scrolls; the other three take what their boxes show.
    for (QLineEdit *fixed : {HorzPersonalityBox, VertNameBox, VertPersonalityBox})
        if (fixed)
            new FitToWidth(fixed);
    // Arrow clicks move the width by 1 and clicks in the trough move it by 10.
    if (WidthBar) {
        WidthBar->setSingleStep(1);
        WidthBar->setPageStep(10);
    }

    // The response table.
    if (WidthBox) {
        // Both typing and leaving the box push the typed width into the bar.
        connect(WidthBox, &QLineEdit::textChanged, this, [this] { RTNewGame105(); });
        connect(WidthBox, &QLineEdit::editingFinished, this, [this] { RTNewGame105(); });
    }
    // The bar writes back into the box only when a scroll action ends, not at every value change.
    OnScrollActionEnded(WidthBar, [this] { RTNewGame117(); });
    BindClick(106, [this] { RTNewGame106(); });
    BindClick(115, [this] { RTNewGame115(); });
    BindClick(107, [this] { RTNewGame107(); });
    BindClick(108, [this] { RTNewGame108(); });
    BindClick(109, [this] { RTNewGame109(); });
    BindClick(110, [this] { RTNewGame110(); });
}

TNewGameDlg::~TNewGameDlg() = default;

// The record is copied into the controls only on the first show, so hiding and showing the dialog
// again keeps what was typed.
void TNewGameDlg::showEvent(QShowEvent *event) {
    // When the dialog starts, the record goes into the controls.
    if (!transferred_) {
        transferred_ = true;
        TransferToControls();
    }
    TDialog::showEvent(event);
}

void TNewGameDlg::TransferToControls() {
    if (!Data)
        return;
    SetEditText(WidthBox, Data->WidthText);
    SetRadioPair(HorzFirstButton, VertFirstButton, Data->HorzFirst, Data->VertFirst);
    SetEditText(HorzNameBox, Data->HorzName);
    SetEditText(HorzPersonalityBox, Data->HorzPersonalityName);
    if (HorzComputerBox)
        HorzComputerBox->setChecked(Data->HorzComputer != 0);
    SetEditText(VertNameBox, Data->VertName);
    SetEditText(VertPersonalityBox, Data->VertPersonalityName);
    if (VertComputerBox)
        VertComputerBox->setChecked(Data->VertComputer != 0);
    // The range is set before the value because the bar clamps the value to its current range;
    // setting the value first could clip a position that lies only inside the new range.
    if (WidthBar) {
        WidthBar->setRange(Data->WidthRange.low, Data->WidthRange.high);
        WidthBar->setValue(Data->WidthRange.position);
    }
}

void TNewGameDlg::TransferFromControls() {
    if (!Data)
        return;
    GetEditText(WidthBox, Data->WidthText, sizeof Data->WidthText);
    Data->HorzFirst = Checked(HorzFirstButton);
    Data->VertFirst = Checked(VertFirstButton);
    GetEditText(HorzNameBox, Data->HorzName, sizeof Data->HorzName);
    GetEditText(HorzPersonalityBox, Data->HorzPersonalityName, sizeof Data->HorzPersonalityName);
    Data->HorzComputer = Checked(HorzComputerBox);
    GetEditText(VertNameBox, Data->VertName, sizeof Data->VertName);
    GetEditText(VertPersonalityBox, Data->VertPersonalityName, sizeof Data->VertPersonalityName);
    Data->VertComputer = Checked(VertComputerBox);
    if (WidthBar) {
        Data->WidthRange.low = static_cast<int16_t>(WidthBar->minimum());
        Data->WidthRange.high = static_cast<int16_t>(WidthBar->maximum());
        Data->WidthRange.position = static_cast<int16_t>(WidthBar->value());
    }
}

// Only the first two characters are read. The bar clamps the number, so a width typed above the
// range moves the bar to its high end while the box keeps the typed text, which CanClose then
// rejects.
void TNewGameDlg::RTNewGame105() {
    // The bar keeps itself inside its range; setting the position it has changes nothing.
    if (WidthBox && WidthBar)
        WidthBar->setValue(DecimalText(WidthBox->text().left(2)));
}

// Selecting the first three characters covers the whole two-character text, and insert replaces
// that selection with the bar's value. The resulting textChanged calls RTNewGame105, which sets
// the bar to the value it already has.
void TNewGameDlg::RTNewGame117() {
    if (!WidthBox || !WidthBar)
        return;
    WidthBox->setSelection(0, 3);
    WidthBox->insert(QString::number(WidthBar->value()));
}

void TNewGameDlg::RTNewGame106() {
    if (HorzComputerBox)
        HorzComputerBox->setChecked(!HorzComputerBox->isChecked());
}

void TNewGameDlg::RTNewGame115() {
    if (VertComputerBox)
        VertComputerBox->setChecked(!VertComputerBox->isChecked());
}

// Loads a file into the Horizontal working copy; the name and path are stored in the Horizontal
// fields of the record.
void TNewGameDlg::RTNewGame107() {
    if (!Data)
        return;
    LoadPersonality("TNewGameDlg::RTNewGame107", Data->HorzWorkCopy, Data->HorzPersonalityName,
                    sizeof Data->HorzPersonalityName, Data->HorzWorkFile,
                    sizeof Data->HorzWorkFile);
}

void TNewGameDlg::RTNewGame108() {
    if (!Data)
        return;
    LoadPersonality("TNewGameDlg::RTNewGame108", Data->VertWorkCopy, Data->VertPersonalityName,
                    sizeof Data->VertPersonalityName, Data->VertWorkFile,
                    sizeof Data->VertWorkFile);
}

// The order is: controls into the record, the file dialog, then the record back into the controls.
// A cancelled dialog or a rejected file therefore just shows again what was typed, and a loaded
// file shows its personality's name.
void TNewGameDlg::LoadPersonality(const char *where, Personality *workCopy, char *personalityName,
                                  std::size_t nameSize, char *workFile, std::size_t fileSize) {
    // The controls' text first, so that nothing typed is lost (only clicks reach here).
    TransferFromControls();
    // The dialog opens with a pattern that lists the personality files.
    QString path = "*.per";
    // The chosen file replaces the working copy only when it holds a personality.
    if (CurrentPlatform().FileDialog(this, FileDialogKind::Open, path, PERSONALITY_FILE_FILTER,
                                     FILE_NAME_FIELD)) {
        std::ifstream file;
        const std::string name = path.toLocal8Bit().toStdString();
        // With no working copy nothing is read and no message is shown.
        if (!OpenUserFile(name, file)) {
            ReportMessage(where, "Invalid File Name Entered", M_WARNING);
        } else if (workCopy) {
            // A file without a single factor is no personality: the working copy stays.
            Personality read = *workCopy;
            int factorsRead = 0;
            ReadPersonality(file, read, factorsRead);
            if (factorsRead == 0) {
                ReportMessage(where, NOT_A_PERSONALITY_FILE, M_WARNING);
            } else {
                *workCopy = read;
                CopyToField(personalityName, nameSize, workCopy->Name);
                // The full path chosen is kept in the work-file field, next to the personality's
                // own name.
                CopyToField(workFile, fileSize, name.c_str());
            }
            file.close();
        }
    }
    TransferToControls();
}

void TNewGameDlg::RTNewGame109() {
    Ok();
}

void TNewGameDlg::RTNewGame110() {
    Cancel();
}

// Checks run in order: width too small, width too large, then the Horizontal name and the Vertical
// name; the first failure keeps the dialog open. For example, a width of 99 above MAX_WIDTH gives
// "99 is larger than the limit of" followed by MAX_WIDTH.
bool TNewGameDlg::CanClose() {
    if (!Data)
        return true;
    TransferFromControls();
    const int32_t width = DecimalText(QString::fromLatin1(Data->WidthText));
    char text[100];
    if (width < MIN_WIDTH) {
        std::snprintf(text, sizeof text, "%d is too small to play with!", width);
        CurrentPlatform().MessageBox(this, "Invalid Board Width", text, Buttons::Ok);
        return false;
    }
    if (width > MAX_WIDTH) {
        std::snprintf(text, sizeof text, "%d is larger than the limit of %d", width, MAX_WIDTH);
        CurrentPlatform().MessageBox(this, "Invalid Board Width", text, Buttons::Ok);
        return false;
    }
    if (Data->HorzName[0] == '\0') {
        CurrentPlatform().MessageBox(this, "Bad Player Name",
                                     "You should really enter a Horizontal Player Name",
                                     Buttons::Ok);
        // An empty name is put back to its default and shown in the box, so a second OK passes
        // that check.
        CopyToField(Data->HorzName, sizeof Data->HorzName, "Horizontal Player");
        TransferToControls();
        return false;
    }
    if (Data->VertName[0] == '\0') {
        CurrentPlatform().MessageBox(this, "Bad Player Name",
                                     "You should really enter a Vertical Player Name", Buttons::Ok);
        CopyToField(Data->VertName, sizeof Data->VertName, "Vertical Player");
        TransferToControls();
        return false;
    }
    return true;
}

// CanClose has already copied the controls into the record; the copy is made once more just before
// the dialog closes with Ok.
void TNewGameDlg::Ok() {
    if (!CanClose())
        return;
    TransferFromControls();
    done(Answer::Ok);
}
