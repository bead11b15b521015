// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide message reporter: one modal box per report, captioned by severity.
// The box itself is installable, so the GUI, the tests and the command-line tools each show
// reports their own way; critical reports end the process after the box.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

constexpr int16_t M_INTERNAL = -1;
constexpr int16_t M_MESSAGE = 0;
constexpr int16_t M_WARNING = 1;
constexpr int16_t M_ERROR = 2;
constexpr int16_t M_CRITICAL = 3;

// Shows one box with the caption and the (possibly multi-line) text and returns once the
// user has pressed OK.
using MessageBoxFunction = std::function<void(const std::string &caption, const std::string &text)>;

// Installs the box; an empty function restores the default, which writes to stderr.
// Returns the previously installed function.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction box);

// Sees every report (where, text, severity) before its box is shown; tests use it to check
// the reporting place, which the box of most severities does not show. Returns the previous.
using ReportObserver = std::function<void(const std::string &where, const std::string &text, int16_t severity)>;
ReportObserver SetReportObserver(ReportObserver observer);

// True for the severities after whose box the process ends.
bool IsCriticalSeverity(int16_t severity);

// The caption for a report: never longer than 199 bytes.
std::string ReportCaption(const char *where, int16_t severity);

// Always returns 0; aborts the process after the box for every severity other than
// M_INTERNAL, M_MESSAGE, M_WARNING and M_ERROR.
int16_t ReportMessage(const char *where, const char *text, int16_t severity);
