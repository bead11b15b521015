// SPDX-License-Identifier: GPL-3.0-or-later
// The personality record, its factor table and its ".per" text format.
#include "player/personality.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

// Writes through a binary stream so that CR LF line ends reach the string unchanged.
std::string Written(const Personality &personality) {
    std::ostringstream stream(std::ios::binary);
    WritePersonality(stream, personality);
    return stream.str();
}

// Reads text into a copy of start and returns the result.
Personality ReadInto(const Personality &start, const std::string &text) {
    // Works on a copy of start, so every field the text never names keeps start's value.
    Personality personality = start;
    std::istringstream stream(text, std::ios::binary);
    ReadPersonality(stream, personality);
    return personality;
}

// A record that differs from the default in every field, to see what a read changed.
Personality Sentinel() {
    Personality personality;
    personality.SetName("Before");
    // The truncation test below treats 42 as the value of a field the read never reached.
    for (const PersonalityFactor &factor : PersonalityFactors)
        personality.*factor.field = 42;
    return personality;
}

void ExpectSameRecord(const Personality &expected, const Personality &actual) {
    // Compares the name and then each factor through the table; the factor key labels any
    // mismatch.
    EXPECT_STREQ(expected.Name, actual.Name);
    for (const PersonalityFactor &factor : PersonalityFactors)
        EXPECT_EQ(expected.*factor.field, actual.*factor.field) << factor.key;
}

// Finds a factor by its exact key, percent sign included. An unknown key fails the test and
// returns a static dummy, so the caller's assignment still has a target.
int32_t &Factor(Personality &personality, const char *key) {
    for (const PersonalityFactor &factor : PersonalityFactors)
        if (std::strcmp(factor.key, key) == 0)
            return personality.*factor.field;
    ADD_FAILURE() << "no factor " << key;
    static int32_t none = 0;
    return none;
}

// Every factor at 1 is the default personality that the worked weight numbers in the other tests
// are built on.
TEST(PersonalityRecord, DefaultIsMrUnoEverythingWithEveryFactorOne) {
    const Personality personality;
    EXPECT_STREQ("Mr._Uno_Everything", personality.Name);
    EXPECT_EQ(1, personality.NodeMajor);
    EXPECT_EQ(1, personality.NodeMinor);
    EXPECT_EQ(1, personality.NodeRandom);
    EXPECT_EQ(1, personality.PathMajorSpan);
    EXPECT_EQ(1, personality.PathMinorSpan);
    EXPECT_EQ(1, personality.PathIsAnchored);
    EXPECT_EQ(1, personality.PathIsWinner);
    EXPECT_EQ(1, personality.PathMemberCount);
    EXPECT_EQ(1, personality.BoardPathCount);
    EXPECT_EQ(1, personality.GamePredictability);
    EXPECT_EQ(1, personality.GameTreeMaxBreadth);
    EXPECT_EQ(1, personality.GameTreeMaxDepth);
    EXPECT_EQ(1, personality.GameTreeValueFade);
    EXPECT_EQ(1, personality.GameTreeBreadthTrim);
}

