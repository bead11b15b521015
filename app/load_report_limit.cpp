// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/load_report_limit.h"

#include <string>

LoadReportLimit::LoadReportLimit() {
    // The observer sees each report's severity just before its box is asked for.
    previousObserver_ = SetReportObserver(
        [this](const std::string &where, const std::string &text, int16_t severity) {
            // Kept for the box function, which runs next and lets critical reports past the limit.
            severity_ = severity;
            if (previousObserver_)
                previousObserver_(where, text, severity);
        });
    previousBox_ =
        SetMessageBoxFunction([this](const std::string &caption, const std::string &text) {
            // With five allowed, the first five reports show; after that only critical ones show,
            // and every other one is counted in hidden_.
            if (shown_ < SHOWN_REPORTS || IsCriticalSeverity(severity_)) {
                ++shown_;
                previousBox_(caption, text);
            } else {
                ++hidden_;
            }
        });
    installed_ = true;
}

LoadReportLimit::~LoadReportLimit() {
    Restore();
}

void LoadReportLimit::Restore() {
    if (!installed_)
        return;
    // Cleared first, so the destructor that runs after Finish does nothing.
    installed_ = false;
    // Restored before Finish reports, so its own count box goes through the previous box function.
    SetMessageBoxFunction(previousBox_);
    SetReportObserver(previousObserver_);
}

void LoadReportLimit::Finish(const char *where) {
    Restore();
    if (hidden_ == 0)
        return;
    // For example, hidden_ 3 gives "The file held 3 more problems that are not shown one by one."
    const std::string text = "The file held " + std::to_string(hidden_) + " more problem" +
                             (hidden_ == 1 ? "" : "s") + " that " + (hidden_ == 1 ? "is" : "are") +
                             " not shown one by one.";
    ReportMessage(where, text.c_str(), M_WARNING);
}
