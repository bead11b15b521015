// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/mod_person_dialog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include "engine/report.h"
#include "engine/wrap_arith.h"
#include "platform/dialog_text.h"
#include "platform/platform.h"
#include "platform/save_file_choice.h"
#include "platform/user_files.h"

namespace {

// Room for one list line with its terminator: snprintf cuts longer text at 79 characters, value
// included.
constexpr int LINE_CHARS = 80;
// The name edit takes up to 79 characters.
constexpr int NAME_EDIT_CHARS = 79;
// The length limit of the value box that Edit raises.
constexpr int VALUE_ENTRY_CHARS = 10;

// Key, tab, ": " and value: key "Abc" with value -12 gives "Abc\t: -12". RebuildLine recovers the
// key from the text before the tab or colon, so a key must hold neither.
QString FormatLine(const char *key, int32_t value) {
    char line[LINE_CHARS];
    std::snprintf(line, sizeof line, "%s\t: %ld", key, static_cast<long>(value));
    return QString::fromLatin1(line);
}

// Draws a list line's text after its tab at one column, so that the values line up.
class TabbedLineDelegate : public QStyledItemDelegate {
  public:
    // tabStop is in pixels, counted from the left edge of the item's text area.
    TabbedLineDelegate(QObject *parent, int tabStop)
        : QStyledItemDelegate(parent), tabStop_(tabStop) {}

    // The style paints background, selection and focus with the text emptied; the text is then
    // drawn by hand in two parts, so the tab becomes a fixed column instead of being drawn by the
    // style.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget *widget = item.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Without a tab, indexOf gives -1 and left(-1) yields the whole line, drawn once at the
        // left edge.
        const int tab = text.indexOf('\t');
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        painter->drawText(area, flags, text.left(tab));
        if (tab >= 0)
            painter->drawText(area.adjusted(tabStop_, 0, 0, 0), flags, text.mid(tab + 1));
        painter->restore();
    }

  private:
    int tabStop_;
};

void NoSelectionWarning(QWidget *owner) {
    CurrentPlatform().MessageBox(
        owner, "Warning:", "Please Select one factor from the list box before pressing this button",
        Buttons::Ok);
}

} // namespace

// The numbers are the template's control ids; a missing list or name edit leaves its pointer null,
// and every later use checks for that.
TModPersonDlg::TModPersonDlg(QWidget *parent, const char *resourceName)
    : TDialog(parent, resourceName) {
    listBox = Control<QListWidget>(101);
    nameEdit = Control<QLineEdit>(107);
    if (listBox) {
        listBox->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(listBox, &QListWidget::itemDoubleClicked, this, [this] { Edit(); });
        // The list's tab stops lie every 32 dialog units; the values go to the first one
        // past the longest key.
        const int step = std::max(1, MapDialogRect(0, 0, 32, 0).width());
        int widest = 0;
        for (const PersonalityFactor &factor : PersonalityFactors)
            widest = std::max(widest, listBox->fontMetrics().horizontalAdvance(factor.key));
        listBox->setItemDelegate(new TabbedLineDelegate(listBox, (widest / step + 1) * step));
    }
    if (nameEdit)
        nameEdit->setMaxLength(NAME_EDIT_CHARS);
    BindClick(102, [this] { Increase(); });
    BindClick(103, [this] { Decrease(); });
    BindClick(104, [this] { Edit(); });
    BindClick(106, [this] { Done(); });
    BindClick(108, [this] { OpenFile(); });
    BindClick(109, [this] { SaveAs(); });
    BindClick(121, [this] { Help(); });
}

// firstSetup is 1 only until the first SetupWindow, so the list is filled on the first show alone;
// later refills come from OpenFile.
void TModPersonDlg::showEvent(QShowEvent *event) {
    if (firstSetup == 1)
        SetupWindow();
    TDialog::showEvent(event);
}

// Reads into a copy, so a file that cannot be opened or holds no factor leaves personality,
// modified and fileName as they were.
int TModPersonDlg::ReadFile(const char *name) {
    std::ifstream file;
    if (!OpenUserFile(name, file)) {
        const std::string text = std::string("Personality File Does Not Exist: \n ") + name;
        ReportMessage("TModPersonDlg::ReadFile", text.c_str(), M_WARNING);
        return 0;
    }
    // A file without a single factor is no personality: the one shown stays.
    Personality read = personality;
    int factorsRead = 0;
    ReadPersonality(file, read, factorsRead);
    if (factorsRead == 0) {
        const std::string text = std::string(NOT_A_PERSONALITY_FILE) + ": \n " + name;
        ReportMessage("TModPersonDlg::ReadFile", text.c_str(), M_WARNING);
        return 0;
    }
    personality = read;
    modified = 0;
    file.close();
    // The name is kept only after a good read; SaveAs offers it as the default.
    CopyToField(fileName, sizeof fileName, name);
    return 1;
}

// Clearing the slots as well as the lines means a line that fails to be added leaves a null slot,
// which SelectedSlot hands on and its callers then skip.
void TModPersonDlg::SetupWindow() {
    // The controls exist from the template on; later set-ups start from empty controls.
    if (firstSetup == 1) {
        firstSetup = 0;
    } else {
        if (listBox)
            listBox->clear();
        if (nameEdit)
            nameEdit->clear();
        for (int32_t *&slot : factorSlots)
            slot = nullptr;
    }
    if (nameEdit)
        nameEdit->setText(QString::fromLatin1(personality.Name).left(NAME_EDIT_CHARS));
    // One line per factor, in the file's order.
    for (int i = 0; i < PERSONALITY_FACTORS; ++i)
        AddLine(PersonalityFactors[i].key, i);
}