TEST(PersonalityRecord, FactorTableNamesEveryFieldInFieldOrder) {
    const char *const keys[PERSONALITY_FACTORS] = {
        "NodeMajor",          "NodeMinor",           "NodeRandom",         "PathMajorSpan",
        "PathMinorSpan",      "PathIsAnchored",      "PathIsWinner",       "PathMemberCount",
        "BoardPathCount",     "GamePredictability%", "GameTreeMaxBreadth", "GameTreeMaxDepth",
        "GameTreeValueFade%", "GameTreeBreadthTrim%"};
    Personality personality;
    // Writing 100 + i through each pointer-to-member and reading the named fields back proves that
    // the table order matches the field order.
    for (int i = 0; i < PERSONALITY_FACTORS; ++i) {
        EXPECT_STREQ(keys[i], PersonalityFactors[i].key);
        personality.*PersonalityFactors[i].field = 100 + i;
    }
    EXPECT_EQ(100, personality.NodeMajor);
    EXPECT_EQ(101, personality.NodeMinor);
    EXPECT_EQ(102, personality.NodeRandom);
    EXPECT_EQ(103, personality.PathMajorSpan);
    EXPECT_EQ(104, personality.PathMinorSpan);
    EXPECT_EQ(105, personality.PathIsAnchored);
    EXPECT_EQ(106, personality.PathIsWinner);
    EXPECT_EQ(107, personality.PathMemberCount);
    EXPECT_EQ(108, personality.BoardPathCount);
    EXPECT_EQ(109, personality.GamePredictability);
    EXPECT_EQ(110, personality.GameTreeMaxBreadth);
    EXPECT_EQ(111, personality.GameTreeMaxDepth);
    EXPECT_EQ(112, personality.GameTreeValueFade);
    EXPECT_EQ(113, personality.GameTreeBreadthTrim);
}

TEST(PersonalityRecord, SetNameCutsAtEightyCharacters) {
    // The cases cover an empty name, exactly 80 characters, one character more, and far more.
    const std::string eighty(80, 'e');
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"Fast and Loose", "Fast and Loose"},
        {eighty, eighty},
        {eighty + "x", eighty},
        {std::string(500, 'z'), std::string(80, 'z')},
    };
    for (const Case &c : cases) {
        Personality personality;
        personality.SetName(c.name.c_str());
        EXPECT_EQ(c.expected, personality.Name);
    }
    Personality personality;
    // A null name gives an empty name, and setting a record's own Name onto itself keeps it
    // intact.
    personality.SetName(nullptr);
    EXPECT_STREQ("", personality.Name);
    personality.SetName("Own name");
    personality.SetName(personality.Name);
    EXPECT_STREQ("Own name", personality.Name);
}

TEST(PersonalityWriting, DefaultIsTheSeventeenLinesByteForByte) {
    // The file from the test data is compared byte for byte with the written default record.
    EXPECT_EQ(DataFile("default.per"), Written(Personality()));
}

TEST(PersonalityWriting, IgnoresTheStreamsNumberFormat) {
    std::ostringstream stream(std::ios::binary);
    // Hex, showpos, uppercase, width and fill must not reach the written names or numbers; the
    // output must still equal default.per.
    stream << std::hex << std::showpos << std::uppercase;
    stream.width(12);
    stream.fill('*');
    WritePersonality(stream, Personality());
    EXPECT_EQ(DataFile("default.per"), stream.str());
}

TEST(PersonalityWriting, WhiteSpaceInTheNameBecomesUnderscores) {
    struct Case {
        const char *name;
        const char *line;
    } cases[] = {
        {"Fast and Loose", "\r\nName Fast_and_Loose\r\n"},
        {"a\tb\nc\vd\fe\rf g", "\r\nName a_b_c_d_e_f_g\r\n"},
        {"100% 'sure'*", "\r\nName 100%_'sure'*\r\n"},
        {"", "\r\nName \r\n"},
    };
    // Every whitespace character, not only the space, becomes an underscore, and other punctuation
    // is kept. An empty name leaves nothing between "Name " and the line end.
    for (const Case &c : cases) {
        Personality personality;
        personality.SetName(c.name);
        EXPECT_NE(std::string::npos, Written(personality).find(c.line)) << c.name;
    }
}

