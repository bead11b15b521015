// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_record.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "move_list.h"

namespace {

using Json = nlohmann::ordered_json; // keeps the fields in the order they are written

// The four fields are in the order Player reads them back, and ordered_json keeps that order in
// the line.
Json PlayerJson(const PlayerEntry &player) {
    return Json{{"index", player.index},
                {"name", player.name},
                {"file", player.file},
                {"checksum", player.checksum}};
}

// Reads the fields of one record, naming the first one missing or of the wrong kind.
class RecordReader {
  public:
    // Holds a reference to the caller's error string, so it must not outlive it. Every reading
    // method returns false after Fail has written there. The caller chains them with ||, so the
    // message names the first field that fails.
    explicit RecordReader(std::string &error) : error_(error) {}

    // nlohmann keeps a non-negative integer as unsigned and a negative one as signed;
    // is_number_integer accepts both, but 3.0 and "3" fail. For unsigned values the upper bound is
    // checked first, so the cast in the lower check cannot wrap while high fits int64_t. Example:
    // "game": 0 is unsigned, passes the upper bound, then fails 0 < 1 and names "game".
    bool Integer(const Json &object, const char *key, int64_t low, int64_t high, int64_t &out) {
        const auto v = object.find(key);
        if (v == object.end() || !v->is_number_integer())
            return Fail(key);
        // Non-negative numbers are read as unsigned: compare those as unsigned.
        if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(high) ||
                                          static_cast<int64_t>(v->get<uint64_t>()) < low
                                    : v->get<int64_t>() < low || v->get<int64_t>() > high)
            return Fail(key);
        out = v->get<int64_t>();
        return true;
    }

    bool Text(const Json &object, const char *key, std::string &out) {
        const auto v = object.find(key);
        if (v == object.end() || !v->is_string())
            return Fail(key);
        out = v->get<std::string>();
        return true;
    }

    // With absent set, a missing field takes that value; this is how an older line without
    // swap_sides reads as false. A field that is present must still be a boolean, and without
    // absent a missing field is an error.
    bool Flag(const Json &object, const char *key, bool &out, std::optional<bool> absent = {}) {
        const auto v = object.find(key);
        if (v == object.end() && absent) {
            out = *absent;
            return true;
        }
        if (v == object.end() || !v->is_boolean())
            return Fail(key);
        out = v->get<bool>();
        return true;
    }

    // Matches the exact, case-sensitive words SideLetter writes. "none" is accepted only with
    // allowNone, so "first" always ends as H or V.
    bool Side(const Json &object, const char *key, bool allowNone, int16_t &out) {
        std::string word;
        if (!Text(object, key, word))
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

    // The index is bounded to 0..1000 before the narrowing cast below, while name, file and
    // checksum may be any strings, empty ones included. On failure player may already hold some of
    // its fields.
    bool Player(const Json &object, const char *key, PlayerEntry &player) {
        const auto v = object.find(key);
        if (v == object.end() || !v->is_object())
            return Fail(key);
        int64_t index = 0;
        if (!Integer(*v, "index", 0, 1000, index) || !Text(*v, "name", player.name) ||
            !Text(*v, "file", player.file) || !Text(*v, "checksum", player.checksum))
            return false;
        player.index = static_cast<int>(index);
        return true;
    }

    // Every item must be a whole number from 0 to INT64_MAX. An empty array is accepted, and the
    // count is not compared with the moves.
    bool Times(const Json &object, const char *key, std::vector<int64_t> &out) {
        const auto v = object.find(key);
        if (v == object.end() || !v->is_array())
            return Fail(key);
        out.clear();
        for (const Json &item : *v) {
            if (!item.is_number_integer() ||
                (!item.is_number_unsigned() && item.get<int64_t>() < 0) ||
                (item.is_number_unsigned() && item.get<uint64_t>() > INT64_MAX))
                return Fail(key);
            out.push_back(item.get<int64_t>());
        }
        return true;
    }

    // Unlike the later optional fields, "seed" must be present. null means no seed; otherwise it
    // must be an unsigned integer, so a negative number fails.
    bool Seed(const Json &object, std::optional<uint64_t> &seed) {
        const auto v = object.find("seed");
        if (v != object.end() && v->is_null()) {
            seed.reset();
            return true;
        }
        if (v == object.end() || !v->is_number_unsigned())
            return Fail("seed");
        seed = v->get<uint64_t>();
        return true;
    }

    // A move list, when the field is there.
    bool List(const Json &object, const char *key, std::optional<std::string> &out) {
        const auto v = object.find(key);
        if (v == object.end()) {
            out.reset();
            return true;
        }
        // The move list is parsed only to check it; the nodes are dropped and the text is kept as
        // written.
        std::vector<PlacedNode> nodes;
        std::string reason;
        if (!v->is_string() || !ParseMoveList(v->get<std::string>(), nodes, reason))
            return Fail(key);
        out = v->get<std::string>();
        return true;
    }

    // Overwrites error with a message naming key and always returns false, so callers can return
    // its result directly.
    bool Fail(const char *key) {
        error_ = std::string("the field \"") + key + "\" is missing or not valid";
        return false;
    }

  private:
    std::string &error_;
};

} // namespace

