// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune_options.h"

#include <CLI/CLI.hpp>

namespace {

constexpr int MAX_CONCURRENCY = 256;

std::string OneLine(std::string text) {
    for (char &c : text)
        if (c == '\n')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

std::optional<TuneOptions> ParseTuneOptions(const std::vector<std::string> &args,
                                            std::string &error) {
    TuneOptions options;
    CLI::App app{"zarvik-tune", "zarvik-tune"};
    app.set_help_flag(); // --help prints TUNE_HELP, written for people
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

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them so
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError &e) {
        error = OneLine(e.what());
        return std::nullopt;
    }
    if (options.help || options.version)
        return options;
    if (options.tuningFile.empty()) {
        error = "a tuning file is required";
        return std::nullopt;
    }
    options.plot = !noPlot;
    return options;
}