// The slot is stored at the line's position in the list, not at the factor index; the two agree
// only because SetupWindow starts from an empty list and adds the factors in order.
void TModPersonDlg::AddLine(const char *key, int factor) {
    const QString line = FormatLine(key, personality.*PersonalityFactors[factor].field);
    int position = -1;
    if (listBox) {
        listBox->addItem(line);
        position = listBox->count() - 1;
    }
    if (position < 0 || position > PERSONALITY_FACTORS - 1) {
        ReportMessage("TModPersonDlg::AddLine",
                      "Cannot Add Item to ListBox -- Edit Function may be incomplete", M_WARNING);
        return;
    }
    factorSlots[position] = &(personality.*PersonalityFactors[factor].field);
}

// Null in three cases: no selection (warned), a row past the slots, or a slot never filled (both
// silent).
int32_t *TModPersonDlg::SelectedSlot(int &row) {
    row = -1;
    if (listBox && !listBox->selectedItems().isEmpty())
        row = listBox->row(listBox->selectedItems().first());
    if (row < 0) {
        NoSelectionWarning(this);
        return nullptr;
    }
    return row < PERSONALITY_FACTORS ? factorSlots[row] : nullptr;
}

// The line is replaced, not edited, and then selected again, so repeated steps keep acting on the
// same line.
void TModPersonDlg::RebuildLine(int row, int32_t value) {
    // The key is the line's text up to its first tab or colon.
    QString key = listBox->item(row)->text();
    const int cut = key.indexOf(QRegularExpression("[\t:]"));
    if (cut >= 0)
        key.truncate(cut);
    delete listBox->takeItem(row);
    listBox->insertItem(row, FormatLine(key.toLatin1().constData(), value));
    listBox->setCurrentRow(row);
}

// Shared by Increase and Decrease; the slot points into personality, so the dialog's copy changes
// at once. With the wrap, 2147483647 plus 1 gives -2147483648.
void TModPersonDlg::StepValue(int32_t step) {
    int row;
    int32_t *slot = SelectedSlot(row);
    if (!slot)
        return;
    // The value wraps at the ends of its 32 bits, as weights do.
    *slot = wrapAdd(*slot, step);
    RebuildLine(row, *slot);
    modified = 1;
}

void TModPersonDlg::Increase() {
    StepValue(1);
}

void TModPersonDlg::Decrease() {
    StepValue(-1);
}

// The box starts with the current value; cancelling it leaves the value and modified untouched.
void TModPersonDlg::Edit() {
    int row;
    int32_t *slot = SelectedSlot(row);
    if (!slot)
        return;
    QString text = QString::number(*slot);
    if (!CurrentPlatform().InputDialog(this, "Enter the new Value for Selected Item",
                                       "Value:", text, VALUE_ENTRY_CHARS))
        return;
    *slot = DecimalText(text);
    RebuildLine(row, *slot);
    modified = 1;
}

// The dialog starts from the pattern "*.per", with a name limit of fileName's size. SetupWindow
// runs even after a failed read, so the list is just rebuilt from the unchanged personality.
void TModPersonDlg::OpenFile() {
    QString path = "*.per";
    if (!CurrentPlatform().FileDialog(this, FileDialogKind::Open, path, PERSONALITY_FILE_FILTER,
                                      sizeof fileName))
        return;
    ReadFile(path.toLocal8Bit().constData());
    SetupWindow();
}

// The name is cut to 79 characters and converted to Latin-1 before it is stored.
void TModPersonDlg::TakeNameFromEdit() {
    if (nameEdit)
        personality.SetName(nameEdit->text().left(NAME_EDIT_CHARS).toLatin1().constData());
}

// The limit passed is 79 characters, leaving room for fileName's terminator. The name is taken
// from the edit only once a file has been chosen. The lambda writes a copy, so it does not read
// the personality member while the file is being written.
void TModPersonDlg::SaveAs() {
    // The chosen name comes back with the extension of its own name set to ".per".
    QString path = FileNameFromField(fileName);
    if (!ChooseSaveFile(this, path, PERSONALITY_FILE_FILTER, "per", sizeof fileName - 1))
        return;
    TakeNameFromEdit();
    FileNameToField(fileName, sizeof fileName, path);
    // Written beside the target and renamed over it; a failure keeps the dialog open.
    const Personality saved = personality;
    if (!ReplaceUserFile(fileName, [&saved](std::ostream &out) { WritePersonality(out, saved); })) {
        ReportMessage("TModPersonDlg::SaveAs", "Bad Personality File Name", M_WARNING);
        return;
    }
    modified = 0;
}

// Done depends on SaveAs clearing modified only after a successful write; an unmodified dialog
// closes without saving.
void TModPersonDlg::Done() {
    // A change that was not saved (the save cancelled or failed) keeps the dialog open with
    // the change in it.
    if (modified == 1) {
        SaveAs();
        if (modified == 1)
            return;
    }
    TakeNameFromEdit();
    Ok();
}

void TModPersonDlg::Help() {
    CurrentPlatform().ShowHelp(this, HELP_FACTORS);
}
