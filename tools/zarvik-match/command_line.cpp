// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

bool ParseCommandLine(CLI::App &app, const std::vector<std::string> &args, std::string &error) {
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them so
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError &e) {
        // CLI11's message without its line breaks: the program prints one line.
        error = e.what();
        for (char &c : error)
            if (c == '\n')
                c = ' ';
        while (!error.empty() && error.back() == ' ')
            error.pop_back();
        return false;
    }
    return true;
}
