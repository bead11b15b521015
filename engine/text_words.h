// SPDX-License-Identifier: GPL-3.0-or-later
// Word-by-word reading of the program's text files (".per", ".gam"): bounded words, single
// characters and integer constants, safe whatever bytes a damaged or hostile file holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

// Blank, tab, line feed, vertical tab, form feed and carriage return separate words.
inline bool IsWordSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space and reads the next word. At most maxChars characters are kept; the rest
// of a longer word is read and dropped, and *truncated says so. The white space after the word
// stays in the stream. Returns false when the stream ends (or has failed) before a word.
inline bool ReadWord(std::istream &stream, std::string &word, std::size_t maxChars,
                     bool *truncated = nullptr) {
    word.clear();
    if (truncated)
        *truncated = false;
    int c = stream.get();
    while (c != std::char_traits<char>::eof() && IsWordSpace(static_cast<char>(c)))
        c = stream.get();
    if (c == std::char_traits<char>::eof())
        return false;
    for (;;) {
        if (word.size() < maxChars)
            word.push_back(static_cast<char>(c));
        else if (truncated)
            *truncated = true;
        c = stream.peek();
        if (c == std::char_traits<char>::eof() || IsWordSpace(static_cast<char>(c)))
            return true;
        stream.get();
    }
}

// Skips white space and reads one character. Returns false at the end of the stream.
inline bool ReadNonBlank(std::istream &stream, char &c) {
    int got = stream.get();
    while (got != std::char_traits<char>::eof() && IsWordSpace(static_cast<char>(got)))
        got = stream.get();
    if (got == std::char_traits<char>::eof())
        return false;
    c = static_cast<char>(got);
    return true;
}

// Parses a whole word as an integer constant: an optional sign, then decimal digits, or octal
// digits after a leading 0, or hexadecimal digits after 0x or 0X. The word must be the number
// and nothing else ("12abc", "08", "0x" and "" are not numbers), and the value must lie in
// [min, max], which must lie within the signed 32-bit range. Returns false otherwise.
inline bool ParseIntegerConstant(const std::string &word, int64_t min, int64_t max,
                                 int64_t &value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        negative = word[i] == '-';
        ++i;
    }
    if (i >= word.size())
        return false;
    unsigned base = 10;
    if (word[i] == '0') {
        if (i + 1 < word.size() && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
            base = 16;
            i += 2;
            if (i >= word.size())
                return false;
        } else {
            base = 8; // the leading 0 counts as an octal digit
        }
    }
    // Far above every accepted magnitude, so the sum below cannot overflow.
    constexpr uint64_t MAGNITUDE_CAP = uint64_t(1) << 40;
    uint64_t magnitude = 0;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        if (digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > MAGNITUDE_CAP)
            return false;
    }
    const int64_t signedValue =
        negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (signedValue < min || signedValue > max)
        return false;
    value = signedValue;
    return true;
}
