// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuning_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/board.h"
#include "game_record.h"
#include "player/personality.h"

// Failures come back as values, not exceptions; toml++ is compiled into this file alone.
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

namespace {

constexpr int MAX_ITERATIONS = 1000000;
constexpr int MAX_PAIRS = 10000;
constexpr int MAX_POOL = 64;
constexpr int MAX_OPENING_MOVES = 40;
constexpr int MAX_TIME_LIMIT = 3600;
constexpr int64_t MAX_SEED = INT64_MAX;

// Absolute names, and any name when folder is empty, pass through unchanged. Other names are
// joined to folder and normalised lexically without touching the disk, so folder "runs/a" and
// "../base.per" give "runs/base.per".
std::string Resolve(const std::string &folder, const std::string &name) {
    const std::filesystem::path path(name);
    if (path.is_absolute() || folder.empty())
        return name;
    return (std::filesystem::path(folder) / path).lexically_normal().string();
}

// The factor a key names: the key of a ".per" file, or the same without its percent sign.
int FactorIndex(const std::string &key) {
    // This is a linear search over all factors. For example, "GamePredictability" matches the
    // factor whose key is "GamePredictability%", and -1 means no factor matched.
    for (int i = 0; i < PERSONALITY_FACTORS; ++i) {
        const std::string k = PersonalityFactors[i].key;
        if (key == k || (k.back() == '%' && key == k.substr(0, k.size() - 1)))
            return i;
    }
    return -1;
}

// Reads the values of one table, naming the line of the first one it cannot use.
class TableReader {
  public:
    // The reader keeps a reference to the caller's error string, which must outlive it, and every
    // Fail writes into that string.
    TableReader(std::string &error) : error_(error) {}

    // Fail always returns false, so a caller can write "return read.Fail(...)"; the line comes
    // from the node's source region as toml++ records it.
    bool Fail(const toml::node &node, const std::string &reason) {
        error_ = "line " + std::to_string(node.source().begin.line) + ": " + reason;
        return false;
    }

    // Only TOML integers pass, so 3.0 is refused, and both bounds are inclusive.
    bool Integer(const toml::node &node, const std::string &key, int64_t low, int64_t high,
                 int64_t &out) {
        const auto *v = node.as_integer();
        if (!v || v->get() < low || v->get() > high)
            return Fail(node, "'" + key + "' must be a whole number from " + std::to_string(low) +
                                  " to " + std::to_string(high));
        out = v->get();
        return true;
    }

    // TOML integers are widened to double, and isfinite rejects TOML's inf and nan before the
    // inclusive range test.
    bool Real(const toml::node &node, const std::string &key, double low, double high,
              double &out) {
        double value = 0;
        if (const auto *i = node.as_integer())
            value = static_cast<double>(i->get());
        else if (const auto *f = node.as_floating_point())
            value = f->get();
        else
            return Fail(node, "'" + key + "' must be a number");
        if (!std::isfinite(value) || value < low || value > high)
            return Fail(node, "'" + key + "' must lie from " + Number(low) + " to " + Number(high));
        out = value;
        return true;
    }

    // Empty text and text with an embedded NUL are both refused.
    bool Text(const toml::node &node, const std::string &key, std::string &out) {
        const auto *v = node.as_string();
        if (!v || v->get().empty() || v->get().find('\0') != std::string::npos)
            return Fail(node, "'" + key + "' must be a text that is not empty");
        out = v->get();
        return true;
    }

    // Trailing zeros are trimmed, and then the dot if nothing follows it: "2.500000" becomes "2.5"
    // and "1000000000.000000" becomes "1000000000".
    static std::string Number(double x) {
        std::string text = std::to_string(x);
        while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
            const bool dot = text.back() == '.';
            text.pop_back();
            if (dot)
                break;
        }
        return text;
    }

  private:
    std::string &error_;
};

