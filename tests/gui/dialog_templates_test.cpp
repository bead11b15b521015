// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the New Game, Modify Personality and Display Options dialogs: every control
// made with its kind, text and place in dialog units through the dialog's font, in tab order.
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "app/new_game_dialog.h"
#include "gui_test_support.h"
#include "player/mod_person_dialog.h"
#include "view/colors_dialog.h"

namespace {

// Fixture for the template tests: it builds each dialog by name, checks a live Qt widget against a
// template kind word, and reads the text a widget shows.
class DialogTemplatesTest : public GuiTest {
  protected:
    // The dialog as the program makes it.
    std::unique_ptr<TDialog> Make(const QString &name) {
        // Any name other than NewGame or ModPerson falls through to the Display Options dialog,
        // which is also given the window's game board.
        if (name == "NewGame")
            return std::make_unique<TNewGameDlg>(window, "NewGame");
        if (name == "ModPerson")
            return std::make_unique<TModPersonDlg>(window, "ModPerson");
        return std::unique_ptr<TDialog>(new TColorsDlg(window, "Colors", window->GameBoard));
    }

    // Maps a template kind word to the Qt class the control must be. A kind it does not know
    // returns false, so a new kind word fails every check until it is added here.
    static bool KindMatches(const QString &kind, QWidget *widget) {
        if (kind == "edit")
            return qobject_cast<QLineEdit *>(widget);
        // pushbutton and defpushbutton share QPushButton, and the default flag must match exactly.
        // A default button listed as plain pushbutton fails, and so does the reverse.
        if (kind == "pushbutton" || kind == "defpushbutton")
            return qobject_cast<QPushButton *>(widget) &&
                   qobject_cast<QPushButton *>(widget)->isDefault() == (kind == "defpushbutton");
        if (kind == "checkbox")
            return qobject_cast<QCheckBox *>(widget);
        if (kind == "autoradiobutton")
            return qobject_cast<QRadioButton *>(widget);
        if (kind == "groupbox")
            return qobject_cast<QGroupBox *>(widget);
        // Both scroll bar kinds are a QScrollBar, so only the orientation tells hscrollbar from
        // vscrollbar.
        if (kind == "hscrollbar" || kind == "vscrollbar")
            return qobject_cast<QScrollBar *>(widget) &&
                   qobject_cast<QScrollBar *>(widget)->orientation() ==
                       (kind == "hscrollbar" ? Qt::Horizontal : Qt::Vertical);
        if (kind == "listbox")
            return qobject_cast<QListWidget *>(widget);
        // ltext needs the left alignment bit, so a centred or right-aligned label does not count
        // as ltext.
        if (kind == "ltext")
            return qobject_cast<QLabel *>(widget) &&
                   (qobject_cast<QLabel *>(widget)->alignment() & Qt::AlignLeft);
        return false;
    }

    // The dialog's label that shows text, or null.
    static QWidget *LabelWithText(const TDialog &dialog, const QString &text) {
        // Returns the first label whose text matches exactly, including any newline. If two labels
        // had the same text, both lookups would give the first one.
        for (QLabel *label : dialog.findChildren<QLabel *>())
            if (label->text() == text)
                return label;
        return nullptr;
    }

    // Buttons of every kind are tried first, then group titles, then labels. Edits, lists and
    // scroll bars give an empty string, which is why their templates carry "" as text.
    static QString TextOf(QWidget *widget) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text();
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            return group->title();
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        return QString();
    }
};

