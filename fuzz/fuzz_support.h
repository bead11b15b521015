// What the fuzz targets share: a report box that shows nothing, and a check that turns a
// broken expectation into a finding (libFuzzer keeps the input that caused it).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Installs a report box that shows nothing, so the reports damaged input causes stay quiet.
// A critical report still aborts after its box, and that abort is a finding.
void SilenceReports();

// The fuzzer's bytes as text.
inline std::string InputText(const uint8_t *data, std::size_t size) {
    return std::string(reinterpret_cast<const char *>(data), size);
}

// Prints what did not hold, then aborts.
[[noreturn]] void FuzzFailure(const char *what, const char *file, int line);

#define FUZZ_CHECK(condition)                                                                   \
    ((condition) ? static_cast<void>(0) : FuzzFailure(#condition, __FILE__, __LINE__))