// The stored key is the canonical one from PersonalityFactors, so "K" and "K%" both yield the same
// key and index.
bool ReadFactor(TableReader &read, const std::string &key, const toml::node &node,
                TuningFile &tuning) {
    const int index = FactorIndex(key);
    if (index < 0)
        return read.Fail(node, "'" + key + "' is not a personality factor");
    const auto *table = node.as_table();
    if (!table)
        return read.Fail(node, "factor '" + key + "' takes { min = L, max = H, step = S }");
    TunedFactor f;
    f.key = PersonalityFactors[index].key;
    f.index = index;
    f.line = static_cast<int>(node.source().begin.line);
    bool haveMin = false, haveMax = false, haveStep = false;
    for (auto &&[k, v] : *table) {
        const std::string name(k.str());
        int64_t whole = 0;
        if (name == "min" || name == "max") {
            // min and max must be whole numbers within int32 and are kept as doubles in bounds.
            if (!read.Integer(v, key + "." + name, INT32_MIN, INT32_MAX, whole))
                return false;
            (name == "min" ? f.bounds.low : f.bounds.high) = static_cast<double>(whole);
            (name == "min" ? haveMin : haveMax) = true;
        } else if (name == "step") {
            // The lower limit of 1e-9 makes the step strictly positive.
            if (!read.Real(v, key + ".step", 1e-9, 4294967295.0, f.bounds.step))
                return false;
            haveStep = true;
        } else {
            return read.Fail(v, "factor '" + key + "' has no setting '" + name +
                                    "' (min, max and step)");
        }
    }
    if (!haveMin || !haveMax || !haveStep)
        return read.Fail(node, "factor '" + key + "' needs min, max and step");
    // The negated comparison also refuses equal bounds.
    if (!(f.bounds.low < f.bounds.high))
        return read.Fail(node, "factor '" + key + "' needs min below max");
    // With min 0 and max 10, a step of 10 passes and a step of 12 fails.
    if (f.bounds.step > f.bounds.high - f.bounds.low)
        return read.Fail(node, "factor '" + key + "' has a step wider than its bounds");
    // Duplicates are found by index, so naming both "K" and "K%" counts as naming the factor
    // twice.
    for (const TunedFactor &other : tuning.factors)
        if (other.index == index)
            return read.Fail(node, "factor '" + key + "' is named twice");
    tuning.factors.push_back(f);
    return true;
}

// haveA reports whether the file gave A, so ReadTop can supply a default after every key has been
// read.
bool ReadSpsa(TableReader &read, const toml::node &node, TuningFile &tuning, bool &haveA) {
    const auto *table = node.as_table();
    if (!table)
        return read.Fail(node, "'spsa' must be a table");
    for (auto &&[k, v] : *table) {
        const std::string name(k.str());
        SpsaGains &g = tuning.gains;
        // Any name not matched in this chain falls through to Fail, which yields false.
        bool ok =
            name == "a"       ? read.Real(v, "spsa.a", 1e-9, 1e9, g.a)
            : name == "A"     ? read.Real(v, "spsa.A", 0, 1e9, g.A)
            : name == "alpha" ? read.Real(v, "spsa.alpha", 1e-3, 2, g.alpha)
            : name == "gamma"
                ? read.Real(v, "spsa.gamma", 0, 1, g.gamma)
                : read.Fail(v, "'spsa' has no setting '" + name + "' (a, A, alpha and gamma)");
        if (!ok)
            return false;
        haveA = haveA || name == "A";
    }
    return true;
}

bool ReadOpenings(TableReader &read, const toml::node &node, const std::string &folder,
                  TuningFile &tuning) {
    std::string file;
    // A single file name is stored under width 0, which ReadTop treats as covering every width.
    if (node.is_string()) {
        if (!read.Text(node, "openings", file))
            return false;
        tuning.openingsFiles[0] = Resolve(folder, file);
        return true;
    }
    const auto *table = node.as_table();
    if (!table)
        return read.Fail(node, "'openings' takes a file, or a file for each width");
    for (auto &&[k, v] : *table) {
        const std::string name(k.str());
        int width = 0;
        // The length test runs first, so stoi only sees one or two digits and cannot overflow. The
        // assignment inside the condition sets width for the range test.
        if (name.size() > 2 || name.empty() ||
            name.find_first_not_of("0123456789") != std::string::npos ||
            (width = std::stoi(name)) < MIN_WIDTH || width > MAX_WIDTH)
            return read.Fail(v, "'openings' takes widths from 6 to 20 as keys, not '" + name + "'");
        if (!read.Text(v, "openings." + name, file))
            return false;
        tuning.openingsFiles[static_cast<int16_t>(width)] = Resolve(folder, file);
    }
    // This catches a table with no entries, such as "openings = {}".
    if (tuning.openingsFiles.empty())
        return read.Fail(node, "'openings' names no file");
    return true;
}