// For each dialog it checks the caption, the template rectangle, the entry count and the pixel
// size. It then checks every control that has an id for its kind, geometry and text.
TEST_F(DialogTemplatesTest, ControlsArePlacedInDialogUnitsThroughTheDialogFont) {
    ASSERT_NE(Start(), nullptr);
    struct Expected {
        const char *name;
        const char *caption;
        int w, h, x, y;
        int controls;
    };
    // The fields are in w, h, x, y order, while the QRect below is built as x, y, w, h. For
    // example, NewGame is at (11, 14) with size 179×173 and 23 entries.
    const Expected dialogs[] = {
        {"NewGame", "New Game Start", 179, 173, 11, 14, 23},
        {"ModPerson", "Modify Personality", 196, 180, 7, 19, 11},
        {"Colors", "Zarvik! Display Options", 197, 167, 11, 20, 21},
    };
    for (const Expected &e : dialogs) {
        SCOPED_TRACE(e.name);
        std::unique_ptr<TDialog> dialog = Make(e.name);
        ASSERT_TRUE(dialog->Loaded());
        const DialogTemplate &t = dialog->Template();
        EXPECT_EQ(t.caption, e.caption);
        EXPECT_EQ(dialog->windowTitle(), e.caption);
        EXPECT_EQ(QRect(t.x, t.y, t.w, t.h), QRect(e.x, e.y, e.w, e.h));
        // The count includes entries with a negative id. For ModPerson, the 11 entries include the
        // two ltext labels listed in the next test.
        EXPECT_EQ(static_cast<int>(t.controls.size()), e.controls);
        // Only the size is compared: the template's w and h are mapped from the origin, so the
        // template's x and y do not affect the dialog's own size.
        EXPECT_EQ(dialog->size(), dialog->MapDialogRect(0, 0, t.w, t.h).size());
        // Dialog units follow the font: a quarter of the average letter width across, an
        // eighth of the line height down.
        const QFontMetrics metrics(dialog->font());
        // A tolerance of 0 makes this an exact equality: the vertical base unit must equal the
        // font's line height.
        EXPECT_NEAR(dialog->BaseUnits().y(), metrics.height(), 0);
        for (const ControlTemplate &c : t.controls) {
            // Entries with a negative id are labels with no control id. They are found by text in
            // the next test.
            if (c.id < 0)
                continue;
            QWidget *widget = dialog->Control(c.id);
            ASSERT_NE(widget, nullptr) << c.id;
            // Here c.kind is a QString, so it needs toStdString for the failure message.
            EXPECT_TRUE(KindMatches(c.kind, widget)) << c.id << " " << c.kind.toStdString();
            EXPECT_EQ(widget->geometry(), dialog->MapDialogRect(c.x, c.y, c.w, c.h)) << c.id;
            // An empty template text is skipped, so edits, lists and scroll bars are only checked
            // for kind and geometry here.
            if (!c.text.isEmpty()) {
                EXPECT_EQ(TextOf(widget), c.text) << c.id;
            }
        }
    }
}

// The controls of the Modify Personality and Display Options dialogs against the documented
// templates: kind, text, position and size in dialog units. Labels have no id and are found by
// their text.
TEST_F(DialogTemplatesTest, ModifyPersonalityAndDisplayOptionsMatchTheirDocumentedTemplates) {
    // Unlike the first test, each expected entry lists x, y, w, h in that order. The -1 entries
    // are labels.
    ASSERT_NE(Start(), nullptr);
    struct Control {
        int id;
        const char *kind;
        const char *text;
        int x, y, w, h;
    };
    struct Expected {
        const char *name;
        std::vector<Control> controls;
    };
    // The texts must match character for character, including the embedded newline in the
    // ModPerson hint and the trailing space in "Edit ".
    const Expected dialogs[] = {
        {"ModPerson",
         {
             {106, "pushbutton", "Done", 150, 155, 40, 14},
             {-1, "ltext",
              "Select a personality factor in the list box,\nUse Increase, Decrease, and Edit "
              "buttons to change value.",
              7, 24, 153, 24},
             {101, "listbox", "", 6, 52, 136, 123},
             {102, "pushbutton", "Increase", 150, 53, 40, 14},
             {103, "pushbutton", "Decrease", 150, 70, 40, 14},
             {104, "pushbutton", "Edit ", 150, 87, 40, 14},
             {107, "edit", "", 37, 6, 153, 12},
             {-1, "ltext", "Name:", 8, 9, 25, 8},
             {108, "pushbutton", "Open File", 150, 121, 40, 14},
             {109, "pushbutton", "Save File", 150, 138, 40, 14},
             {121, "pushbutton", "HELP", 150, 104, 40, 14},
         }},
        {"Colors",
         {
             {114, "groupbox", "Location: ", 3, 17, 121, 128},
             {101, "autoradiobutton", "Horizontal Path", 10, 28, 64, 12},
             {102, "autoradiobutton", "Horizontal Board Position", 10, 44, 98, 12},
             {103, "autoradiobutton", "Vertical Path", 10, 60, 61, 12},
             {104, "autoradiobutton", "Vertical Board Position", 10, 76, 101, 12},
             {105, "autoradiobutton", "Winning Path", 10, 92, 65, 12},
             {106, "autoradiobutton", "AutoMove Path", 10, 108, 63, 12},
             {107, "autoradiobutton", "Background Color", 10, 124, 72, 12},
             {112, "defpushbutton", "OK", 6, 150, 45, 14},
             {113, "pushbutton", "Cancel", 57, 150, 35, 14},
             {-1, "ltext", "Red", 129, 22, 18, 8},
             {-1, "ltext", "Green", 149, 22, 20, 8},
             {-1, "ltext", "Blue", 174, 22, 17, 8},
             {-1, "ltext", "Size", 153, 112, 16, 8},
             {115, "vscrollbar", "", 128, 32, 17, 76},
             {116, "vscrollbar", "", 152, 32, 16, 76},
             {117, "vscrollbar", "", 174, 32, 16, 76},
             {118, "hscrollbar", "", 129, 122, 64, 9},
             {119, "checkbox", "Solid Colors Only", 127, 134, 67, 12},
             {120, "pushbutton", "Apply to Board", 132, 150, 62, 14},
             {121, "pushbutton", "Reset", 99, 150, 24, 14},
         }},
    };
    for (const Expected &e : dialogs) {
        SCOPED_TRACE(e.name);
        std::unique_ptr<TDialog> dialog = Make(e.name);
        ASSERT_TRUE(dialog->Loaded());
        // The entry counts must match as well, so a template entry missing from this list also
        // fails the test.
        EXPECT_EQ(dialog->Template().controls.size(), e.controls.size());
        for (const Control &c : e.controls) {
            // Controls with an id come from Control(). Labels are looked up by their text through
            // LabelWithText.
            QWidget *widget = c.id >= 0 ? dialog->Control(c.id) : LabelWithText(*dialog, c.text);
            ASSERT_NE(widget, nullptr) << c.id << " " << c.text;
            EXPECT_TRUE(KindMatches(c.kind, widget)) << c.id << " " << c.kind;
            EXPECT_EQ(TextOf(widget), QString(c.text)) << c.id;
            const QRect placed = dialog->MapDialogRect(c.x, c.y, c.w, c.h);
            // Controls with an id must sit exactly on their mapped rectangle. Labels only need the
            // same top-left corner and width, and at least the mapped height.
            if (c.id >= 0) {
                EXPECT_EQ(widget->geometry(), placed) << c.id;
            } else {
                // Static text may grow downwards to keep its last line whole.
                EXPECT_EQ(widget->pos(), placed.topLeft()) << c.text;
                EXPECT_EQ(widget->width(), placed.width()) << c.text;
                EXPECT_GE(widget->height(), placed.height()) << c.text;
            }
        }
    }
}

