// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <unistd.h>

#include "match.h"

int main(int argc, char **argv) {
    // argv[0], the program's name, is left out, as ParseMatchOptions expects.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseMatchOptions(args, error);
    if (!options) {
        std::cerr << "zarvik-match: " << error << " (see zarvik-match --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << MATCH_HELP;
        return 0;
    }
    if (options->version) {
        std::cout << "zarvik-match " << ZARVIK_VERSION << '\n';
        return 0;
    }
    // Progress is drawn only when stderr is a terminal, so redirected runs get no carriage-return
    // updates.
    options->progress = isatty(STDERR_FILENO) == 1;
    return RunMatch(*options, std::cout, std::cerr);
}