// One pass handles the top-level keys in whatever order the file lists them, and the first failure
// returns. seen and the remembered nodes feed the checks that need several settings together,
// which can only run after the loop.
bool ReadTop(const toml::table &root, const std::string &folder, TuningFile &tuning,
             std::string &error) {
    TableReader read(error);
    bool haveA = false;
    const toml::node *openings = nullptr, *widthsNode = nullptr;
    std::set<std::string> seen;
    for (auto &&[k, v] : root) {
        const std::string key(k.str());
        seen.insert(key);
        int64_t whole = 0;
        std::string text;
        bool ok = true;
        if (key == "base") {
            ok = read.Text(v, key, text);
            tuning.base = Resolve(folder, text);
        } else if (key == "name") {
            ok = read.Text(v, key, tuning.name);
            // NAME_LENGTH is the limit applied here; the message states it as 80 characters.
            if (ok && tuning.name.size() > static_cast<std::size_t>(Personality::NAME_LENGTH))
                ok = read.Fail(v, "'name' is longer than 80 characters");
        } else if (key == "iterations") {
            ok = read.Integer(v, key, 1, MAX_ITERATIONS, whole);
            tuning.iterations = static_cast<int>(whole);
        } else if (key == "pairs") {
            ok = read.Integer(v, key, 1, MAX_PAIRS, whole);
            tuning.pairs = static_cast<int>(whole);
        } else if (key == "seed") {
            // A seed of 0 is allowed; INT64_MAX is the ceiling because Integer reads into int64_t.
            ok = read.Integer(v, key, 0, MAX_SEED, whole);
            tuning.seed = static_cast<uint64_t>(whole);
        } else if (key == "time_limit") {
            ok = read.Integer(v, key, 0, MAX_TIME_LIMIT, whole);
            tuning.timeLimit = static_cast<int32_t>(whole);
        } else if (key == "random_openings") {
            ok = read.Integer(v, key, 1, MAX_OPENING_MOVES, whole);
            tuning.randomOpenings = static_cast<int>(whole);
        } else if (key == "openings") {
            // The node is kept so the later cross-checks can report the line of 'openings'.
            openings = &v;
            ok = ReadOpenings(read, v, folder, tuning);
        } else if (key == "widths") {
            widthsNode = &v;
            const auto *list = v.as_array();
            if (!list || list->empty())
                ok = read.Fail(v, "'widths' must be a list of board widths, such as [8, 10]");
            // The loop condition tests list again, so a missing array stops it after the Fail
            // above.
            for (std::size_t i = 0; ok && list && i < list->size(); ++i) {
                ok = read.Integer(*list->get(i), "widths", MIN_WIDTH, MAX_WIDTH, whole);
                // Each width is compared with the widths already read, so [8, 8] fails on the
                // second 8.
                for (int16_t w : tuning.widths)
                    if (ok && w == whole)
                        ok = read.Fail(*list->get(i), "'widths' names a width twice");
                tuning.widths.push_back(static_cast<int16_t>(whole));
            }
        } else if (key == "objective") {
            ok = read.Text(v, key, text);
            if (ok && text != "self-play" && text != "gauntlet")
                ok = read.Fail(v, "'objective' is \"self-play\" or \"gauntlet\"");
            tuning.objective =
                text == "gauntlet" ? TuneObjective::Gauntlet : TuneObjective::SelfPlay;
        } else if (key == "pool") {
            const auto *list = v.as_array();
            if (!list || list->empty() || list->size() > MAX_POOL)
                ok = read.Fail(v, "'pool' must be a list of 1 to 64 personality files");
            for (std::size_t i = 0; ok && list && i < list->size(); ++i) {
                // Pool names are resolved like base, and none of them is opened here.
                ok = read.Text(*list->get(i), "pool", text);
                tuning.pool.push_back(Resolve(folder, text));
            }
        } else if (key == "spsa") {
            ok = ReadSpsa(read, v, tuning, haveA);
        } else if (key == "factors") {
            const auto *table = v.as_table();
            if (!table)
                ok = read.Fail(v, "'factors' must be a table of factors");
            else
                for (auto &&[fk, fv] : *table)
                    if (!(ok = ReadFactor(read, std::string(fk.str()), fv, tuning)))
                        break;
        } else {
            ok = read.Fail(v, "unknown setting '" + key + "'");
        }
        if (!ok)
            return false;
    }

    // Settings that only make sense together.
    for (const char *required : {"base", "iterations", "widths", "pairs", "factors"})
        if (!seen.count(required)) {
            // A key counts as present once it appears in the file, even if its value failed, but a
            // failing value has already returned false.
            error = std::string("lacks the setting '") + required + "'";
            return false;
        }
    // This catches a 'factors' table that is present but empty.
    if (tuning.factors.empty()) {
        error = "names no factor to tune in 'factors'";
        return false;
    }
    if (tuning.objective == TuneObjective::Gauntlet && tuning.pool.empty()) {
        error = "has objective \"gauntlet\" without a 'pool' of personality files";
        return false;
    }
    if (tuning.objective == TuneObjective::SelfPlay && !tuning.pool.empty()) {
        error = "has a 'pool', which only objective = \"gauntlet\" plays";
        return false;
    }
    // randomOpenings defaults to 0 and must be at least 1 when given, so a positive value means
    // the key was present.
    if (openings && tuning.randomOpenings > 0)
        return read.Fail(*openings, "'openings' and 'random_openings' do not go together");
    // A width-0 file covers all widths; otherwise every listed width needs its own entry. Extra
    // widths in the map are allowed.
    if (openings && !tuning.openingsFiles.count(0))
        for (int16_t w : tuning.widths)
            if (!tuning.openingsFiles.count(w))
                return read.Fail(*openings,
                                 "'openings' names no file for width " + std::to_string(w));
    // This is the same count as GamesPerIteration, in long long: 2 widths, 50 pairs and a gauntlet
    // pool of 3 give 2*50*2*6 = 1200. The cap of 100000 keeps that later int arithmetic small.
    const long long games = static_cast<long long>(tuning.widths.size()) * tuning.pairs * 2 *
                            (tuning.objective == TuneObjective::Gauntlet
                                 ? 2 * static_cast<long long>(tuning.pool.size())
                                 : 1);
    if (games > 100000)
        return read.Fail(*widthsNode, "an iteration of more than 100000 games is too long");
    // The default is a tenth of the iterations, so 500 iterations give A = 50.
    if (!haveA)
        tuning.gains.A = tuning.iterations / 10.0;
    // The factors in the order of the personality's fields, as every output lists them.
    std::sort(tuning.factors.begin(), tuning.factors.end(),
              [](const TunedFactor &x, const TunedFactor &y) { return x.index < y.index; });
    return true;
}

} // namespace

