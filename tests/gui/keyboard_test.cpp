// SPDX-License-Identifier: GPL-3.0-or-later
// Playing without a mouse: the board cursor's walk over majors and minors, Enter and Space
// claiming as a click does (only while the frame shows), the cursor drawn last in a colour of
// its own, a whole game from the keyboard, keys dropped while the computer thinks, the hint
// reached from the keyboard, and the menu shortcuts.
#include <atomic>
#include <chrono>
#include <thread>

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include "gui_test_support.h"
#include "platform/menu_resource.h"
#include "platform/search_runner.h"
#include "view/board_cursor.h"

namespace {

class KeyboardTest : public GuiTest {
  protected:
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->ClientArea(), static_cast<Qt::Key>(key), modifiers);
        window->ClientArea()->repaint();
    }

    Node *AtCursor() { return CursorNode(*window->GameBoard, window->Cursor()); }

    // From the top-left major node to the node, with the arrow keys only.
    void WalkTo(const Node *node) {
        Key(Qt::Key_Home, Qt::ControlModifier);
        const int row = node->type == T_MAJOR ? 2 * node->y : 2 * node->y + 1;
        for (int i = 0; i < row; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Home);
        for (int i = 0; i < node->x; ++i)
            Key(Qt::Key_Right);
    }

    uint32_t PixelAtPoint(QPoint p) const {
        const QRgb pixel = window->ClientArea()->BackBuffer()->pixel(p);
        return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    // A pixel on the cursor's frame: its left edge, level with the node's centre.
    uint32_t CursorFramePixel() {
        const QPoint centre = CursorPoint(*window->GameBoard, window->Cursor());
        return PixelAtPoint(centre - QPoint(window->GameBoard->cellW / 4 - 1, 0));
    }

    bool BufferHolds(uint32_t colour) const {
        const QImage *image = window->ClientArea()->BackBuffer();
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const QRgb p = image->pixel(x, y);
                if (Rgb(qRed(p), qGreen(p), qBlue(p)) == colour)
                    return true;
            }
        return false;
    }
};

TEST_F(KeyboardTest, ArrowsWalkRowsOfMajorsAndMinorsKeepingTheirColumn) {
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(window->focusWidget(), window->ClientArea());
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int16_t type, x, y; // where the cursor is afterwards
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Step steps[] = {
        {Qt::Key_Right, none, T_MAJOR, 2, 2}, // the first key only shows the cursor
        {Qt::Key_Right, none, T_MAJOR, 3, 2},
        {Qt::Key_Down, none, T_MINOR, 3, 2},
        {Qt::Key_Down, none, T_MAJOR, 3, 3},
        {Qt::Key_Left, none, T_MAJOR, 2, 3},
        {Qt::Key_Up, none, T_MINOR, 2, 2},
        {Qt::Key_Home, none, T_MINOR, 0, 2},
        {Qt::Key_End, none, T_MINOR, 4, 2},
        {Qt::Key_Home, Qt::ControlModifier, T_MAJOR, 0, 0},
        {Qt::Key_Up, none, T_MAJOR, 0, 0}, // the edges hold it
        {Qt::Key_Left, none, T_MAJOR, 0, 0},
        {Qt::Key_End, Qt::ControlModifier, T_MAJOR, 5, 5},
        {Qt::Key_Down, none, T_MAJOR, 5, 5},
        {Qt::Key_PageUp, none, T_MAJOR, 5, 0},
        {Qt::Key_Down, none, T_MINOR, 4, 0},
        {Qt::Key_Down, none, T_MAJOR, 5, 1}, // back in its column
        {Qt::Key_PageDown, none, T_MAJOR, 5, 5},
    };
    for (const Step &step : steps) {
        Key(step.key, step.modifiers);
        const Node *node = AtCursor();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type, step.type) << step.key;
        EXPECT_EQ(node->x, step.x) << step.key;
        EXPECT_EQ(node->y, step.y) << step.key;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(KeyboardTest, EnterAndSpaceClaimExactlyAsAClickThere) {
    ASSERT_NE(Start(), nullptr);
    // The default game: the computer answers a move made from the keyboard.
    Key(Qt::Key_Down); // shows the cursor on major (2, 2)
    Key(Qt::Key_Down); // minor (2, 2)
    const Node *claimed = AtCursor();
    EXPECT_EQ(window->GameBoard->moveCount, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(claimed->owner, O_HORZ);
    ASSERT_TRUE(WaitForPerson());
    EXPECT_EQ(window->GameBoard->moveCount, 2);
    EXPECT_EQ(Caption(), "Zarvik! -- Horizontal Player's Turn");
    EXPECT_TRUE(window->HasUnsavedMoves());
    // Space on an owned node: the same warning as a click, and no move.
    window->ClientArea()->repaint();
    Key(Qt::Key_Space);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "Position Already Occupied");
    Click(claimed);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].where, reports[0].where);
    EXPECT_EQ(reports[1].text, reports[0].text);
    EXPECT_EQ(window->GameBoard->moveCount, 2);
}

