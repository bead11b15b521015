// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/solid_fill.h"

#include <algorithm>
#include <limits>

#include <QPainter>

#include "view/colour.h"

QColor ToQColor(uint32_t colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

namespace {

uint32_t FromQColor(const QColor &color) {
    return MakeColour(static_cast<uint32_t>(color.red()), static_cast<uint32_t>(color.green()),
                      static_cast<uint32_t>(color.blue()));
}

bool IsIndexed(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

// Squared RGB distance to each entry; on a tie the earlier entry wins, e.g. wanted red 10 against
// entries of red 0 and 20 (both 100) gives the first.
uint32_t NearestInTable(const QList<QRgb> &table, uint32_t colour) {
    const QColor wanted = ToQColor(colour);
    long best = std::numeric_limits<long>::max();
    uint32_t result = colour;
    for (QRgb entry : table) {
        const long dr = qRed(entry) - wanted.red();
        const long dg = qGreen(entry) - wanted.green();
        const long db = qBlue(entry) - wanted.blue();
        // At most 3 x 255 x 255 = 195075, well within long.
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            result = FromQColor(QColor(entry));
        }
    }
    return result;
}

} // namespace

uint32_t GetNearestColor(const QImage *dc, uint32_t colour) {
    if (!dc || dc->isNull())
        return colour;
    const QImage::Format format = dc->format();
    // An indexed image without a colour table gives back the colour unchanged.
    if (IsIndexed(format))
        return dc->colorTable().isEmpty() ? colour : NearestInTable(dc->colorTable(), colour);
    // Eight or more bits per channel keep the colour exactly.
    if (dc->depth() >= 24)
        return colour;
    // A shallower format: what one pixel of it keeps of the colour.
    QImage pixel(1, 1, format);
    // Writing then reading one pixel yields the format's quantised colour, such as the 5-6-5 bits
    // of RGB16.
    pixel.setPixelColor(0, 0, ToQColor(colour));
    return FromQColor(pixel.pixelColor(0, 0));
}

int16_t FillRect(QImage *dc, int left, int top, int right, int bottom, const QBrush *brush) {
    if (!dc || dc->isNull() || !brush)
        return 0;
    // Clip to the image with right and bottom exclusive: left -5, right 3 on a 10-wide image fills
    // columns 0 to 2.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, dc->width());
    bottom = std::min(bottom, dc->height());
    // A rectangle clipped away entirely still reports success.
    if (right <= left || bottom <= top)
        return 1;
    QPainter painter(dc);
    // A painter that cannot begin on the image fills nothing and reports failure.
    if (!painter.isActive())
        return 0;
    painter.fillRect(QRect(left, top, right - left, bottom - top), *brush);
    return 1;
}