TEST(PersonalityWriting, FactorsAreSignedDecimals) {
    Personality personality;
    personality.NodeMajor = -5;
    personality.NodeMinor = 0;
    personality.PathIsWinner = INT32_MAX;
    personality.GameTreeBreadthTrim = INT32_MIN;
    personality.GamePredictability = 70;
    // Extreme values come out as plain signed decimals, and percent keys keep their % sign in the
    // file.
    const std::string text = Written(personality);
    for (const char *line :
         {"\r\nNodeMajor -5\r\n", "\r\nNodeMinor 0\r\n", "\r\nPathIsWinner 2147483647\r\n",
          "\r\nGameTreeBreadthTrim% -2147483648\r\n", "\r\nGamePredictability% 70\r\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
}

TEST(PersonalityRoundTrip, FastAndLooseComesBackWithBlanks) {
    Personality written;
    written.SetName("Fast and Loose");
    // The blanks were written as underscores and are read back as blanks, so the name matches
    // exactly.
    const Personality read = ReadInto(Sentinel(), Written(written));
    ExpectSameRecord(written, read);
}

TEST(PersonalityRoundTrip, UnderscoresInANameComeBackAsBlanks) {
    // The name in default.per contains underscores, and reading turns them into blanks, so the
    // default record does not come back unchanged.
    const Personality read = ReadInto(Sentinel(), DataFile("default.per"));
    Personality expected;
    expected.SetName("Mr. Uno Everything");
    ExpectSameRecord(expected, read);
}

TEST(PersonalityRoundTrip, ExtremeValuesAreReproduced) {
    const int32_t values[] = {
        -5,        0,         INT32_MAX, INT32_MIN, 1, -1, 100, INT32_MAX - 1, INT32_MIN + 1,
        123456789, -98765432, 65536,     -32769,    7};
    Personality written;
    written.SetName("Extremes");
    // Each of the 14 factors gets its own value, including both 32-bit limits.
    for (int i = 0; i < PERSONALITY_FACTORS; ++i)
        written.*PersonalityFactors[i].field = values[i];
    ExpectSameRecord(written, ReadInto(Sentinel(), Written(written)));
}

TEST(PersonalityRoundTrip, EmptyNameTakesTheNextWordAndLosesThatKeysValue) {
    Personality written;
    written.SetName("");
    written.NodeMinor = 9;
    // An empty name writes "Name" with nothing after it, so the reader takes the following key,
    // NodeMajor, as the name. That key's value then stands where a key is expected and is skipped.
    Personality expected = written;
    expected.SetName("NodeMajor");
    expected.NodeMajor = 42; // its value stood where a key was expected
    const Personality read = ReadInto(Sentinel(), Written(written));
    ExpectSameRecord(expected, read);
}

TEST(PersonalityReading, HandEditedFileWithTabsOctalHexAndRepeats) {
    // hand_edited.per changes only the name and these five fields; every other field keeps the
    // sentinel's 42.
    const Personality read = ReadInto(Sentinel(), DataFile("hand_edited.per"));
    Personality expected = Sentinel();
    expected.SetName("Fast and Loose");
    expected.GameTreeMaxDepth = 3;
    expected.NodeMajor = 7;
    expected.NodeMinor = 8;
    expected.PathIsWinner = INT32_MAX;
    expected.PathIsAnchored = INT32_MIN;
    ExpectSameRecord(expected, read);
}

// Each case changes at most one factor of the sentinel record.
TEST(PersonalityReading, WordRules) {
    struct Case {
        const char *label;
        std::string text;
        const char *key; // nullptr: nothing changes
        int32_t value;
    } cases[] = {
        {"lone line: its first word is skipped", "GameTreeMaxDepth 3\r\n", nullptr, 0},
        {"same line after the header",
         "START 'Zarvik' Personality Definition ***\r\nGameTreeMaxDepth 3\r\n", "GameTreeMaxDepth",
         3},
        {"second occurrence wins", "START\r\nNodeMinor 5\r\nNodeMinor 6\r\n", "NodeMinor", 6},
        {"leading zero is octal", "START\r\nNodeRandom 010\r\n", "NodeRandom", 8},
        {"0x is hexadecimal", "START\r\nNodeRandom 0x1F\r\n", "NodeRandom", 31},
        {"0X is hexadecimal", "START\r\nNodeRandom 0X1f\r\n", "NodeRandom", 31},
        {"negative hexadecimal", "START\r\nNodeRandom -0x10\r\n", "NodeRandom", -16},
        {"plus sign", "START\r\nNodeRandom +7\r\n", "NodeRandom", 7},
        {"zero", "START\r\nNodeRandom 0\r\n", "NodeRandom", 0},
        {"largest octal", "START NodeRandom 017777777777", "NodeRandom", INT32_MAX},
        {"smallest hexadecimal", "START NodeRandom -0x80000000", "NodeRandom", INT32_MIN},
        {"key in small letters", "START\r\nnodemajor 5\r\n", nullptr, 0},
        {"key without its percent sign", "START\r\nGamePredictability 5\r\n", nullptr, 0},
        {"key with its percent sign", "START\r\nGamePredictability% 5\r\n", "GamePredictability%",
         5},
        {"key glued to its value", "START\r\nNodeMajor5\r\n", nullptr, 0},
        {"value after an unknown word is ignored", "START Foo 12 NodeMajor 5", "NodeMajor", 5},
        {"key after the trailer",
         "START\r\nEND   'Zarvik' Personality Definition ***\r\nNodeMajor 5\r\n", nullptr, 0},
        {"tabs and bare line feeds", "START\n\n\tNodeMajor\t\t-3\n", "NodeMajor", -3},
        {"no line end at the end of the file", "START NodeMajor 5", "NodeMajor", 5},
        {"empty file", "", nullptr, 0},
        {"key at the end of the file", "START NodeMajor", nullptr, 0},
        {"name key at the end of the file", "START NodeMajor 5 Name", "NodeMajor", 5},
    };
    // The reader skips the first word of the text as a header and stops at END. Keys must match
    // exactly, percent sign included, and a later repeat overrides an earlier one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Personality expected = Sentinel();
        if (c.key)
            Factor(expected, c.key) = c.value;
        // A key or Name with no following word leaves its field unchanged. A value after an
        // unknown word is skipped like any other word that is not a key.
        ExpectSameRecord(expected, ReadInto(Sentinel(), c.text));
    }
}

// A key followed by something other than a 32-bit integer constant ends the reading there.
TEST(PersonalityReading, ValueThatIsNotANumberEndsTheReading) {
    // These are rejected: words that are not whole octal, decimal or hexadecimal integer
    // constants, numbers outside the signed 32-bit range such as 2147483648 or 0x80000000, and
    // keys or END where a value belongs.
    const std::string bad[] = {
        "x",
        "12abc",
        "08",
        "0x",
        "0xG",
        "--5",
        "+-5",
        "-",
        "1e3",
        "1.5",
        "2147483648",
        "-2147483649",
        "0x80000000",
        "040000000000",
        "99999999999999999999999",
        "END",
        "NodeRandom",
        "\xd9\xa3",
        std::string(250, '1'),
        std::string("1\0", 2),
    };
    for (const std::string &value : bad) {
        SCOPED_TRACE(value.substr(0, 30));
        Personality personality = Sentinel();
        std::istringstream stream("START\r\nNodeMajor 5\r\nNodeMinor " + value +
                                      "\r\nNodeRandom 9\r\nName Later\r\n",
                                  std::ios::binary);
        ReadPersonality(stream, personality);
        // Reading must stop at NodeMinor. NodeMajor is set, while NodeMinor, NodeRandom and the
        // later Name keep the sentinel's values.
        Personality expected = Sentinel();
        expected.NodeMajor = 5;
        ExpectSameRecord(expected, personality);
        // A rejected value also leaves the stream in its fail state.
        EXPECT_TRUE(stream.fail());
    }
}

TEST(PersonalityReading, OverlongNameIsCutToFit) {
    const Personality read =
        ReadInto(Sentinel(), "START Name " + std::string(300, 'n') + "_x NodeMajor 5");
    Personality expected = Sentinel();
    expected.SetName(std::string(80, 'n').c_str());
    expected.NodeMajor = 5;
    ExpectSameRecord(expected, read);
}

TEST(PersonalityReading, NameStopsAtAnEmbeddedNulByte) {
    // The explicit length 28 keeps the nul byte and the text after it in the string. The name ends
    // at the nul, yet NodeMajor 5 after it is still read.
    const Personality read = ReadInto(Sentinel(), std::string("START Name Ab\0cd NodeMajor 5", 28));
    Personality expected = Sentinel();
    expected.SetName("Ab");
    expected.NodeMajor = 5;
    ExpectSameRecord(expected, read);
}

TEST(PersonalityReading, EndlessWordsAreReadWithoutOverrun) {
    // A million-character word, a key with a long tail (no longer a key), then real keys.
    const std::string text = "START " + std::string(1000000, 'A') + " NodeMajor" +
                             std::string(300, 'B') + " 7 NodeMinor 5 " + std::string(199, 'C') +
                             "NodeRandom 6";
    // Only NodeMinor changes. NodeMajor with 300 Bs attached is an unknown word, so its 7 is
    // skipped, and the 199 Cs glued before NodeRandom make that an unknown word too.
    Personality expected = Sentinel();
    expected.NodeMinor = 5;
    ExpectSameRecord(expected, ReadInto(Sentinel(), text));
}

TEST(PersonalityReading, EveryTruncationOfAFileLeavesOldOrNewValues) {
    Personality written;
    written.SetName("Cut Short");
    for (int i = 0; i < PERSONALITY_FACTORS; ++i)
        written.*PersonalityFactors[i].field = i % 2 ? INT32_MIN + i : INT32_MAX - i;
    const std::string text = Written(written);
    const Personality before = Sentinel();
    // Every prefix length, from empty text to the whole file, is read into the sentinel.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const Personality read = ReadInto(before, text.substr(0, length));
        const std::string name = read.Name;
        // A cut name is either a prefix of the written name, with underscores read back as blanks,
        // or the sentinel's Before if the Name line was never reached.
        ASSERT_TRUE(name == "Before" || std::string("Cut Short").rfind(name, 0) == 0)
            << "length " << length << ": " << name;
        for (const PersonalityFactor &factor : PersonalityFactors) {
            const int32_t value = read.*factor.field;
            // A cut-off number reads as a shorter number; the last line may hold any
            // prefix of its value, every earlier line its whole value or none.
            if (value != 42 && value != written.*factor.field) {
                const std::string full = std::to_string(written.*factor.field);
                ASSERT_EQ(0u, full.rfind(std::to_string(value), 0))
                    << "length " << length << " " << factor.key;
                // A partial value may appear only when the text was cut short.
                ASSERT_LT(length, text.size());
            }
        }
    }
    // The full text restores every field.
    ExpectSameRecord(written, ReadInto(before, text));
}