TEST_F(KeyboardTest, CursorIsDrawnLastInAColourOfItsOwnOnlyAfterAKey) {
    WriteWholeFile("zarvik.ini", SettingsWithGreenWinningPath());
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    const uint32_t cursorColour = CursorColour(window->GameBoard->settings);
    EXPECT_EQ(cursorColour, Rgb(255, 255, 255));
    window->ClientArea()->repaint();
    EXPECT_FALSE(BufferHolds(cursorColour));
    Key(Qt::Key_Return); // shows the cursor, claims nothing
    EXPECT_EQ(window->GameBoard->moveCount, 0);
    EXPECT_EQ(CursorFramePixel(), cursorColour);
    // The node under it is still drawn as the board draws it: the frame leaves it alone.
    const Node *node = AtCursor();
    Key(Qt::Key_Return);
    EXPECT_EQ(PixelAt(node), YELLOW); // the highlighted move
    EXPECT_EQ(CursorFramePixel(), cursorColour);
    // A move elsewhere (a direct draw) keeps the frame on top; moving the cursor on leaves
    // no trace of it behind.
    const QPoint before = CursorPoint(*window->GameBoard, window->Cursor());
    window->PlayNode(Major(0, 0));
    EXPECT_EQ(CursorFramePixel(), cursorColour);
    // Using the mouse on the board hides the frame; the next key shows it where it was.
    Click(Major(5, 5));
    window->ClientArea()->repaint();
    EXPECT_NE(CursorFramePixel(), cursorColour);
    Key(Qt::Key_Right);
    EXPECT_EQ(CursorPoint(*window->GameBoard, window->Cursor()), before);
    EXPECT_EQ(CursorFramePixel(), cursorColour);
    Key(Qt::Key_Right);
    EXPECT_NE(PixelAtPoint(before - QPoint(window->GameBoard->cellW / 4 - 1, 0)), cursorColour);
    EXPECT_EQ(CursorFramePixel(), cursorColour);
}

TEST_F(KeyboardTest, CursorColourDiffersFromEveryColourOfTheSettings) {
    DisplaySettings settings;
    EXPECT_EQ(CursorColour(settings), 0xffffffu);
    settings.RGBBackground = 0xffffff;
    settings.RGBAutoPath = 0xffff00;
    settings.RGBWinningPath = 0x1ff00ff; // the top byte is not part of the colour
    const uint32_t colour = CursorColour(settings);
    for (uint32_t used :
         {settings.RGBHorzPath, settings.RGBVertPath, settings.RGBHorzPos, settings.RGBVertPos,
          settings.RGBAutoPath, settings.RGBBackground, settings.RGBWinningPath})
        EXPECT_NE(colour, used & 0xffffff);
}

TEST_F(KeyboardTest, WholeGameFromTheKeyboardAlone) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Key(Qt::Key_Right); // shows the cursor
    for (int x = 0; x < 6; ++x) {
        WalkTo(Major(x, 0));
        Key(Qt::Key_Return);
        if (x < 5) {
            WalkTo(Major(x, 5));
            Key(Qt::Key_Space);
        }
    }
    EXPECT_EQ(window->GameBoard->gameOver, 1);
    EXPECT_EQ(Caption(), "Horizontal Player Won!");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().text, "Horizontal Player Won!");
}

TEST_F(KeyboardTest, KeysWhileTheComputerThinksAreDropped) {
    ASSERT_NE(Start(), nullptr);
    Key(Qt::Key_Right); // shows the cursor on major (2, 2)
    std::atomic<bool> keySent{false};
    bool movedDuringSearch = false;
    QTimer::singleShot(0, window, [&] {
        QTest::keyClick(window->ClientArea(), Qt::Key_Right);
        QTest::keyClick(window->ClientArea(), Qt::Key_Return);
        movedDuringSearch = AtCursor() != Major(2, 2);
        keySent = true;
    });
    RunSearch(window->ClientArea(), [&]() -> Node * {
        while (!keySent)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return nullptr;
    });
    EXPECT_FALSE(movedDuringSearch);
    QTest::qWait(100);
    EXPECT_EQ(AtCursor(), Major(2, 2));
    EXPECT_EQ(window->GameBoard->moveCount, 0);
}

// A box closed with Enter hides the frame: the next Enter shows it rather than claiming the
// node under it, and a held key's repeats claim nothing.
TEST_F(KeyboardTest, EnterAfterABoxClosesOrRepeatedDoesNotClaim) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Key(Qt::Key_Right); // shows the cursor on major (2, 2)
    Key(Qt::Key_Return);
    ASSERT_EQ(window->GameBoard->moveCount, 1);
    Node *free = Major(3, 2);
    Key(Qt::Key_Right);
    ASSERT_EQ(AtCursor(), free);
    Click(Major(2, 2)); // occupied: the warning box, closed
    ASSERT_EQ(ReportTexts(), std::vector<std::string>{"Position Already Occupied"});
    EXPECT_FALSE(window->Cursor().shown);
    Key(Qt::Key_Return);
    EXPECT_EQ(free->owner, O_NONE);
    EXPECT_TRUE(window->Cursor().shown);
    EXPECT_EQ(CursorFramePixel(), CursorColour(window->GameBoard->settings));
    // A repeat of a held Enter claims nothing; a fresh press does.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(window->ClientArea(), &repeat);
    EXPECT_EQ(free->owner, O_NONE);
    QTest::keyPress(window->ClientArea(), Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(free->owner, O_VERT);
    EXPECT_EQ(window->GameBoard->moveCount, 2);
}

