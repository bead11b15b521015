// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's Qt pieces: dialogs built from templates in dialog units, the real message
// box and input dialog, window timers, posted clicks and WM_COLORSCLOSED, the window
// placement kept in the display settings.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "gui_test_support.h"
#include "platform/dialog_template_data.h"
#include "platform/dialog_window.h"
#include "platform/window_events.h"

namespace {

// Runs action on the modal widget that comes up next.
void OnNextModal(std::function<void(QWidget *)> action) {
    // The zero-delay single shot only fires once an event loop is running, and the caller's next
    // step is the exec() of a modal, so the action runs inside that modal's loop; calling it at
    // once would find no modal.
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        // If no modal is up when the timer fires, the action is dropped and the caller's exec()
        // then waits for input, so each use must open its modal right after scheduling.
        if (!modal)
            return;
        action(modal);
    });
}

TEST(DialogTemplate, DamagedTextIsRefusedAndMissingFieldsKeepDefaults) {
    DialogTemplate dialog;
    dialog.caption = "kept";
    // Empty text, a top-level array, truncated JSON and bytes that are not JSON are all refused;
    // the caption check after the loop shows that a refused parse leaves the target untouched.
    for (const char *text : {"", "[1, 2]", "{\"name\": ", "\x01\x02\xff"})
        EXPECT_FALSE(ParseDialogTemplate(QByteArray(text), dialog)) << text;
    EXPECT_EQ(dialog.caption, "kept");

    // A partial template fills only what it names: h stays 0, a control without an id gets -1, the
    // kind is lower-cased ("LTEXT" becomes "ltext"), and a non-object entry such as 5 still yields
    // a control, with an empty kind.
    ASSERT_TRUE(ParseDialogTemplate(
        R"({"name": "X", "w": 10, "controls": [{"kind": "LTEXT", "text": "a"}, 5]})", dialog));
    EXPECT_EQ(dialog.name, "X");
    EXPECT_EQ(dialog.w, 10);
    EXPECT_EQ(dialog.h, 0);
    ASSERT_EQ(dialog.controls.size(), 2u);
    EXPECT_EQ(dialog.controls[0].kind, "ltext");
    EXPECT_EQ(dialog.controls[0].id, -1);
    EXPECT_EQ(dialog.controls[1].kind, "");
}

TEST(TemplateDialog, AboutIsLaidOutInDialogUnitsThatScaleWithTheFont) {
    TDialog dialog(nullptr, "about");
    ASSERT_TRUE(dialog.Loaded());
    EXPECT_EQ(dialog.objectName(), "ABOUT");
    EXPECT_EQ(dialog.windowTitle(), "About Zarvik ");
    const QPoint units = dialog.BaseUnits();
    ASSERT_GT(units.x(), 0);
    // The vertical base unit is the font's line height, which is what ties the layout to the font.
    EXPECT_EQ(units.y(), QFontMetrics(dialog.font()).height());
    // Dialog units are a quarter of the horizontal base unit and an eighth of the vertical one;
    // with base units 8 and 16, the 203 by 84 template becomes 406 by 168 pixels.
    EXPECT_EQ(dialog.size(), QSize(203 * units.x() / 4, 84 * units.y() / 8));
    QWidget *ok = dialog.Control(101);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(90 * units.x() / 4, 63 * units.y() / 8, 29 * units.x() / 4,
                                    13 * units.y() / 8));
    // The OK control (id 101) must be the default button, which is the button Return presses.
    EXPECT_TRUE(dialog.Control<QPushButton>(101)->isDefault());
    int icons = 0;
    // Counts the labels that show a pixmap; the about template is expected to carry six icons.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        icons += !label->pixmap().isNull();
    EXPECT_EQ(icons, 6);

    // A parent with twice the point size passes its larger font to the child dialog, so both base
    // units and the dialog's size grow; "ABOUT" and "about" both find the template.
    QWidget bigParent;
    QFont big = bigParent.font();
    big.setPointSize(big.pointSize() * 2);
    bigParent.setFont(big);
    TDialog larger(&bigParent, "ABOUT");
    EXPECT_GT(larger.width(), dialog.width());
    EXPECT_GT(larger.height(), dialog.height());
}

TEST(TemplateDialog, MissingTemplateGivesAnEmptyDialog) {
    // An unknown name still constructs a dialog; it reports not loaded and answers null for any
    // control id.
    TDialog dialog(nullptr, "NoSuchDialog");
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_EQ(dialog.Control(1), nullptr);
}

TEST(TemplateDialog, EscapeCancelsAndEnterPressesTheDefaultButton) {
    TDialog escaped(nullptr, "InputDialog");
    // exec() returns an Answer: Escape gives Cancel and Return gives Ok, with no control clicked
    // by the test.
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(escaped.exec(), Answer::Cancel);

    TDialog entered(nullptr, "InputDialog");
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(entered.exec(), Answer::Ok);
}

