#include <iostream>

#include "match.h"

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseMatchOptions(args, error);
    if (!options) {
        std::cerr << "zarvik-match: " << error << '\n' << MATCH_USAGE;
        return 2;
    }
    return RunMatch(*options, std::cout, std::cerr);
}
