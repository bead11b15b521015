// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of the display settings: writing byte for byte, and reading whatever bytes.
#include <functional>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "view/display_settings.h"
#include "view_test_support.h"

namespace {

std::string Written(const DisplaySettings &settings) {
    std::ostringstream out;
    // Goes through the stream operator, the same path the program uses to save the file.
    out << settings;
    return out.str();
}

// Reads text into default settings; returns them and the stream's state.
DisplaySettings Read(const std::string &text, std::ios::iostate *state = nullptr) {
    // Reading starts from default settings, so any key the text leaves out keeps its default.
    DisplaySettings settings;
    std::istringstream in(text);
    in >> settings;
    // The state is kept because some cases expect failbit after a bad value.
    if (state)
        *state = in.rdstate();
    return settings;
}

// Values at the edges of what is written: a full 32-bit colour, the 32-bit size limits and 16-bit
// limits for position and window size. INT32_MIN is built as -2147483647 - 1 so the expression
// keeps type int.
DisplaySettings Odd() {
    DisplaySettings s;
    s.RGBBackground = 0x010203;
    s.RGBHorzPath = Rgb(0, 128, 255);
    s.RGBVertPath = 0xabcdef;
    s.RGBHorzPos = 0x10;
    s.RGBVertPos = 0xffffffff;
    s.RGBWinningPath = 0x7f7f7f;
    s.RGBAutoPath = 0x808080;
    s.SizeHorzPath = -2147483647 - 1;
    s.SizeVertPath = 2147483647;
    s.SizeHorzPos = 0;
    s.SizeVertPos = 80;
    s.ScreenX = -20;
    s.ScreenY = -32768;
    s.WindowWidth = 32767;
    s.WindowHeight = 1;
    s.SolidColorsOnly = 0;
    return s;
}

TEST(DisplaySettingsTest, DefaultsAreWrittenAsTheEighteenLines) {
    EXPECT_EQ(Written(DisplaySettings()), DefaultSettingsText());
}

TEST(DisplaySettingsTest, ColoursAreLowerCaseHexAndOtherValuesDecimal) {
    const std::string text = Written(Odd());
    // Colours are written without leading zeros, 0x010203 as 10203, and every line ends in CRLF.
    EXPECT_NE(text.find("\r\nRGBBackground 10203\r\n"), std::string::npos);
    // Rgb(0, 128, 255) is written as ff8000, so red occupies the lowest byte.
    EXPECT_NE(text.find("\r\nRGBHorzPath ff8000\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nRGBVertPath abcdef\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nRGBVertPos ffffffff\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSizeHorzPath -2147483648\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSizeHorzPos 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nScreenX -20\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nScreenY -32768\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSolidColorsOnly 0\r\n"), std::string::npos);
}

TEST(DisplaySettingsTest, CallerStreamFormattingDoesNotChangeTheFile) {
    std::ostringstream out;
    // Every formatting flag of the caller's stream and a padded field width are set before the
    // settings are written.
    out << std::uppercase << std::showbase << std::showpos << std::hex << std::setw(12)
        << std::setfill('*') << DisplaySettings();
    EXPECT_EQ(out.str(), DefaultSettingsText());
    // The caller's flags stay; the field width was used up.
    out.str("");
    out << 255;
    // Uppercase, showbase and hex are still set afterwards, so 255 prints as 0XFF; the width of 12
    // was used up, so no '*' padding appears.
    EXPECT_EQ(out.str(), "0XFF");
}

TEST(DisplaySettingsTest, WhatIsWrittenReadsBack) {
    const DisplaySettings odd = Odd();
    std::ios::iostate state;
    EXPECT_EQ(Read(Written(odd), &state), odd);
    // Values at the edges read back equal and do not set failbit.
    EXPECT_FALSE(state & std::ios::failbit);
}

struct ReadCase {
    const char *name;
    std::string text;
    // Starts from default settings and gives the result the text should produce.
    std::function<void(DisplaySettings &)> change; // applied to the defaults
    bool fails;                                    // a bad value ended the reading
};

TEST(DisplaySettingsTest, ReadingRules) {
    const std::string head = "[Zarvik!]\r\n";
    const std::string tail = "; End of Zarvik! Zone\r\n";
    // Keys are case-sensitive, colours are read as hex into the packed value (80 gives Rgb(128, 0,
    // 0)), only text after an exact section marker and before the trailer counts, and the last
    // value for a key wins.
    const ReadCase cases[] = {
        {"lone size", head + "SizeHorzPath 12\r\n" + tail,
         [](DisplaySettings &s) { s.SizeHorzPath = 12; }, false},
        {"hex 80", head + "RGBBackground 80\r\n" + tail,
         [](DisplaySettings &s) { s.RGBBackground = Rgb(128, 0, 0); }, false},
        {"hex FF00", head + "RGBBackground FF00\r\n" + tail,
         [](DisplaySettings &s) { s.RGBBackground = Rgb(0, 255, 0); }, false},
        {"lower-case key", head + "rgbbackground 80\r\nsizehorzpath 5\r\n" + tail,
         [](DisplaySettings &) {}, false},
        {"key before the section", "SizeHorzPath 12\r\n" + head + tail, [](DisplaySettings &) {},
         false},
        {"key after the trailer", head + tail + "SizeHorzPath 12\r\n", [](DisplaySettings &) {},
         false},
        {"no section", "SizeHorzPath 12\r\nRGBBackground 80\r\n", [](DisplaySettings &) {}, false},
        {"section marker must be exact", "[zarvik!]\r\n[Zarvik!]x\r\nSizeHorzPath 12\r\n",
         [](DisplaySettings &) {}, false},
        {"negative screen x", head + "ScreenX -20\r\n", [](DisplaySettings &s) { s.ScreenX = -20; },
         false},
        {"low 16 bits", head + "ScreenX 40000 ScreenY 70000 WindowWidth -65536\r\n",
         [](DisplaySettings &s) {
             // Only the low 16 bits are kept: 40000 - 65536 = -25536, 70000 - 65536 = 4464, and
             // -65536 has no low bits set.
             s.ScreenX = -25536;
             s.ScreenY = 4464;
             s.WindowWidth = 0;
         },
         false},
        {"solid colours off", head + "SolidColorsOnly 2\r\n",
         [](DisplaySettings &s) { s.SolidColorsOnly = 2; }, false},
        {"value on the next line, tabs", head + "SizeVertPos\r\n\t\t+44\r\n",
         [](DisplaySettings &s) { s.SizeVertPos = 44; }, false},
        {"last value wins", head + "SizeVertPath 3 SizeVertPath 4\r\n",
         [](DisplaySettings &s) { s.SizeVertPath = 4; }, false},
        {"rest of a word is the next word", head + "SizeHorzPath 12SizeVertPath 7\r\n",
         [](DisplaySettings &s) {
             // The digits stop at 'S', and the rest of the word is read as the next key.
             s.SizeHorzPath = 12;
             s.SizeVertPath = 7;
         },
         false},
        {"hex stops at the first non-digit", head + "RGBAutoPath 0x80 RGBAutoPath fgh\r\n",
         [](DisplaySettings &s) { s.RGBAutoPath = 0xf; }, false},
        {"a semicolon alone is not the trailer", head + "; note\r\nSizeHorzPos 5\r\n",
         [](DisplaySettings &s) { s.SizeHorzPos = 5; }, false},
        {"a broken trailer is not the trailer",
         head + "; End of Zarvik! SizeHorzPos 5\r\n; ; End of Zarvik! Zone SizeHorzPos 6\r\n",
         [](DisplaySettings &s) { s.SizeHorzPos = 5; }, false},
        {"trailer split over lines", head + ";\r\nEnd of\r\nZarvik! Zone SizeHorzPos 6\r\n",
         [](DisplaySettings &) {}, false},
        {"limits fit",
         head + "SizeHorzPath -2147483648 SizeVertPath 2147483647\r\n"
                "RGBVertPos FFFFFFFF ScreenX -2147483648\r\n",
         [](DisplaySettings &s) {
             // The 32-bit limits fit, but ScreenX keeps only the low 16 bits of -2147483648, which
             // are all zero.
             s.SizeHorzPath = INT32_MIN;
             s.SizeVertPath = INT32_MAX;
             s.RGBVertPos = 0xffffffff;
             s.ScreenX = 0;
         },
         false},
        // A bad value ends the reading; what was read before stays.
        {"not a number", head + "SizeHorzPath 5 SizeVertPath abc SizeHorzPos 9\r\n",
         [](DisplaySettings &s) { s.SizeHorzPath = 5; }, true},
        {"sign without digits", head + "SizeHorzPos 9 SizeVertPath - 3\r\n",
         [](DisplaySettings &s) { s.SizeHorzPos = 9; }, true},
        {"size too large", head + "ScreenY 7 SizeHorzPath 2147483648 ScreenX 1\r\n",
         [](DisplaySettings &s) { s.ScreenY = 7; }, true},
        {"size too small", head + "SizeHorzPath -2147483649\r\n", [](DisplaySettings &) {}, true},
        {"16-bit value beyond 32 bits", head + "ScreenX 99999999999999999999999999\r\n",
         [](DisplaySettings &) {}, true},
        {"colour beyond 32 bits", head + "RGBHorzPath 100000000 RGBVertPath 1\r\n",
         [](DisplaySettings &) {}, true},
        {"key at the end without value", head + "SizeHorzPath 5 SizeVertPath",
         [](DisplaySettings &s) { s.SizeHorzPath = 5; }, true},
        {"long word skipped", head + std::string(5000, 'x') + " SizeHorzPath 5\r\n",
         [](DisplaySettings &s) { s.SizeHorzPath = 5; }, false},
        {"key glued to a long word is not a key",
         head + std::string(300, 'x') + "SizeHorzPath 5\r\n", [](DisplaySettings &) {}, false},
        {"NUL bytes", head + std::string("Size\0HorzPath 5 SizeVertPath 6\0", 31),
         [](DisplaySettings &s) { s.SizeVertPath = 6; }, false},
    };
    // Comparing the written forms makes a mismatch print as readable text, and failbit must be set
    // only where a bad value was expected.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        DisplaySettings expected;
        c.change(expected);
        std::ios::iostate state;
        EXPECT_EQ(Written(Read(c.text, &state)), Written(expected));
        EXPECT_EQ((state & std::ios::failbit) != 0, c.fails);
    }
}

