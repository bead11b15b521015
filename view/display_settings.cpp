// SPDX-License-Identifier: GPL-3.0-or-later
// DisplaySettings: defaults and the text form of the "[Zarvik!]" section.
#include "view/display_settings.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/text_words.h"
#include "view/colour.h"

namespace {

constexpr const char *SECTION = "[Zarvik!]";
// The trailer line "; End of Zarvik! Zone", as the words the reader sees.
constexpr const char *TRAILER[] = {";", "End", "of", "Zarvik!", "Zone"};
constexpr const char *CRLF = "\r\n";

std::string Hex(uint32_t value) {
    char text[16];
    auto result = std::to_chars(text, text + sizeof text, value, 16);
    return std::string(text, result.ptr);
}

std::string Decimal(int32_t value) {
    char text[16];
    auto result = std::to_chars(text, text + sizeof text, value, 10);
    return std::string(text, result.ptr);
}

} // namespace

DisplaySettings::DisplaySettings()
    : RGBBackground(MakeColour(0, 0, 0)), RGBHorzPath(MakeColour(255, 0, 0)),
      RGBVertPath(MakeColour(0, 0, 255)), RGBHorzPos(MakeColour(255, 0, 0)),
      RGBVertPos(MakeColour(0, 0, 255)), RGBWinningPath(MakeColour(255, 255, 0)),
      RGBAutoPath(MakeColour(255, 255, 0)), SizeHorzPath(30), SizeVertPath(30), SizeHorzPos(30),
      SizeVertPos(30), ScreenX(30), ScreenY(30), WindowWidth(300), WindowHeight(320),
      SolidColorsOnly(1) {}

std::ostream &operator<<(std::ostream &stream, DisplaySettings settings) {
    // Formatted by hand so that the caller's stream flags (width, showbase, uppercase) cannot
    // change the bytes of the file.
    std::string text = std::string(SECTION) + CRLF;
    auto colour = [&text](const char *key, uint32_t value) {
        text += std::string(key) + " " + Hex(value) + CRLF;
    };
    auto number = [&text](const char *key, int32_t value) {
        text += std::string(key) + " " + Decimal(value) + CRLF;
    };
    colour("RGBBackground", settings.RGBBackground);
    colour("RGBHorzPath", settings.RGBHorzPath);
    colour("RGBVertPath", settings.RGBVertPath);
    colour("RGBHorzPos", settings.RGBHorzPos);
    colour("RGBVertPos", settings.RGBVertPos);
    colour("RGBWinningPath", settings.RGBWinningPath);
    colour("RGBAutoPath", settings.RGBAutoPath);
    number("SizeHorzPath", settings.SizeHorzPath);
    number("SizeVertPath", settings.SizeVertPath);
    number("SizeHorzPos", settings.SizeHorzPos);
    number("SizeVertPos", settings.SizeVertPos);
    number("ScreenX", settings.ScreenX);
    number("ScreenY", settings.ScreenY);
    number("WindowWidth", settings.WindowWidth);
    number("WindowHeight", settings.WindowHeight);
    number("SolidColorsOnly", settings.SolidColorsOnly);
    text += std::string("; End of Zarvik! Zone") + CRLF;
    // A pending field width is used up, as by any formatted output.
    stream.width(0);
    return stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

namespace {

// Reads the section word by word and number by number straight from the stream buffer, so
// that any bytes at all (no white space for megabytes, NULs, huge numbers) end or skip
// cleanly.
class SettingsReader {
  public:
    static constexpr std::size_t MAX_WORD = 199;

    explicit SettingsReader(std::streambuf *buffer) : buffer_(buffer) {}

    bool AtEnd() const { return atEnd_; }

    // The next word; nullopt at the end of the stream. A word longer than MAX_WORD comes
    // back empty, which matches no key.
    std::optional<std::string> NextWord() {
        if (pending_) {
            std::optional<std::string> word = std::move(pending_);
            pending_.reset();
            return word;
        }
        SkipWhite();
        if (atEnd_)
            return std::nullopt;
        std::string word;
        bool tooLong = false;
        for (int c = Peek(); c != EOF_CHAR && !IsWordSpace(static_cast<char>(c)); c = Peek()) {
            Bump();
            if (word.size() < MAX_WORD)
                word += static_cast<char>(c);
            else
                tooLong = true;
        }
        if (tooLong)
            word.clear();
        return word;
    }

    // Puts one word back; the next NextWord returns it.
    void PushBack(std::string word) { pending_ = std::move(word); }

    // A number after white space: an optional sign, then digits of the base up to the first
    // character that cannot continue it (left for the next word). nullopt when there are no
    // digits or the magnitude exceeds 32 bits; the value is returned as the magnitude with
    // the sign applied in 64 bits.
    std::optional<int64_t> NextNumber(int base) {
        SkipWhite();
        bool negative = false;
        int c = Peek();
        if (c == '+' || c == '-') {
            negative = c == '-';
            Bump();
        }
        uint64_t magnitude = 0;
        bool digits = false;
        bool tooBig = false;
        for (int digit = Digit(Peek(), base); digit >= 0; digit = Digit(Peek(), base)) {
            Bump();
            digits = true;
            magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
            if (magnitude > UINT32_MAX) {
                tooBig = true;
                break;
            }
        }
        if (!digits || tooBig)
            return std::nullopt;
        const int64_t value = static_cast<int64_t>(magnitude);
        return negative ? -value : value;
    }

  private:
    static constexpr int EOF_CHAR = -1;

    static int Digit(int c, int base) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        return value < base ? value : -1;
    }

    int Peek() {
        if (atEnd_)
            return EOF_CHAR;
        const auto c = buffer_->sgetc();
        if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof())) {
            atEnd_ = true;
            return EOF_CHAR;
        }
        return static_cast<unsigned char>(std::char_traits<char>::to_char_type(c));
    }

    void Bump() { buffer_->sbumpc(); }

    void SkipWhite() {
        for (int c = Peek(); c != EOF_CHAR && IsWordSpace(static_cast<char>(c)); c = Peek())
            Bump();
    }

    std::streambuf *buffer_;
    bool atEnd_ = false;
    std::optional<std::string> pending_;
};