TEST(PersonalityReading, BinaryJunkNeverOverrunsTheName) {
    const std::vector<std::string> pieces = {"Name ",
                                             "NodeMajor ",
                                             "END ",
                                             "0x",
                                             "-",
                                             "0",
                                             "7",
                                             "9999999999",
                                             " ",
                                             "\r\n",
                                             "\t",
                                             std::string(1, '\0'),
                                             "_",
                                             "GameTreeMaxDepth ",
                                             std::string(120, 'q')};
    // A fixed seed makes every round repeatable when one fails.
    std::mt19937 generator(20240611);
    for (int round = 0; round < 300; ++round) {
        std::string junk = "START ";
        // Up to 199 parts, each either a random byte or a random piece: keys, END, number
        // fragments, nul, separators or a 120-character word.
        const int parts = static_cast<int>(generator() % 200);
        for (int i = 0; i < parts; ++i) {
            if (generator() % 2)
                junk += static_cast<char>(generator() % 256);
            else
                junk += pieces[generator() % pieces.size()];
        }
        Personality personality = Sentinel();
        std::istringstream stream(junk, std::ios::binary);
        ReadPersonality(stream, personality);
        // Whatever the mixture, the name never exceeds its 80-character limit.
        ASSERT_LE(std::strlen(personality.Name), 80u) << "round " << round;
    }
}

} // namespace
