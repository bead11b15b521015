// A small JSON reader and the string quoting of the writer, enough for the results files of
// zarvik-match. The reader takes any text: it never recurses deeper than a fixed limit and
// reports the first fault instead of guessing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // a string's characters, or a number as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member called key of an object, or none.
    const JsonValue *Member(const std::string &key) const;
    std::optional<int64_t> Integer() const;
    std::optional<uint64_t> Unsigned() const;
};

// Parses one complete JSON text. False, with the reason in error, when it is not one.
bool ParseJson(const std::string &text, JsonValue &value, std::string &error);

// The string in double quotes, with quotes, backslashes and control characters escaped.
std::string JsonQuoted(const std::string &text);
