#include "game_record.h"

#include <cstdio>

#include "json_value.h"

namespace {

std::string PlayerJson(const PlayerEntry &player) {
    return "{\"index\":" + std::to_string(player.index) + ",\"name\":" + JsonQuoted(player.name) +
           ",\"file\":" + JsonQuoted(player.file) + ",\"checksum\":" + JsonQuoted(player.checksum) +
           "}";
}

std::string TimesJson(const std::vector<int64_t> &micros) {
    std::string out = "[";
    for (std::size_t i = 0; i < micros.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(micros[i]);
    }
    return out + "]";
}

// Reads the fields of one record, naming the first one missing or of the wrong kind.
class RecordReader {
  public:
    RecordReader(const JsonValue &root, std::string &error) : root_(root), error_(error) {}

    bool Integer(const JsonValue &object, const char *key, int64_t low, int64_t high,
                 int64_t &out) {
        const JsonValue *v = object.Member(key);
        const auto number = v ? v->Integer() : std::nullopt;
        if (!number || *number < low || *number > high)
            return Fail(key);
        out = *number;
        return true;
    }

    bool Text(const JsonValue &object, const char *key, std::string &out) {
        const JsonValue *v = object.Member(key);
        if (!v || v->kind != JsonValue::Kind::String)
            return Fail(key);
        out = v->text;
        return true;
    }

    bool Flag(const char *key, bool &out) {
        const JsonValue *v = root_.Member(key);
        if (!v || v->kind != JsonValue::Kind::Bool)
            return Fail(key);
        out = v->boolean;
        return true;
    }

    bool Side(const char *key, bool allowNone, int16_t &out) {
        std::string word;
        if (!Text(root_, key, word))
            return false;
        if (word == "H")
            out = O_HORZ;
        else if (word == "V")
            out = O_VERT;
        else if (word == "none" && allowNone)
            out = O_NONE;
        else
            return Fail(key);
        return true;
    }

    bool Player(const char *key, PlayerEntry &player) {
        const JsonValue *v = root_.Member(key);
        if (!v || v->kind != JsonValue::Kind::Object)
            return Fail(key);
        int64_t index = 0;
        if (!Integer(*v, "index", 0, 1000, index) || !Text(*v, "name", player.name) ||
            !Text(*v, "file", player.file) || !Text(*v, "checksum", player.checksum))
            return false;
        player.index = static_cast<int>(index);
        return true;
    }

    bool Times(const char *key, std::vector<int64_t> &out) {
        const JsonValue *v = root_.Member(key);
        if (!v || v->kind != JsonValue::Kind::Array)
            return Fail(key);
        out.clear();
        for (const JsonValue &item : v->items) {
            const auto number = item.Integer();
            if (!number || *number < 0)
                return Fail(key);
            out.push_back(*number);
        }
        return true;
    }

    bool Seed(std::optional<uint64_t> &seed) {
        const JsonValue *v = root_.Member("seed");
        if (v && v->kind == JsonValue::Kind::Null) {
            seed.reset();
            return true;
        }
        const auto number = v ? v->Unsigned() : std::nullopt;
        if (!number)
            return Fail("seed");
        seed = *number;
        return true;
    }

  private:
    bool Fail(const char *key) {
        error_ = std::string("the field \"") + key + "\" is missing or not valid";
        return false;
    }

    const JsonValue &root_;
    std::string &error_;
};

} // namespace

const char *SideLetter(int16_t side) {
    return side == O_HORZ ? "H" : side == O_VERT ? "V" : "none";
}

std::string ResultLine(const GameRecord &record) {
    std::string line = "{\"seed\":";
    line += record.seed ? std::to_string(*record.seed) : "null";
    line += ",\"game\":" + std::to_string(record.game);
    line += ",\"width\":" + std::to_string(record.width);
    line += std::string(",\"tournament\":") + (record.tournament ? "true" : "false");
    line += std::string(",\"alternate\":") + (record.alternate ? "true" : "false");
    line += ",\"horz\":" + PlayerJson(record.horz);
    line += ",\"vert\":" + PlayerJson(record.vert);
    line += std::string(",\"first\":\"") + SideLetter(record.first) + "\"";
    line += std::string(",\"winner\":\"") + SideLetter(record.winner) + "\"";
    line += ",\"moves\":" + std::to_string(record.moves);
    line += ",\"horz_move_us\":" + TimesJson(record.horzMoveMicros);
    line += ",\"vert_move_us\":" + TimesJson(record.vertMoveMicros);
    return line + "}";
}

bool ParseResultLine(const std::string &line, GameRecord &record, std::string &error) {
    JsonValue root;
    if (!ParseJson(line, root, error))
        return false;
    if (root.kind != JsonValue::Kind::Object) {
        error = "not a JSON object";
        return false;
    }
    RecordReader read(root, error);
    GameRecord r;
    int64_t game = 0, width = 0, moves = 0;
    if (!read.Seed(r.seed) || !read.Integer(root, "game", 1, INT32_MAX, game) ||
        !read.Integer(root, "width", MIN_WIDTH, MAX_WIDTH, width) ||
        !read.Flag("tournament", r.tournament) || !read.Flag("alternate", r.alternate) ||
        !read.Player("horz", r.horz) || !read.Player("vert", r.vert) ||
        !read.Side("first", false, r.first) || !read.Side("winner", true, r.winner) ||
        !read.Integer(root, "moves", 0, INT32_MAX, moves) ||
        !read.Times("horz_move_us", r.horzMoveMicros) ||
        !read.Times("vert_move_us", r.vertMoveMicros))
        return false;
    r.game = static_cast<int>(game);
    r.width = static_cast<int>(width);
    r.moves = static_cast<int>(moves);
    record = std::move(r);
    return true;
}

std::string ContentChecksum(const std::string &bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
