// SPDX-License-Identifier: GPL-3.0-or-later
// The few device calls the board view draws with, on a QImage standing for a device context:
// colour conversion, the nearest pure colour of a device, and solid rectangle fills.
#pragma once
#include <cstdint>

#include <QBrush>
#include <QColor>
#include <QImage>

// red | green << 8 | blue << 16 to QColor; bits 24-31 are ignored. The one place where a
// colour becomes a QColor.
QColor ToQColor(uint32_t colour);

// The colour the device shows purely that is nearest to colour. On a true-colour image (or
// none) it is the colour itself; on a shallower image it is what a pixel of that format
// keeps of the colour, on an indexed image the nearest entry of its colour table.
uint32_t GetNearestColor(const QImage *dc, uint32_t colour);

// Fills left <= x < right, top <= y < bottom (clipped to the image) with the brush. An empty
// rectangle fills nothing and counts as done (1); no image or no brush gives 0.
int16_t FillRect(QImage *dc, int left, int top, int right, int bottom, const QBrush *brush);
