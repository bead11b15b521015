// SPDX-License-Identifier: GPL-3.0-or-later
// The tools' command lines, read by CLI11: one parse that turns a mistake into the one line
// the tools print before "(see ... --help)".
#pragma once
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// Parses args (without the program's name) into app's options; false with the error in
// one line when they do not fit.
bool ParseCommandLine(CLI::App &app, const std::vector<std::string> &args, std::string &error);