TEST(DisplaySettingsTest, AWordOf199CharactersIsStillAWord) {
    // The section marker padded to the longest word still differs from it; the marker itself
    // after a 199-character word is found.
    const std::string text = std::string(199, 'y') + " [Zarvik!] SizeHorzPos 5";
    // Reading here starts from defaults, so 5 shows that the marker was found after the long word.
    EXPECT_EQ(Read(text).SizeHorzPos, 5);
}

TEST(DisplaySettingsTest, ReadingIntoAFailedStreamChangesNothing) {
    std::istringstream in("[Zarvik!] SizeHorzPath 12");
    in.setstate(std::ios::failbit);
    DisplaySettings settings;
    in >> settings;
    EXPECT_EQ(settings, DisplaySettings());
}

// Splits text on CRLF; anything after the last CRLF is dropped, so a cut line never appears.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(DisplaySettingsTest, EveryTruncationKeepsTheCompleteLines) {
    const std::string text = Written(Odd());
    const std::vector<std::string> written = Lines(text);
    const std::vector<std::string> defaults = Lines(Written(DisplaySettings()));
    // The written file has 18 lines: the section marker, 16 key lines and the trailer.
    ASSERT_EQ(written.size(), 18u);
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        // Every prefix of the written text is read, from nothing up to the whole file.
        const std::vector<std::string> read = Lines(Written(Read(text.substr(0, cut))));
        // Key lines 1..16: those complete before the cut are read, the one cut may hold a
        // shortened value, the later ones keep their defaults.
        size_t complete = 0;
        // Counts key lines that end at or before the cut, found by where their text first appears
        // in the file.
        while (complete < 16 &&
               text.find(written[complete + 1]) + written[complete + 1].size() <= cut)
            ++complete;
        // If the section marker itself is cut, no key is read at all.
        if (cut < written[0].size())
            complete = 0;
        // Line complete + 1 is not checked, because it may hold a shortened value.
        for (size_t line = 1; line <= 16; ++line) {
            if (line <= complete) {
                EXPECT_EQ(read[line], written[line]);
            } else if (line > complete + 1) {
                EXPECT_EQ(read[line], defaults[line]);
            }
        }
    }
}

TEST(DisplaySettingsTest, RandomBytesNeverBreakTheReader) {
    // A fixed seed makes any failing round repeat exactly.
    std::mt19937 random(20261212);
    const std::string pieces[] = {
        "[Zarvik!]", "SizeHorzPath", "RGBBackground", "ScreenX", ";", "End", "-", "+",
        "ff",        "12",           "\r\n",          " ",       "\t"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) {
            // About one step in four adds a marker, key, number or separator, so that real keys
            // and values occur often among the random bytes.
            if (random() % 4 == 0)
                text += pieces[random() % std::size(pieces)];
            else
                text += static_cast<char>(random() % 256);
        }
        std::ios::iostate state;
        const DisplaySettings read = Read(text, &state);
        // Reading always stops at the end, a bad value or the trailer; without a section
        // marker nothing changes.
        if (text.find("[Zarvik!]") == std::string::npos) {
            ASSERT_EQ(read, DisplaySettings()) << "round " << round;
            ASSERT_TRUE(state & std::ios::eofbit) << "round " << round;
        }
    }
}

} // namespace
