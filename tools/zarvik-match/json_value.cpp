/*
 * A recursive-descent JSON parser that turns one text into a JsonValue tree, plus the string
 * quoting used when writing. JsonReader walks the text with a single forward position and looks at
 * the first character of each value to pick the object, array, string, literal or number reader.
 * The object and array readers call back into ReadValue one level deeper. The first failure stores
 * its reason and unwinds the whole call chain, and ReadDocument then adds the 1-based character
 * where reading stopped. Numbers are kept as their written text and are converted only when
 * Integer or Unsigned is asked for. Object members stay in written order.
 */
#include "json_value.h"

#include <charconv>
#include <cstdio>

namespace {

// Values nested more than 16 levels below the top are refused, so the recursion stays bounded
// whatever the text holds.
constexpr int MAX_DEPTH = 16;

// Keeps a reference to the text, which must outlive the reader; pos_ only ever moves forward.
class JsonReader {
  public:
    explicit JsonReader(const std::string &text) : text_(text) {}

    bool ReadDocument(JsonValue &value, std::string &error) {
        if (!ReadValue(value, 0)) {
            // pos_ is where reading stopped. For "[1 2]" the message is "an array is not closed at
            // character 4".
            error = error_ + " at character " + std::to_string(pos_ + 1);
            return false;
        }
        SkipBlanks();
        // Only blanks may follow the value, so "1 2" fails here at character 3.
        if (pos_ != text_.size()) {
            error = "unexpected text after the end at character " + std::to_string(pos_ + 1);
            return false;
        }
        return true;
    }

  private:
    bool Fail(const char *reason) {
        error_ = reason;
        return false;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }

    // Moves past word only on a full match. compare clips at the text's end, so a word cut off by
    // the end of the text fails.
    bool Literal(const char *word) {
        const std::string w(word);
        if (text_.compare(pos_, w.size(), w) != 0)
            return false;
        pos_ += w.size();
        return true;
    }

    bool ReadValue(JsonValue &value, int depth) {
        if (depth > MAX_DEPTH)
            return Fail("nested too deeply");
        SkipBlanks();
        if (pos_ >= text_.size())
            return Fail("the line ends where a value should be");
        const char c = text_[pos_];
        if (c == '{')
            return ReadObject(value, depth);
        if (c == '[')
            return ReadArray(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return ReadString(value.text);
        }
        if (Literal("null")) {
            value.kind = JsonValue::Kind::Null;
            return true;
        }
        if (Literal("true") || Literal("false")) {
            value.kind = JsonValue::Kind::Bool;
            // After "true" the character four back is 't'; after "false" it is 'a'.
            value.boolean = text_[pos_ - 4] == 't';
            return true;
        }
        return ReadNumber(value);
    }

    // Takes an optional minus, then a run of digits, '.', 'e', 'E', '+' and '-', as long as the
    // first character after the minus is a digit. The text is kept as written, and Integer or
    // Unsigned decide later whether it is a whole number.
    bool ReadNumber(JsonValue &value) {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-')
            ++pos_;
        const std::size_t digits = pos_;
        while (pos_ < text_.size() &&
               ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.' ||
                text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' ||
                text_[pos_] == '-'))
            ++pos_;
        // This is also the fallback for any character no other reader takes, hence "not a value"
        // for "x" or "-x".
        if (pos_ == digits || text_[digits] < '0' || text_[digits] > '9')
            return Fail("not a value");
        value.kind = JsonValue::Kind::Number;
        value.text = text_.substr(start, pos_ - start);
        return true;
    }

    // Exactly four characters must be consumed by from_chars in base 16; "00e9" gives 0xE9.
    bool ReadHex4(unsigned &code) {
        if (pos_ + 4 > text_.size())
            return Fail("a \\u escape is cut short");
        auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        if (ec != std::errc() || ptr != text_.data() + pos_ + 4)
            return Fail("a \\u escape needs four hexadecimal digits");
        pos_ += 4;
        return true;
    }

    // Four hex digits give at most 0xFFFF, so one to three bytes suffice. For example, 0xE9
    // becomes 0xC3 0xA9.
    static void AppendUtf8(std::string &out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Called with pos_ on the opening quote and leaves it after the closing one. Bytes from 0x80
    // up are copied as they are, while raw bytes below 0x20 are refused.
    bool ReadString(std::string &out) {
        ++pos_; // the opening quote
        out.clear();
        while (pos_ < text_.size()) {
            const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return Fail("a control character inside a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            // A backslash at the very end of the text falls through to "a string is not closed".
            if (pos_ >= text_.size())
                break;
            const char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                if (!ReadHex4(code))
                    return false;
                AppendUtf8(out, code);
                break;
            }
            default:
                return Fail("an unknown escape inside a string");
            }
        }
        return Fail("a string is not closed");
    }

    // Skips the character if it comes next (after blanks).
    bool Take(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Reads the items of an array or the members of an object after its opening bracket: no
    // item before an immediate closing bracket, otherwise items separated by commas.
    template <typename ReadItem>
    bool ReadItems(char close, const char *unclosed, ReadItem readItem) {
        // Steps over the opening bracket. A trailing comma as in "[1,]" fails inside readItem,
        // since ']' is not a value.
        ++pos_;
        if (Take(close))
            return true;
        do {
            if (!readItem())
                return false;
        } while (Take(','));
        // After the last item only the closing bracket may follow; a missing comma, as in "[1 2]",
        // reports the bracket as unclosed.
        return Take(close) || Fail(unclosed);
    }

    bool ReadArray(JsonValue &value, int depth) {
        value.kind = JsonValue::Kind::Array;
        return ReadItems(']', "an array is not closed", [&] {
            value.items.emplace_back();
            return ReadValue(value.items.back(), depth + 1);
        });
    }

    bool ReadObject(JsonValue &value, int depth) {
        value.kind = JsonValue::Kind::Object;
        return ReadItems('}', "an object is not closed", [&] {
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != '"')
                return Fail("a member name is missing");
            std::string key;
            if (!ReadString(key))
                return false;
            if (!Take(':'))
                return Fail("a colon is missing");
            // Members are appended in written order and repeated names are all kept.
            value.members.emplace_back(std::move(key), JsonValue());
            return ReadValue(value.members.back().second, depth + 1);
        });
    }

    const std::string &text_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

// Searches linearly in written order. Returns null for a non-object or a missing key, and the
// first match when a key repeats.
const JsonValue *JsonValue::Member(const std::string &key) const {
    if (kind != Kind::Object)
        return nullptr;
    for (const auto &[name, member] : members)
        if (name == key)
            return &member;
    return nullptr;
}

namespace {

// from_chars must consume the whole text, so "1.5" and "1e3" are not whole numbers. A value out of
// the type's range also gives none, and "-1" gives none for uint64_t.
template <typename Number> std::optional<Number> WholeNumber(const JsonValue &value) {
    Number number = 0;
    if (value.kind != JsonValue::Kind::Number)
        return std::nullopt;
    const char *end = value.text.data() + value.text.size();
    auto [ptr, ec] = std::from_chars(value.text.data(), end, number);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<int64_t> JsonValue::Integer() const {
    return WholeNumber<int64_t>(*this);
}

std::optional<uint64_t> JsonValue::Unsigned() const {
    return WholeNumber<uint64_t>(*this);
}

bool ParseJson(const std::string &text, JsonValue &value, std::string &error) {
    // The value is reset first so nothing from a previous parse stays in it.
    value = JsonValue();
    return JsonReader(text).ReadDocument(value, error);
}

std::string JsonQuoted(const std::string &text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
