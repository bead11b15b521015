// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune_options.h"

#include "command_line.h"

namespace {
// Upper bound that CLI::Range applies to --concurrency.
constexpr int MAX_CONCURRENCY = 256;
} // namespace

std::optional<TuneOptions> ParseTuneOptions(const std::vector<std::string> &args,
                                            std::string &error) {
    TuneOptions options;
    CLI::App app{"zarvik-tune", "zarvik-tune"};
    // With no arguments this removes CLI11's own help flag, so -h/--help becomes a plain flag
    // below and the caller prints TUNE_HELP.
    app.set_help_flag(); // --help prints TUNE_HELP, written for people
    // An option given more than once keeps its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    bool noPlot = false;
    app.add_option("tuning", options.tuningFile);
    app.add_option("--out", options.outDir);
    app.add_option("--output", options.outputFile);
    app.add_option("--concurrency", options.concurrency)->check(CLI::Range(1, MAX_CONCURRENCY));
    app.add_flag("--resume", options.resume);
    app.add_flag("--no-plot", noPlot);
    app.add_flag("-h,--help", options.help);
    app.add_flag("--version", options.version);

    if (!ParseCommandLine(app, args, error))
        return std::nullopt;
    // Help and version are answered before a tuning file is required.
    if (options.help || options.version)
        return options;
    if (options.tuningFile.empty()) {
        error = "a tuning file is required";
        return std::nullopt;
    }
    options.plot = !noPlot;
    return options;
}
