// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM while a match or a tuning runs: for as long as a StopSignals lives, either
// signal is noted in a flag that cuts the search in progress short (the search's stop flag)
// and that the tool reads at its next game or iteration boundary.
#pragma once
#include <atomic>
#include <csignal>

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // Set once a signal came; the flag the match's games and workers watch.
    static const std::atomic<bool> *Flag();
    static bool Requested();
    // 128 plus the signal that came (130 for SIGINT, 143 for SIGTERM): the tool's exit status.
    static int ExitStatus();
    // "SIGINT" or "SIGTERM".
    static const char *Name();

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};
