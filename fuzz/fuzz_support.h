// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a report box that shows nothing, and a check that turns a
// problem into a finding (libFuzzer keeps the input that caused it).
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

// Does nothing for an empty text; otherwise prints the problem and aborts.
void CheckEmpty(const std::string &problem);
