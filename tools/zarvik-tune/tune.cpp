// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/atomic_file.h"
#include "results_file.h"
#include "stop_signals.h"
#include "tune_games.h"
#include "tune_plot.h"
#include "tune_state.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string NowStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M", &utc);
    return text;
}

// Rounds to the nearest whole second, then writes H:MM:SS with hours unbounded, e.g. 3725.6 s
// becomes 3726, which is 1 hour, 62 % 60 = 2 minutes and 6 seconds: "1:02:06".
std::string Duration(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// The whole file as bytes, with no newline translation; an empty file gives empty text and true,
// and only a file that cannot be opened or a failed read gives false.
bool ReadText(const std::string &file, std::string &text) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

// The tuned factors of a personality as the state holds them.
Personality WithFactors(const Personality &base, const TuningFile &tuning,
                        const std::vector<double> &theta) {
    // Starts from a copy of the base, so every untuned field keeps the base's value; theta[i]
    // belongs to tuning.factors[i], and each one is written as the whole number RoundForPlay gives
    // within that factor's bounds.
    Personality p = base;
    for (std::size_t i = 0; i < tuning.factors.size(); ++i) {
        const TunedFactor &f = tuning.factors[i];
        p.*PersonalityFactors[f.index].field = RoundForPlay(theta[i], f.bounds);
    }
    return p;
}

// The real, unrounded values by factor key, in the tuning file's order, which the ordered JSON
// keeps.
Json FactorObject(const TuningFile &tuning, const std::vector<double> &values) {
    Json object = Json::object();
    for (std::size_t i = 0; i < tuning.factors.size(); ++i)
        object[tuning.factors[i].key] = values[i];
    return object;
}

// Reads back the whole numbers the games were actually played with, rather than the real values
// they came from.
Json PlayedObject(const TuningFile &tuning, const Personality &p) {
    Json object = Json::object();
    for (const TunedFactor &f : tuning.factors)
        object[f.key] = p.*PersonalityFactors[f.index].field;
    return object;
}

// The score a run follows: theta+'s against theta- in self-play, the mean of both against
// the pool in a gauntlet.
double ShownScore(const TuningFile &tuning, const IterationScore &score) {
    // In self-play every game has one theta+ and one theta- player, so plus + minus is always 1
    // and their mean would always be 0.5; plus alone carries the information there.
    return tuning.objective == TuneObjective::SelfPlay ? score.plus
                                                       : (score.plus + score.minus) / 2;
}

// Keeps the iteration lines of the iterations the state counts: a run killed between writing
// a line and the state left one more.
bool TrimLog(const std::string &log, int iterations, std::vector<PlotRow> *rows,
             const TuningFile &tuning, std::string &error) {
    // A missing log is not an error: there is nothing to trim or plot.
    std::error_code ec;
    if (!fs::exists(log, ec))
        return true;
    std::string text;
    if (!ReadText(log, text)) {
        error = "cannot read '" + log + "'";
        return false;
    }
    std::istringstream in(text);
    std::string kept;
    bool dropped = false;
    for (std::string line; std::getline(in, line);) {
        // Parses without exceptions: an unreadable line gives a discarded value, which is not an
        // object and so is dropped below.
        const Json j = Json::parse(line, nullptr, false);
        const auto it = j.is_object() ? j.find("iteration") : j.end();
        if (it == j.end() || !it->is_number_unsigned()) {
            dropped = true; // a line cut short by a kill
            continue;
        }
        // Lines for iterations past the state's count are dropped. Example: the state holds 40 and
        // the log ends with a line for 41 from a run killed before it saved its state.
        if (it->get<uint64_t>() > static_cast<uint64_t>(iterations)) {
            dropped = true;
            continue;
        }
        // Kept lines are copied as they were read, not reformatted.
        kept += line + '\n';
        if (rows) {
            PlotRow row;
            row.iteration = static_cast<int>(it->get<uint64_t>());
            // A line without a score plots at 0.5, and a factor missing from its theta plots at 0.
            row.score = j.value("score", 0.5);
            const auto theta = j.find("theta");
            for (const TunedFactor &f : tuning.factors)
                row.theta.push_back(
                    theta != j.end() && theta->is_object() ? theta->value(f.key, 0.0) : 0.0);
            rows->push_back(std::move(row));
        }
    }
    // The log is rewritten only when something was dropped, so an intact log is left untouched.
    if (dropped && !WriteFileAtomically(log, [&](std::ostream &s) { s << kept; })) {
        error = "cannot write '" + log + "'";
        return false;
    }
    return true;
}

} // namespace

