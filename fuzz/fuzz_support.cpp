#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/report.h"

void SilenceReports() {
    SetMessageBoxFunction([](const std::string &, const std::string &) {});
}

void FuzzFailure(const char *what, const char *file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}
