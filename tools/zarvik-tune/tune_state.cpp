// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
// The reader compares this text exactly, so a state file that carries any other format line is
// rejected rather than guessed at.
constexpr const char *STATE_FORMAT = "zarvik-tune state 1";
// This cap of 1 MiB is checked before any JSON parsing, so an oversized file is refused without
// being parsed.
constexpr std::size_t MAX_STATE_BYTES = 1 << 20;

// A checksum is exactly 16 lowercase hexadecimal digits, so uppercase digits or any other length
// fail.
bool IsChecksum(const std::string &text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// This checks only the shape of "YYYYMMDD-HHMM": eight digits, a dash at index 8, then four
// digits. The digits are not range-checked, so a month of 13 still passes.
bool IsStarted(const std::string &text) {
    if (text.size() != 13 || text[8] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 8 && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

} // namespace

// ordered_json keeps insertion order, so the fields come out in this order and theta keeps the
// vector's factor order, which StateFitsTuning later compares position by position. A dump indent
// of -1 gives one line, and the replace handler substitutes invalid UTF-8 instead of throwing.
std::string StateText(const TuneState &state) {
    Json root;
    root["format"] = STATE_FORMAT;
    root["tuning_checksum"] = state.tuningChecksum;
    root["base_checksum"] = state.baseChecksum;
    root["started"] = state.started;
    root["iteration"] = state.iteration;
    root["games"] = state.games;
    Json theta = Json::object();
    for (const auto &[key, value] : state.theta)
        theta[key] = value;
    root["theta"] = theta;
    return root.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

// The result is built in a local TuneState and moved into state only after every check passes, so
// a failed parse leaves the caller's state unchanged.
bool ParseStateText(const std::string &text, TuneState &state, std::string &error) {
    if (text.size() > MAX_STATE_BYTES) {
        error = "is longer than any state file";
        return false;
    }
    // With allow_exceptions set to false, malformed JSON yields a discarded value instead of an
    // exception.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    auto text_of = [&](const char *key, std::string &out) {
        const auto v = root.find(key);
        if (v == root.end() || !v->is_string())
            return false;
        out = v->get<std::string>();
        return true;
    };
    auto fail = [&](const char *key) {
        error = std::string("has no valid \"") + key + "\"";
        return false;
    };
    TuneState s;
    std::string format;
    if (!text_of("format", format) || format != STATE_FORMAT)
        return fail("format");
    if (!text_of("tuning_checksum", s.tuningChecksum) || !IsChecksum(s.tuningChecksum))
        return fail("tuning_checksum");
    if (!text_of("base_checksum", s.baseChecksum) || !IsChecksum(s.baseChecksum))
        return fail("base_checksum");
    if (!text_of("started", s.started) || !IsStarted(s.started))
        return fail("started");
    // is_number_unsigned rejects negative and fractional values, and the cap of 1000000 keeps the
    // cast to int in range.
    const auto iteration = root.find("iteration");
    if (iteration == root.end() || !iteration->is_number_unsigned() ||
        iteration->get<uint64_t>() > 1000000)
        return fail("iteration");
    s.iteration = static_cast<int>(iteration->get<uint64_t>());
    const auto games = root.find("games");
    if (games == root.end() || !games->is_number_unsigned() ||
        games->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        return fail("games");
    s.games = static_cast<int64_t>(games->get<uint64_t>());
    // At most 64 factors are accepted, and the entries are read in file order because ordered_json
    // keeps it.
    const auto theta = root.find("theta");
    if (theta == root.end() || !theta->is_object() || theta->size() > 64)
        return fail("theta");
    for (const auto &[key, value] : theta->items()) {
        // Integer values are accepted too and converted to double.
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            return fail("theta");
        s.theta.emplace_back(key, value.get<double>());
    }
    state = std::move(s);
    return true;
}

// The checks run in order and the first mismatch sets error. Equal iteration counts pass, so the
// state of a finished run still fits.
bool StateFitsTuning(const TuneState &state, const TuningFile &tuning,
                     const std::string &baseChecksum, std::string &error) {
    if (state.tuningChecksum != tuning.checksum) {
        error = "belongs to another tuning file (or this one was changed)";
        return false;
    }
    if (state.baseChecksum != baseChecksum) {
        error = "belongs to another base personality (or the base file was changed)";
        return false;
    }
    if (state.iteration > tuning.iterations) {
        error = "counts more iterations than the tuning file asks for";
        return false;
    }
    if (state.theta.size() != tuning.factors.size()) {
        error = "does not hold the factors the tuning file tunes";
        return false;
    }
    // Keys are compared by position, which relies on both lists being in the personality's field
    // order.
    for (std::size_t i = 0; i < state.theta.size(); ++i) {
        const TunedFactor &f = tuning.factors[i];
        if (state.theta[i].first != f.key) {
            error = "does not hold the factors the tuning file tunes";
            return false;
        }
        const double v = state.theta[i].second;
        // The negated form also rejects NaN, for which both comparisons are false.
        if (!(v >= f.bounds.low && v <= f.bounds.high)) {
            error = "holds " + f.key + " outside its bounds";
            return false;
        }
    }
    return true;
}
