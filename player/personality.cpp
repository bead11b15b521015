// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/personality.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/text_words.h"

const PersonalityFactor PersonalityFactors[PERSONALITY_FACTORS] = {
    {"NodeMajor", &Personality::NodeMajor},
    {"NodeMinor", &Personality::NodeMinor},
    {"NodeRandom", &Personality::NodeRandom},
    {"PathMajorSpan", &Personality::PathMajorSpan},
    {"PathMinorSpan", &Personality::PathMinorSpan},
    {"PathIsAnchored", &Personality::PathIsAnchored},
    {"PathIsWinner", &Personality::PathIsWinner},
    {"PathMemberCount", &Personality::PathMemberCount},
    {"BoardPathCount", &Personality::BoardPathCount},
    {"GamePredictability%", &Personality::GamePredictability},
    {"GameTreeMaxBreadth", &Personality::GameTreeMaxBreadth},
    {"GameTreeMaxDepth", &Personality::GameTreeMaxDepth},
    {"GameTreeValueFade%", &Personality::GameTreeValueFade},
    {"GameTreeBreadthTrim%", &Personality::GameTreeBreadthTrim},
};

namespace {

const char HEADER_LINE[] = "START 'Zarvik' Personality Definition ***";
const char TRAILER_LINE[] = "END   'Zarvik' Personality Definition ***";
const char LINE_END[] = "\r\n";
const char NAME_KEY[] = "Name";
// The first word of the trailer line; reading stops there.
const char TRAILER_WORD[] = "END";
// Longest word the reader keeps; the rest of a longer word is dropped.
constexpr std::size_t WORD_CHARS = 199;

// Length of a text held in a fixed field, which may lack its terminator.
std::size_t BoundedLength(const char *text, std::size_t limit) {
    std::size_t length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    return length;
}

const PersonalityFactor *FindFactor(const std::string &key) {
    for (const PersonalityFactor &factor : PersonalityFactors)
        if (key == factor.key)
            return &factor;
    return nullptr;
}

} // namespace

Personality::Personality()
    : Name{}, NodeMajor(1), NodeMinor(1), NodeRandom(1), PathMajorSpan(1), PathMinorSpan(1),
      PathIsAnchored(1), PathIsWinner(1), PathMemberCount(1), BoardPathCount(1),
      GamePredictability(1), GameTreeMaxBreadth(1), GameTreeMaxDepth(1), GameTreeValueFade(1),
      GameTreeBreadthTrim(1) {
    SetName("Mr._Uno_Everything");
}

void Personality::SetName(const char *name) {
    if (!name)
        name = "";
    const std::size_t length = BoundedLength(name, NAME_LENGTH);
    std::memmove(Name, name, length); // the name may be this record's own
    Name[length] = '\0';
}

std::ostream &WritePersonality(std::ostream &stream, const Personality &personality) {
    // Built as one text and written at once, so the stream's number format cannot change it.
    std::string text = HEADER_LINE;
    text += LINE_END;
    text += NAME_KEY;
    text += ' ';
    const std::size_t nameLength = BoundedLength(personality.Name, sizeof personality.Name);
    for (std::size_t i = 0; i < nameLength; ++i) {
        const char c = personality.Name[i];
        text += IsWordSpace(c) ? '_' : c;
    }
    text += LINE_END;
    for (const PersonalityFactor &factor : PersonalityFactors) {
        text += factor.key;
        text += ' ';
        text += std::to_string(personality.*factor.field);
        text += LINE_END;
    }
    text += TRAILER_LINE;
    text += LINE_END;
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    return stream;
}

std::istream &ReadPersonality(std::istream &stream, Personality &personality) {
    int factorsRead = 0;
    return ReadPersonality(stream, personality, factorsRead);
}

std::istream &ReadPersonality(std::istream &stream, Personality &personality, int &factorsRead) {
    factorsRead = 0;
    std::string word;
    // The first word (the "START" of the header) is skipped unexamined.
    ReadWord(stream, word, WORD_CHARS);
    // Words of up to WORD_CHARS characters: a longer word is cut to that length, and no
    // key is that long, so a cut word is simply not a key.
    while (ReadWord(stream, word, WORD_CHARS)) {
        // The word "END" opens the trailer line; whatever follows it is not read.
        if (word == TRAILER_WORD)
            break;
        if (word == NAME_KEY) {
            std::string name;
            if (!ReadWord(stream, name, WORD_CHARS))
                break;
            std::replace(name.begin(), name.end(), '_', ' ');
            // A name longer than the record holds is cut to NAME_LENGTH characters.
            personality.SetName(name.c_str());
            continue;
        }
        const PersonalityFactor *factor = FindFactor(word);
        if (!factor)
            continue;
        std::string number;
        bool cut = false;
        if (!ReadWord(stream, number, WORD_CHARS, &cut))
            break;
        // The value must be a whole word holding a signed 32-bit integer constant (decimal,
        // octal after a leading 0, hexadecimal after 0x). Anything else, including a number
        // outside the 32-bit range, ends the reading with the stream failed; the fields read
        // so far keep their new values.
        int64_t value = 0;
        if (cut || !ParseIntegerConstant(number, INT32_MIN, INT32_MAX, value)) {
            stream.setstate(std::ios::failbit);
            break;
        }
        personality.*factor->field = static_cast<int32_t>(value);
        ++factorsRead;
    }
    return stream;
}