// The hint mark stays while the cursor walks, and Ctrl+H puts the cursor on it, so that
// Enter takes it.
TEST_F(KeyboardTest, HintStaysThroughCursorStepsAndTheCursorGoesToIt) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    Click(Major(0, 0));
    Click(Major(5, 5));
    QTest::keySequence(window, QKeySequence("Ctrl+H"));
    Node *hint = window->HintNode();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(AtCursor(), hint);
    EXPECT_TRUE(window->Cursor().shown);
    EXPECT_EQ(PixelAt(hint), YELLOW);
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home}) {
        Key(key);
        EXPECT_EQ(PixelAt(hint), YELLOW) << key;
        EXPECT_EQ(Caption(), "Zarvik! Highlighted Move is the HINT you requested");
    }
    EXPECT_NE(AtCursor(), hint);
    // Asked again (the random part of the weights may choose another node), then taken.
    QTest::keySequence(window, QKeySequence("Ctrl+H"));
    hint = window->HintNode();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(AtCursor(), hint);
    Key(Qt::Key_Return);
    EXPECT_EQ(hint->owner, O_HORZ);
    EXPECT_EQ(window->HintNode(), nullptr);
}

TEST_F(KeyboardTest, ShortcutsRunTheirMenuCommands) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    struct Case {
        QKeySequence key;
        std::function<bool()> ran;
    };
    const Case cases[] = {
        {QKeySequence("Ctrl+N"), [this] { return platform.dialogs.size() == 1; }},
        {QKeySequence("Ctrl+O"),
         [this] {
             return platform.fileDialogs.size() == 1 &&
                    platform.fileDialogs[0].kind == FileDialogKind::Open;
         }},
        {QKeySequence("Ctrl+S"),
         [this] {
             return platform.fileDialogs.size() == 1 &&
                    platform.fileDialogs[0].kind == FileDialogKind::SaveAs;
         }},
        {QKeySequence("Ctrl+Shift+S"),
         [this] {
             return platform.fileDialogs.size() == 1 &&
                    platform.fileDialogs[0].kind == FileDialogKind::SaveAs;
         }},
        {QKeySequence("Ctrl+H"),
         [this] { return Caption() == "Zarvik! Highlighted Move is the HINT you requested"; }},
        {QKeySequence("Ctrl+Q"), [this] { return !window->isVisible(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        platform.dialogs.clear();
        platform.fileDialogs.clear();
        window->ShowCaption(nullptr, 0);
        std::strcpy(window->GameFile, "default.gam"); // a cancelled Open leaves a pattern
        EXPECT_FALSE(c.ran());
        QTest::keySequence(window, c.key);
        EXPECT_TRUE(c.ran());
    }
}

// The help tells of keyboard play and every shortcut, and shows the board as it is drawn.
TEST_F(KeyboardTest, HelpDescribesKeyboardPlayShortcutsAndTheBoardWithAPicture) {
    auto page = [](const char *name) {
        QFile file(QString(":/help/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(file.readAll());
    };
    EXPECT_GE(page("index.html").indexOf("href=\"keyboard.html\""), 0);
    const QString keyboard = page("keyboard.html");
    for (const Accelerator &shortcut : LoadMenuShortcuts("ZARVIK"))
        EXPECT_GE(keyboard.indexOf(shortcut.key.toString(QKeySequence::NativeText)), 0)
            << shortcut.key.toString().toStdString();
    for (const char *key : {"F1", "F2", "F3", "Enter", "Space", "Home", "End", "Page Up"})
        EXPECT_GE(keyboard.indexOf(key), 0) << key;
    const QString rules = page("rules.html");
    EXPECT_GE(rules.indexOf("<img src=\"board.png\""), 0);
    const QImage picture(":/help/board.png");
    ASSERT_FALSE(picture.isNull());
    // Taken from the program: the default colours of the marks and the background.
    bool red = false, blue = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            red = red || picture.pixel(x, y) == qRgb(255, 0, 0);
            blue = blue || picture.pixel(x, y) == qRgb(0, 0, 255);
        }
    EXPECT_TRUE(red && blue);
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() - 1), qRgb(0, 0, 0));
    // The board is spots between marks, not dots.
    for (const char *name : {"index.html", "rules.html", "playing.html", "menus.html"})
        EXPECT_LT(page(name).indexOf(" dot"), 0) << name;
}

} // namespace
