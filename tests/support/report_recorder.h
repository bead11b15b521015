// SPDX-License-Identifier: GPL-3.0-or-later
// Records every report instead of showing a box, for as long as it lives.
#pragma once
#include <string>
#include <vector>

#include "engine/report.h"

// One report as the observer received it; caption stays empty unless a message box follows it.
struct RecordedReport {
    std::string where;
    std::string text;
    int16_t severity;
    std::string caption;
};

class ReportRecorder {
  public:
    // The previous hooks are kept so the destructor can reinstall them. The box hook only fills in
    // the caption of the latest report, so a box shown before any report is dropped.
    ReportRecorder() {
        oldObserver_ = SetReportObserver([this](const std::string &where, const std::string &text,
                                                int16_t severity) {
            reports.push_back({where, text, severity, ""});
        });
        oldBox_ = SetMessageBoxFunction([this](const std::string &caption, const std::string &) {
            if (!reports.empty())
                reports.back().caption = caption;
        });
    }
    ~ReportRecorder() {
        SetReportObserver(oldObserver_);
        SetMessageBoxFunction(oldBox_);
    }
    // Copying is deleted because both installed lambdas capture this object's address.
    ReportRecorder(const ReportRecorder &) = delete;
    ReportRecorder &operator=(const ReportRecorder &) = delete;

    // Report texts in the order they were recorded.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto &r : reports)
            texts.push_back(r.text);
        return texts;
    }

    std::vector<RecordedReport> reports;

  private:
    ReportObserver oldObserver_;
    MessageBoxFunction oldBox_;
};
