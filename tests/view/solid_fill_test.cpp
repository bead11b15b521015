// SPDX-License-Identifier: GPL-3.0-or-later
// The device calls: colour layout, nearest pure colours, and the rectangle fill rule.
#include <QImage>
#include <gtest/gtest.h>

#include "view/solid_fill.h"
#include "view_test_support.h"

namespace {

// The top byte of 0x01020304 also comes back unchanged, so true-colour devices and a null device
// apply no masking.
TEST(SolidFillTest, NearestColorIsIdentityOnTrueColour) {
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                  QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        QImage dc(2, 2, format);
        for (uint32_t colour : {0u, 0x123456u, 0xffffffu, 0x01020304u})
            EXPECT_EQ(GetNearestColor(&dc, colour), colour);
    }
    EXPECT_EQ(GetNearestColor(nullptr, 0x123456u), 0x123456u);
}

// RGB16 holds pure red exactly but loses 1, 2, 3 to black; an indexed image answers with its
// nearest table entry.
TEST(SolidFillTest, NearestColorOnShallowDevices) {
    QImage rgb16(2, 2, QImage::Format_RGB16);
    EXPECT_EQ(GetNearestColor(&rgb16, Rgb(255, 0, 0)), Rgb(255, 0, 0));
    EXPECT_EQ(GetNearestColor(&rgb16, Rgb(1, 2, 3)), Rgb(0, 0, 0));
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)});
    EXPECT_EQ(GetNearestColor(&indexed, Rgb(200, 30, 30)), Rgb(255, 0, 0));
    EXPECT_EQ(GetNearestColor(&indexed, Rgb(20, 30, 150)), Rgb(0, 0, 255));
}

// The high byte is ignored: 0xff000080 is red 128 alone.
TEST(SolidFillTest, ColourLayoutIsRedGreenBlueFromTheLowByte) {
    EXPECT_EQ(ToQColor(0x00ff8000u), QColor(0, 128, 255));
    EXPECT_EQ(ToQColor(0xff000080u), QColor(128, 0, 0));
}

// A zero or reversed width paints nothing yet still returns 1, an overhanging rectangle is clipped
// to the image, and only a null brush returns 0.
TEST(SolidFillTest, FillCoversLeftAndTopButNotRightAndBottom) {
    QImage image = ClientImage(20, 10);
    FillExpected(image, 0, 0, 20, 10, BLACK);
    const QBrush red(ToQColor(RED));
    EXPECT_EQ(FillRect(&image, 2, 3, 5, 4, &red), 1);
    EXPECT_EQ(FillRect(&image, 7, 1, 7, 9, &red), 1);    // no width
    EXPECT_EQ(FillRect(&image, 9, 5, 8, 9, &red), 1);    // right before left
    EXPECT_EQ(FillRect(&image, 15, 8, 30, 40, &red), 1); // clipped
    EXPECT_EQ(FillRect(&image, 0, 0, 5, 5, nullptr), 0);
    QImage expected = ClientImage(20, 10);
    FillExpected(expected, 0, 0, 20, 10, BLACK);
    FillExpected(expected, 2, 3, 5, 4, RED);
    FillExpected(expected, 15, 8, 20, 10, RED);
    EXPECT_TRUE(SameImage(image, expected));
}

} // namespace