// Any value other than O_HORZ and O_VERT is written as "none", O_NONE included.
const char *SideLetter(int16_t side) {
    return side == O_HORZ ? "H" : side == O_VERT ? "V" : "none";
}

std::string ResultLine(const GameRecord &record) {
    Json line;
    // A missing seed is written as null rather than left out, because the reader requires the
    // field.
    line["seed"] = record.seed ? Json(*record.seed) : Json(nullptr);
    line["game"] = record.game;
    line["width"] = record.width;
    line["tournament"] = record.tournament;
    line["alternate"] = record.alternate;
    line["horz"] = PlayerJson(record.horz);
    line["vert"] = PlayerJson(record.vert);
    line["first"] = SideLetter(record.first);
    line["winner"] = SideLetter(record.winner);
    line["moves"] = record.moves;
    line["horz_move_us"] = record.horzMoveMicros;
    line["vert_move_us"] = record.vertMoveMicros;
    // Fields added later are written only when they say something.
    if (record.swapSides)
        line["swap_sides"] = true;
    if (record.forfeit != O_NONE)
        line["forfeit"] = SideLetter(record.forfeit);
    if (!record.start.empty())
        line["start"] = record.start;
    if (record.played)
        line["played"] = *record.played;
    // Names and files are bytes from the user's files: bytes that are not UTF-8 are written
    // as U+FFFD rather than making the line unreadable.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parsing with exceptions off turns malformed text into a discarded value instead of a throw. The
// record is built in a local and assigned only when every field checks out, so on false record
// keeps its old contents.
bool ParseResultLine(const std::string &line, GameRecord &record, std::string &error) {
    const Json root = Json::parse(line, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    RecordReader read(error);
    GameRecord r;
    int64_t game = 0, width = 0, moves = 0;
    std::optional<std::string> start;
    if (!read.Seed(root, r.seed) || !read.Integer(root, "game", 1, INT32_MAX, game) ||
        !read.Integer(root, "width", MIN_WIDTH, MAX_WIDTH, width) ||
        !read.Flag(root, "tournament", r.tournament) ||
        !read.Flag(root, "alternate", r.alternate) || !read.Player(root, "horz", r.horz) ||
        !read.Player(root, "vert", r.vert) || !read.Side(root, "first", false, r.first) ||
        !read.Side(root, "winner", true, r.winner) ||
        !read.Integer(root, "moves", 0, INT32_MAX, moves) ||
        !read.Times(root, "horz_move_us", r.horzMoveMicros) ||
        !read.Times(root, "vert_move_us", r.vertMoveMicros) ||
        !read.Flag(root, "swap_sides", r.swapSides, false) || !read.List(root, "start", start) ||
        !read.List(root, "played", r.played))
        return false;
    // A forfeit must be H or V, and the winner must be set and differ from it. With sides H, V and
    // none, the only accepted pair is a winner opposite the side that forfeited, so a forfeit on
    // an undecided game is refused.
    if (root.contains("forfeit") &&
        (!read.Side(root, "forfeit", false, r.forfeit) || r.winner == r.forfeit ||
         r.winner == O_NONE))
        return read.Fail("forfeit");
    // These casts cannot narrow: game and moves were bounded by INT32_MAX, and width by
    // MIN_WIDTH..MAX_WIDTH.
    r.game = static_cast<int>(game);
    r.width = static_cast<int>(width);
    r.moves = static_cast<int>(moves);
    r.start = start.value_or("");
    record = std::move(r);
    return true;
}

// The offset basis and prime of 64-bit FNV-1a. Each byte is taken as unsigned, so bytes above 0x7F
// are not sign-extended; it is XORed in and then multiplied, wrapping modulo 2^64.
std::string ContentChecksum(const std::string &bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits plus the terminating zero. %016llx pads with leading zeros, so the
    // checksum always has 16 characters.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