// The bounds follow the order of factors, which ReadTop sorts into field order.
std::vector<SpsaBounds> TuningFile::Bounds() const {
    std::vector<SpsaBounds> bounds;
    for (const TunedFactor &f : factors)
        bounds.push_back(f.bounds);
    return bounds;
}

// Each pair is two games. In a gauntlet, both perturbed personalities play every pool member,
// hence the extra 2 * pool size.
int TuningFile::GamesPerIteration() const {
    const int perWidth =
        pairs * 2 * (objective == TuneObjective::Gauntlet ? 2 * static_cast<int>(pool.size()) : 1);
    return perWidth * static_cast<int>(widths.size());
}

// The steps run in order: size cap, ASCII scan, TOML parse, then ReadTop into a local TuningFile.
// tuning is assigned only on success, and its file member is left for ReadTuningFile to set.
bool ParseTuningText(const std::string &text, const std::string &folder, TuningFile &tuning,
                     std::string &error) {
    if (text.size() > MAX_TUNING_FILE_BYTES) {
        error = "is longer than any tuning file (1 MB)";
        return false;
    }
    // The toml++ of Debian 12 (3.3) reaches an unreachable branch on some characters beyond
    // ASCII where it looks for white space, so none is handed to it.
    int line = 1;
    // Lines are counted as the scan goes, so the message can name the line of the first non-ASCII
    // byte.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            error = "line " + std::to_string(line) +
                    ": a character beyond ASCII (tuning files are ASCII text)";
            return false;
        }
        line += c == '\n';
    }
    // With TOML_EXCEPTIONS set to 0, a parse error comes back inside parse_result instead of being
    // thrown.
    toml::parse_result parsed = toml::parse(std::string_view(text));
    if (!parsed) {
        const toml::parse_error &e = parsed.error();
        error =
            "line " + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
        return false;
    }
    TuningFile t;
    if (!ReadTop(parsed.table(), folder, t, error))
        return false;
    // The checksum covers the exact text, so any change, even to a comment or to white space,
    // makes StateFitsTuning reject earlier state files.
    t.checksum = ContentChecksum(text);
    tuning = std::move(t);
    return true;
}

bool ReadTuningFile(const std::string &file, TuningFile &tuning, std::string &error) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // is_regular_file refuses directories, and passing ec keeps it from throwing.
    if (!std::filesystem::is_regular_file(file, ec) || !in) {
        error = "cannot open the tuning file '" + file + "'";
        return false;
    }
    std::string text;
    char buffer[65536];
    // The file is read in 64 KiB chunks, with gcount picking up the final partial one. Reading
    // stops once the text passes the cap, and ParseTuningText then reports the size.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_TUNING_FILE_BYTES)
            break;
    }
    // Only bad() counts as a read failure, because reaching the end of the file also sets failbit.
    if (in.bad()) {
        error = "cannot read the tuning file '" + file + "'";
        return false;
    }
    std::string reason;
    if (!ParseTuningText(text, std::filesystem::path(file).parent_path().string(), tuning,
                         reason)) {
        error = "tuning file '" + file + (reason.rfind("line ", 0) == 0 ? "' " : "': ") + reason;
        return false;
    }
    // The name is set here because ParseTuningText receives only the text.
    tuning.file = file;
    return true;
}
