// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/report.h"

void SilenceReports() {
    // Both texts are ignored, so reports caused by damaged input show nothing.
    SetMessageBoxFunction([](const std::string &, const std::string &) {});
}

void CheckEmpty(const std::string &problem) {
    if (problem.empty())
        return;
    std::fprintf(stderr, "reader check failed: %s\n", problem.c_str());
    // Aborting turns the failed check into a crash that the fuzzer records.
    std::abort();
}