// The NewGame dialog is built directly rather than through Make. Its geometry is compared with
// these rectangles in dialog units, not with its template.
TEST_F(DialogTemplatesTest, NewGameControlsSitWhereTheLayoutPutsThem) {
    ASSERT_NE(Start(), nullptr);
    // There is no Loaded check here, so this test depends only on the controls this list asks for.
    TNewGameDlg dialog(window, "NewGame");
    struct Place {
        int id, x, y, w, h;
    };
    const Place places[] = {
        {105, 60, 10, 14, 13},  {103, 10, 25, 83, 12},  {104, 98, 25, 71, 12},
        {111, 72, 50, 97, 12},  {112, 72, 65, 97, 12},  {106, 11, 81, 64, 12},
        {107, 90, 81, 79, 13},  {113, 70, 103, 98, 12}, {114, 70, 117, 98, 13},
        {115, 11, 133, 60, 12}, {108, 89, 132, 80, 13}, {109, 32, 153, 41, 14},
        {110, 98, 153, 41, 14}, {116, 6, 18, 165, 23},  {117, 82, 13, 84, 9},
    };
    for (const Place &p : places)
        EXPECT_EQ(dialog.Control(p.id)->geometry(), dialog.MapDialogRect(p.x, p.y, p.w, p.h))
            << p.id;
    // Control 116 must exist and be hidden, and its rectangle above is checked all the same.
    EXPECT_TRUE(dialog.Control(116)->isHidden());
}

// Walks the Qt focus chain once around from the first expected stop and collects the ids of
// controls that Tab would land on.
TEST_F(DialogTemplatesTest, TabVisitsTheTabStopsInTemplateOrder) {
    ASSERT_NE(Start(), nullptr);
    struct Expected {
        const char *name;
        std::vector<int> order;
    };
    const Expected dialogs[] = {
        {"NewGame", {105, 103, 104, 111, 112, 106, 107, 113, 114, 115, 108, 109, 110}},
        {"ModPerson", {106, 101, 102, 103, 104, 107, 108, 109, 121}},
        {"Colors", {101, 112, 113, 119, 120, 121}},
    };
    for (const Expected &e : dialogs) {
        SCOPED_TRACE(e.name);
        std::unique_ptr<TDialog> dialog = Make(e.name);
        // The focus chain from the first stop, keeping the controls that take tab focus.
        QWidget *first = dialog->Control(e.order.front());
        ASSERT_NE(first, nullptr);
        std::vector<int> seen;
        QWidget *at = first;
        do {
            // Only enabled, visible widgets that take tab focus count. So hidden control 116 drops
            // out, and for Colors only radio button 101 of the seven is expected.
            if ((at->focusPolicy() & Qt::TabFocus) && !at->isHidden() && at->isEnabled())
                seen.push_back(at->objectName().mid(2).toInt());
            at = at->nextInFocusChain();
        } while (at != first && seen.size() < 40);
        EXPECT_EQ(seen, e.order);
    }
}

} // namespace
