// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <unistd.h>

#include "tune.h"

// Bad arguments exit with 2. Help and version are answered before anything runs. Progress output
// is turned on only when stderr is a terminal, and the exit status is the one RunTune returns.
int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseTuneOptions(args, error);
    if (!options) {
        std::cerr << "zarvik-tune: " << error << " (see zarvik-tune --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << TUNE_HELP;
        return 0;
    }
    if (options->version) {
        std::cout << "zarvik-tune " << ZARVIK_VERSION << '\n';
        return 0;
    }
    options->progress = isatty(STDERR_FILENO) == 1;
    return RunTune(*options, std::cout, std::cerr);
}
