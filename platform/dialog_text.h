// SPDX-License-Identifier: GPL-3.0-or-later
// Text between the dialogs' controls and the program's fixed-size text fields: decimal numbers
// as the C library's conversion reads them, and texts cut to a field's size.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <QByteArray>
#include <QString>

// Leading white space, an optional sign, then decimal digits up to the first other character;
// no digits gives 0. Values beyond the signed 32-bit range stop at its ends.
inline int32_t DecimalText(const QString &text) {
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > int64_t{INT32_MAX} + 1)
            value = int64_t{INT32_MAX} + 1;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

// Copies text into a field of size bytes: at most size - 1 characters and the terminator.
inline void CopyToField(char *field, std::size_t size, const QString &text) {
    std::snprintf(field, size, "%s", text.toLatin1().constData());
}

inline void CopyToField(char *field, std::size_t size, const char *text) {
    if (size == 0)
        return;
    const std::size_t length = std::min(std::strlen(text), size - 1);
    std::memmove(field, text, length);
    field[length] = '\0';
}

// File names go into fields in the system's own encoding, so that they name the same file.
inline void FileNameToField(char *field, std::size_t size, const QString &name) {
    std::snprintf(field, size, "%s", name.toLocal8Bit().constData());
}

inline QString FileNameFromField(const char *field) {
    return QString::fromLocal8Bit(field);
}
