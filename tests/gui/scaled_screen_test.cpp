// SPDX-License-Identifier: GPL-3.0-or-later
// The window on today's screens: the board keeps a playable size, and on a scaled screen
// (run again by ctest with QT_SCALE_FACTOR=2) it is drawn in the device's own pixels, which
// clicks are mapped to.
#include <QtMath>

#include "gui_test_support.h"

namespace {

using ScaledScreenTest = GuiTest;

TEST_F(ScaledScreenTest, BoardIsDrawnInDevicePixelsAndClicksFindTheirNodes) {
    ASSERT_NE(Start(), nullptr);
    PeopleOnly();
    TClientArea *client = window->ClientArea();
    const qreal ratio = client->devicePixelRatioF();
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(ratio, 2.0);
    }
    const QSize device(qCeil(client->width() * ratio), qCeil(client->height() * ratio));
    EXPECT_EQ(client->BackBuffer()->size(), device);
    // The lattice fills the device's width, not the widget's.
    const WinBoard *b = window->GameBoard;
    EXPECT_EQ(b->latticeW + 2 * b->marginX + (device.width() - b->latticeW) % 2, device.width());
    EXPECT_GT(b->latticeW, device.width() - 2 * 7 * 2);
    // A click where the node is seen claims it; the bar is drawn there in device pixels.
    const Node *node = Major(2, 3);
    const QPoint seen(qFloor(Centre(node).x() / ratio), qFloor(Centre(node).y() / ratio));
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, seen);
    EXPECT_EQ(node->owner, O_HORZ);
    EXPECT_EQ(PixelAt(node), Rgb(255, 255, 0));
}

TEST_F(ScaledScreenTest, WindowDoesNotShrinkBelowAPlayableBoard) {
    ASSERT_NE(Start(), nullptr);
    // The placement of "zarvik.ini" is taken as it is.
    EXPECT_EQ(window->size(), QSize(300, 320));
    window->resize(40, 40);
    QCoreApplication::processEvents();
    TClientArea *client = window->ClientArea();
    EXPECT_GE(client->width(), TClientArea::MIN_WIDTH);
    EXPECT_GE(client->height(), TClientArea::MIN_HEIGHT);
    client->repaint();
    // Even the widest board keeps cells of a dozen pixels.
    window->GameBoard->Resize(20);
    client->Invalidate();
    client->repaint();
    EXPECT_GE(window->GameBoard->cellW, 12);
    EXPECT_GE(window->GameBoard->cellH, 12);
}

} // namespace
