// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps one file load from burying the player in boxes: while it is in force, the first
// few reports show their boxes as usual and later ones are counted instead (every report
// still reaches the report observer, and a critical one always shows its box); Finish shows
// one box with the count of problems that were not shown.
#pragma once
#include <cstdint>

#include "engine/report.h"

class LoadReportLimit {
  public:
    static constexpr int SHOWN_REPORTS = 5;

    LoadReportLimit();
    ~LoadReportLimit();
    LoadReportLimit(const LoadReportLimit &) = delete;
    LoadReportLimit &operator=(const LoadReportLimit &) = delete;

    // Restores the boxes and, when reports were held back, reports how many from where.
    void Finish(const char *where);

    int Hidden() const { return hidden_; }

  private:
    void Restore();

    MessageBoxFunction previousBox_;
    ReportObserver previousObserver_;
    int16_t severity_ = M_MESSAGE;
    int shown_ = 0;
    int hidden_ = 0;
    bool installed_ = false;
};