// Steps 1 and 2 check all the input and refuse with 2 before any game is played; after that a
// failed write or a failed worker ends with 1, and a signal ends with the stop status.
int RunTune(const TuneOptions &options, std::ostream &out, std::ostream &err) {
    auto refuse = [&](const std::string &message) {
        err << "zarvik-tune: " << message << '\n';
        return 2;
    };
    auto failWrite = [&](const std::string &message) {
        err << "zarvik-tune: " << message << '\n';
        return 1;
    };

    // 1. The tuning file and everything it names, before the first game.
    TuningFile tuning;
    std::string error;
    if (!ReadTuningFile(options.tuningFile, tuning, error))
        return refuse(error);
    Personality base;
    std::string baseChecksum;
    if (!LoadPersonalityFile(tuning.base, base, error, &baseChecksum))
        return refuse(error);
    // The base's values become the first theta of a new run, so a base factor outside its bounds
    // is refused here.
    for (const TunedFactor &f : tuning.factors) {
        const int32_t value = base.*PersonalityFactors[f.index].field;
        if (value < f.bounds.low || value > f.bounds.high)
            return refuse("tuning file '" + options.tuningFile + "' line " +
                          std::to_string(f.line) + ": the base's " + f.key + " " +
                          std::to_string(value) + " lies outside the bounds");
    }
    TuneSetup setup;
    setup.tuning = &tuning;
    // Slots 0 and 1 are kept for theta+ and theta- and are filled anew each iteration; the pool
    // starts at index 2, matching PLUS, MINUS and opponent = 2 + p in IterationGames.
    setup.participants.resize(2);
    for (const std::string &file : tuning.pool) {
        Participant p;
        p.file = file;
        if (!LoadPersonalityFile(file, p.personality, error, &p.checksum))
            return refuse(error);
        setup.participants.push_back(std::move(p));
    }
    // An openings file given for width 0 is read for every tuned width; any other file is read
    // only for its own width.
    for (const auto &[width, file] : tuning.openingsFiles)
        for (const int16_t w : tuning.widths)
            if (width == 0 || width == w)
                if (!ReadOpeningsFile(file, w, setup.openings[w], error))
                    return refuse(error);

    std::error_code ec;
    // The --output path is checked now, so a path that cannot be written is refused before the
    // first game rather than after the last iteration.
    if (!options.outputFile.empty()) {
        // A bare file name has an empty parent path, so the current folder is checked instead.
        const fs::path folder = fs::path(options.outputFile).parent_path();
        if (fs::is_directory(options.outputFile, ec) ||
            !fs::is_directory(folder.empty() ? fs::path(".") : folder, ec))
            return refuse("--output '" + options.outputFile +
                          "' cannot be written: " + "it is a folder, or its folder does not exist");
    }
    // 2. The run's folder and its state: a new run, or the one --resume continues.
    const std::string dir = !options.outDir.empty()
                                ? options.outDir
                                : fs::path(options.tuningFile).stem().string() + "-tune";
    // The folder defaults to the tuning file's stem plus "-tune", e.g. "fast.toml" gives
    // "fast-tune".
    const std::string statePath = (fs::path(dir) / "state.json").string();
    const std::string logPath = (fs::path(dir) / "iterations.jsonl").string();
    if (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec))
        return refuse("cannot create the folder '" + dir + "'");
    TuneState state;
    // An existing state means an earlier run lives in this folder; without --resume it is refused
    // rather than overwritten.
    if (fs::exists(statePath, ec)) {
        if (!options.resume)
            return refuse("'" + dir +
                          "' holds a tuning run already: continue it with --resume, "
                          "or give another --out");
        std::string text;
        if (!ReadText(statePath, text))
            return refuse("cannot read the state file '" + statePath + "'");
        // The checksums must match, so a run is never continued with a changed tuning file or
        // base.
        if (!ParseStateText(text, state, error) ||
            !StateFitsTuning(state, tuning, baseChecksum, error))
            return refuse("the state file '" + statePath + "' " + error);
        // Without this, a run killed after appending a line but before saving its state would see
        // that iteration written twice once it is resumed.
        if (!TrimLog(logPath, state.iteration, nullptr, tuning, error))
            return failWrite(error);
    } else {
        // A new run: the log is created empty, which also clears any iterations.jsonl left behind
        // without a state, and the state is saved before the first game.
        state.tuningChecksum = tuning.checksum;
        state.baseChecksum = baseChecksum;
        state.started = NowStamp();
        for (const TunedFactor &f : tuning.factors)
            state.theta.emplace_back(f.key, base.*PersonalityFactors[f.index].field);
        if (!WriteFileAtomically(logPath, [](std::ostream &) {}) ||
            !WriteFileAtomically(statePath, [&](std::ostream &s) { s << StateText(state); }))
            return failWrite("cannot write in '" + dir + "'");
    }
    ResultsAppender log;
    if (!log.Open(logPath, error))
        return failWrite(error);

    // 3. The iterations: perturb, play, step; a line and the state after each. SIGINT or
    // SIGTERM cuts the search short and drops the iteration: the state holds the one before.
    StopSignals signals;
    setup.stop = StopSignals::Flag();
    const std::vector<SpsaBounds> bounds = tuning.Bounds();
    const std::vector<TuneGame> games = IterationGames(tuning);
    const auto started = std::chrono::steady_clock::now();
    // Progress is timed only over the iterations played by this process, since started is this
    // process's clock. Example: resuming from 40 gives 41, and after k = 45, done is 5.
    const int firstThisRun = state.iteration + 1;
    bool stopped = false;
    // Starts after the last saved iteration; when the state already holds every iteration, no game
    // is played and the run goes straight to step 4.
    for (int k = state.iteration + 1; k <= tuning.iterations; ++k) {
        std::vector<double> theta;
        // The state is the one source of theta, rebuilt at the start of each iteration and saved
        // at its end.
        for (const auto &entry : state.theta)
            theta.push_back(entry.second);
        // The signs depend only on (seed, k), so an iteration that is dropped and then resumed
        // plays with the same perturbation.
        const std::vector<int> delta = PerturbationSigns(tuning.seed, k, theta.size());
        // Both points use the same signs with opposite directions; each one is kept within its
        // bounds, so near a bound the two points can lie closer together than 2 c_k.
        const std::vector<double> plus = PerturbedPoint(theta, bounds, tuning.gains, k, delta, 1);
        const std::vector<double> minus = PerturbedPoint(theta, bounds, tuning.gains, k, delta, -1);
        setup.participants[PLUS].personality = WithFactors(base, tuning, plus);
        setup.participants[MINUS].personality = WithFactors(base, tuning, minus);
        // The names are set after WithFactors because the copy carries the base's name.
        setup.participants[PLUS].personality.SetName("theta+");
        setup.participants[MINUS].personality.SetName("theta-");

        IterationScore score;
        // A signal makes this return false with stopped set; the loop breaks before any step, so
        // the state still holds iteration k-1.
        if (!PlayIteration(setup, k, options.concurrency, score, stopped, error)) {
            if (stopped)
                break;
            return failWrite(error);
        }
        const std::vector<double> next =
            SpsaStep(theta, bounds, tuning.gains, k, delta, score.plus - score.minus);

        Json line;
        line["iteration"] = k;
        line["games"] = score.games;
        line["plus_score"] = score.plus;
        line["minus_score"] = score.minus;
        line["score"] = ShownScore(tuning, score);
        line["a_k"] = StepGain(tuning.gains, k);
        // c_k is written per factor because it scales with each factor's own start step.
        Json ck = Json::object(), signs = Json::object();
        for (std::size_t i = 0; i < tuning.factors.size(); ++i) {
            ck[tuning.factors[i].key] = PerturbationSize(bounds[i].step, tuning.gains, k);
            signs[tuning.factors[i].key] = delta[i];
        }
        line["c_k"] = ck;
        line["delta"] = signs;
        line["plus"] = PlayedObject(tuning, setup.participants[PLUS].personality);
        line["minus"] = PlayedObject(tuning, setup.participants[MINUS].personality);
        line["theta"] = FactorObject(tuning, next);
        // The line is appended before the state is saved; a kill between the two leaves an extra
        // line that TrimLog removes, while the reverse order could lose a line.
        if (!log.Append(line.dump(), error))
            return failWrite(error);

        state.iteration = k;
        state.games += score.games;
        for (std::size_t i = 0; i < next.size(); ++i)
            state.theta[i].second = next[i];
        if (!WriteFileAtomically(statePath, [&](std::ostream &s) { s << StateText(state); }))
            return failWrite("cannot write the state file '" + statePath + "'");

        if (options.progress) {
            // The time left is the mean time per iteration of this run times the iterations left.
            // Example: 100 s for 5 iterations with 55 left gives 1100 s, shown as "0:18:20".
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const int done = k - firstThisRun + 1;
            const double left = seconds / done * (tuning.iterations - k);
            // "\r" returns to the start of the line and "\033[K" clears whatever an earlier,
            // longer line left behind.
            err << "\riteration " << k << "/" << tuning.iterations << "  games " << state.games
                << "/"
                << static_cast<int64_t>(tuning.iterations) * static_cast<int64_t>(games.size())
                << "  elapsed " << Duration(seconds) << "  left ~" << Duration(left) << "\033[K"
                << std::flush;
        }
    }
    if (options.progress)
        err << "\r\033[K" << std::flush;
    // A signal noticed after the loop ended also counts as a stop, so no personality is written
    // and --resume is offered.
    if (stopped || StopSignals::Requested()) {
        out << "stopped by " << StopSignals::Name() << " after "
            << state.iteration << " of " << tuning.iterations
            << " iterations; to continue, run the same command with --resume\n";
        return StopSignals::ExitStatus();
    }

    // 4. The tuned personality, named for what it is and when the run began.
    std::vector<double> theta;
    for (const auto &entry : state.theta)
        theta.push_back(entry.second);
    Personality tuned = WithFactors(base, tuning, theta);
    // Turns the first eight characters of the stamp into YYYY-MM-DD.
    const std::string day = state.started.substr(0, 4) + "-" + state.started.substr(4, 2) + "-" +
                            state.started.substr(6, 2);
    tuned.SetName(
        (tuning.name.empty() ? std::string(base.Name) + " tuned " + day : tuning.name).c_str());
    // The default is DIR/STEM-STAMP.per, named for when the run began.
    const std::string perFile =
        !options.outputFile.empty()
            ? options.outputFile
            : (fs::path(dir) /
               (fs::path(options.tuningFile).stem().string() + "-" + state.started + ".per"))
                  .string();
    if (!WriteFileAtomically(perFile, [&](std::ostream &s) { WritePersonality(s, tuned); }))
        return failWrite("cannot write '" + perFile + "'");
    out << "tuned personality '" << tuned.Name << "' written to " << perFile << '\n';
    out << "iterations " << state.iteration << " games " << state.games << '\n';
    // Prints the base's whole number, the played whole number and the real theta behind it.
    for (std::size_t i = 0; i < tuning.factors.size(); ++i) {
        const TunedFactor &f = tuning.factors[i];
        out << "factor " << f.key << " " << base.*PersonalityFactors[f.index].field << " -> "
            << tuned.*PersonalityFactors[f.index].field << " (" << theta[i] << ")\n";
    }

    // 5. The plots; a missing gnuplot costs the pictures, not the run.
    if (options.plot) {
        std::vector<PlotRow> rows;
        // Reads the log again to get the plot rows; a resumed run's log holds the lines of every
        // earlier session too.
        if (!TrimLog(logPath, state.iteration, &rows, tuning, error))
            return failWrite(error);
        std::vector<std::string> keys;
        for (const TunedFactor &f : tuning.factors)
            keys.push_back(f.key);
        std::string message;
        // A plot failure only prints its message: the exit status stays 0.
        if (DrawTunePlots(dir, keys, rows, fs::path(options.tuningFile).stem().string(), message))
            out << "plots " << (fs::path(dir) / "factors.svg").string() << ' '
                << (fs::path(dir) / "score.svg").string() << '\n';
        else
            err << "zarvik-tune: " << message << '\n';
    }
    return 0;
}