enum class KeyKind { Colour, Size, Short };

struct KeyField {
    const char *key;
    KeyKind kind;
    uint32_t DisplaySettings::*colour;
    int32_t DisplaySettings::*size;
    int16_t DisplaySettings::*shortValue;
};

constexpr KeyField KEYS[] = {
    {"RGBBackground", KeyKind::Colour, &DisplaySettings::RGBBackground, nullptr, nullptr},
    {"RGBHorzPath", KeyKind::Colour, &DisplaySettings::RGBHorzPath, nullptr, nullptr},
    {"RGBVertPath", KeyKind::Colour, &DisplaySettings::RGBVertPath, nullptr, nullptr},
    {"RGBHorzPos", KeyKind::Colour, &DisplaySettings::RGBHorzPos, nullptr, nullptr},
    {"RGBVertPos", KeyKind::Colour, &DisplaySettings::RGBVertPos, nullptr, nullptr},
    {"RGBWinningPath", KeyKind::Colour, &DisplaySettings::RGBWinningPath, nullptr, nullptr},
    {"RGBAutoPath", KeyKind::Colour, &DisplaySettings::RGBAutoPath, nullptr, nullptr},
    {"SizeHorzPath", KeyKind::Size, nullptr, &DisplaySettings::SizeHorzPath, nullptr},
    {"SizeVertPath", KeyKind::Size, nullptr, &DisplaySettings::SizeVertPath, nullptr},
    {"SizeHorzPos", KeyKind::Size, nullptr, &DisplaySettings::SizeHorzPos, nullptr},
    {"SizeVertPos", KeyKind::Size, nullptr, &DisplaySettings::SizeVertPos, nullptr},
    {"ScreenX", KeyKind::Short, nullptr, nullptr, &DisplaySettings::ScreenX},
    {"ScreenY", KeyKind::Short, nullptr, nullptr, &DisplaySettings::ScreenY},
    {"WindowWidth", KeyKind::Short, nullptr, nullptr, &DisplaySettings::WindowWidth},
    {"WindowHeight", KeyKind::Short, nullptr, nullptr, &DisplaySettings::WindowHeight},
    {"SolidColorsOnly", KeyKind::Short, nullptr, nullptr, &DisplaySettings::SolidColorsOnly},
};

const KeyField *FindKey(const std::string &word) {
    for (const KeyField &field : KEYS)
        if (word == field.key)
            return &field;
    return nullptr;
}

// Reads the value of one key into its field. False when the value is not a number or does
// not fit the field.
bool ReadValue(SettingsReader &reader, const KeyField &field, DisplaySettings &settings) {
    if (field.kind == KeyKind::Colour) {
        const std::optional<int64_t> value = reader.NextNumber(16);
        if (!value)
            return false;
        // As unsigned extraction does, a minus sign negates modulo 2^32.
        settings.*field.colour = static_cast<uint32_t>(*value);
        return true;
    }
    const std::optional<int64_t> value = reader.NextNumber(10);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return false;
    if (field.kind == KeyKind::Size)
        settings.*field.size = static_cast<int32_t>(*value);
    else
        settings.*field.shortValue = static_cast<int16_t>(static_cast<int32_t>(*value));
    return true;
}

// After a ";" word: true when the rest of the trailer line follows. Otherwise the first word
// that differs is put back, to be read as an ordinary word.
bool RestOfTrailer(SettingsReader &reader) {
    for (std::size_t i = 1; i < std::size(TRAILER); ++i) {
        std::optional<std::string> word = reader.NextWord();
        if (!word)
            return false;
        if (*word != TRAILER[i]) {
            reader.PushBack(std::move(*word));
            return false;
        }
    }
    return true;
}

} // namespace

std::istream &operator>>(std::istream &stream, DisplaySettings &settings) {
    std::istream::sentry sentry(stream, true);
    if (!sentry)
        return stream;
    SettingsReader reader(stream.rdbuf());

    // Everything before the section line is ignored.
    for (;;) {
        std::optional<std::string> word = reader.NextWord();
        if (!word) {
            stream.setstate(std::ios::eofbit);
            return stream;
        }
        if (*word == SECTION)
            break;
    }

    for (;;) {
        std::optional<std::string> word = reader.NextWord();
        if (!word)
            break;
        if (*word == TRAILER[0]) {
            if (RestOfTrailer(reader))
                return stream;
            continue;
        }
        const KeyField *field = FindKey(*word);
        if (field && !ReadValue(reader, *field, settings)) {
            stream.setstate(std::ios::failbit);
            break;
        }
    }
    if (reader.AtEnd())
        stream.setstate(std::ios::eofbit);
    return stream;
}
