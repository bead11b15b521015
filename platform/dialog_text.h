// Text between the dialogs' controls and the program's fixed-size text fields: decimal numbers
// as the C library's conversion reads them, and texts cut to a field's size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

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
    std::snprintf(field, size, "%s", text);
}
