// SPDX-License-Identifier: GPL-3.0-or-later
// The program's colour value, red | green << 8 | blue << 16, as the settings file keeps it
// and the board draws with it: built from its parts and taken apart, in one place.
#pragma once
#include <cstdint>

constexpr uint32_t MakeColour(uint32_t red, uint32_t green, uint32_t blue) {
    return red | green << 8 | blue << 16;
}

// The parts of a colour, 0 to 255; bits 24-31 are ignored.
constexpr int RedOf(uint32_t colour) {
    return static_cast<int>(colour & 0xff);
}
constexpr int GreenOf(uint32_t colour) {
    return static_cast<int>((colour >> 8) & 0xff);
}
constexpr int BlueOf(uint32_t colour) {
    return static_cast<int>((colour >> 16) & 0xff);
}