TEST(QtPlatformPieces, InputDialogShowsCaptionPromptAndKeepsTheEntryWithinTheBuffer) {
    QtPlatform platform;
    QString seenPrompt;
    QString seenCaption;
    OnNextModal([&](QWidget *modal) {
        seenCaption = modal->windowTitle();
        auto *dialog = static_cast<TDialog *>(modal);
        seenPrompt = dialog->Control<QLabel>(INPUT_DIALOG_PROMPT)->text();
        auto *edit = dialog->Control<QLineEdit>(INPUT_DIALOG_ENTRY);
        // The entry is cleared first because it opens holding the initial text; of the 13 digits
        // typed, nine survive a buffer size of 10.
        edit->clear();
        QTest::keyClicks(edit, "1234567890123");
        QTest::mouseClick(dialog->Control(Answer::Ok), Qt::LeftButton);
    });
    // text is in and out: it seeds the entry, and it is replaced only when the dialog ends with
    // Ok; after Cancel it still holds "30".
    QString text = "30";
    EXPECT_TRUE(platform.InputDialog(nullptr, "Zarvik! Input Request", "Seconds:", text, 10));
    EXPECT_EQ(text, "123456789");
    EXPECT_EQ(seenCaption, "Zarvik! Input Request");
    EXPECT_EQ(seenPrompt, "Seconds:");

    OnNextModal([](QWidget *modal) {
        QTest::mouseClick(static_cast<TDialog *>(modal)->Control(Answer::Cancel), Qt::LeftButton);
    });
    text = "30";
    EXPECT_FALSE(platform.InputDialog(nullptr, "c", "p", text, 10));
    EXPECT_EQ(text, "30");
}

TEST(QtPlatformPieces, MessageBoxHasNoIconKeepsLinesAndAnswersOkOrCancel) {
    QtPlatform platform;
    QString seenText;
    bool noIcon = false;
    OnNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        noIcon = box->icon() == QMessageBox::NoIcon;
        // Clicking the box's own Cancel button checks that the standard button is mapped back to
        // Answer::Cancel.
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(platform.MessageBox(nullptr, "Game Paused", "one\ntwo", Buttons::OkCancel),
              Answer::Cancel);
    EXPECT_EQ(seenText, "one\ntwo");
    EXPECT_TRUE(noIcon);

    // Return presses the box's default button, which must answer Ok.
    OnNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(platform.MessageBox(nullptr, "c", "t", Buttons::OkCancel), Answer::Ok);
}

using WindowTest = GuiTest;

TEST_F(WindowTest, ColorsClosedForgetsTheDialogAndRepaintsInTheColoursInForce) {
    ASSERT_NE(Start(), nullptr);
    window->ColorsDialog = new QDialog(window);
    const uint32_t navy = Rgb(0, 0, 128);
    // The background is changed and the brushes rebuilt before the post, so the repaint must show
    // navy at pixel (1, 6), not the colour the window started with.
    board->settings.RGBBackground = navy;
    board->MakeBrushes(nullptr);
    platform.PostColorsClosed(window);
    // The posted message is handled later by the event loop, not inside PostColorsClosed, hence
    // the wait of up to 5 seconds for ColorsDialog to become null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ColorsDialog.isNull(); }, 5000));
    window->ClientArea()->repaint();
    const QRgb corner = window->ClientArea()->BackBuffer()->pixel(1, 6);
    EXPECT_EQ(Rgb(qRed(corner), qGreen(corner), qBlue(corner)), navy);
}

TEST_F(WindowTest, PlacementFollowsMovesAndResizesIntoTheDisplaySettings) {
    ASSERT_NE(Start(), nullptr);
    window->move(100, 120);
    window->resize(420, 380);
    // The short wait lets the move and resize events be delivered so the window can copy its
    // placement into the settings.
    QTest::qWait(20);
    window->ClientArea()->repaint();
    EXPECT_EQ(board->settings.ScreenX, 100);
    EXPECT_EQ(board->settings.ScreenY, 120);
    EXPECT_EQ(board->settings.WindowWidth, 420);
    EXPECT_EQ(board->settings.WindowHeight, 380);
    // The board is laid out in the new client area.
    EXPECT_EQ(window->ClientArea()->BackBuffer()->width(), 420);
}

TEST_F(WindowTest, WindowOpensAtThePlacementOfTheSettings) {
    std::string settings = SettingsWithGreenWinningPath();
    // "ScreenX 30" is 10 characters and "WindowWidth 300" is 15, so each replace swaps exactly
    // that field; the expected y of 30 and the height of 320 come from the fixture unchanged.
    settings.replace(settings.find("ScreenX 30"), 10, "ScreenX 50");
    settings.replace(settings.find("WindowWidth 300"), 15, "WindowWidth 360");
    WriteWholeFile("zarvik.ini", settings);
    ASSERT_NE(Start(), nullptr);
    // frameGeometry is compared because the stored position is the outer frame's top-left corner,
    // not the client area's.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(50, 30));
    EXPECT_EQ(window->width(), 360);
    EXPECT_EQ(window->height(), 320);
}

TEST_F(WindowTest, MoveTimerPostsAClickThatMakesTheComputerMove) {
    ASSERT_NE(Start(), nullptr);
    // With Vertical to move, NextMoveAutoPlay must set exactly one move timer; its expiry posts
    // one click, and that click makes the computer move.
    board->SetTurn(O_VERT);
    window->NextMoveAutoPlay();
    EXPECT_EQ(platform.timersSet, std::vector<int>{TMainWindow::MOVE_TIMER});
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(platform.postedClicks, 1);
    EXPECT_NE(board->lastVertMove, nullptr);
    // The timer was killed: no second move comes.
    QTest::qWait(30);
    EXPECT_EQ(platform.postedClicks, 1);
}

} // namespace
