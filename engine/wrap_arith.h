// SPDX-License-Identifier: GPL-3.0-or-later
// Weight arithmetic: signed 32-bit values that wrap modulo 2^32 on overflow, as the
// weighting rules require (signed overflow itself is undefined in C++).
#pragma once
#include <cstdint>

inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Division truncating toward zero; INT32_MIN / -1 wraps back to INT32_MIN.
inline int32_t wrapDiv(int32_t a, int32_t b) {
    if (b == -1)
        return wrapSub(0, a);
    return a / b;
}
// (value x percent) / 100 with a wrapping product.
inline int32_t applyPercent(int32_t value, int32_t percent) { return wrapMul(value, percent) / 100; }
