// SPDX-License-Identifier: GPL-3.0-or-later
#include "stop_signals.h"

#include "player/search_interrupt.h"

namespace {
// Handed to the search through SetStopFlag and to callers through Flag().
std::atomic<bool> stopRequested{false};
volatile std::sig_atomic_t stopSignal = 0;

// Only stores a value, which is what a handler may do. A later signal overwrites the earlier one's
// number.
void NoteStop(int signal) {
    stopSignal = signal;
    stopRequested.store(true);
}
} // namespace

// Both values are reset so each StopSignals starts clear. The previous handlers are kept so the
// destructor can restore them.
StopSignals::StopSignals() {
    stopRequested.store(false);
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a wait for the workers returns at once
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    SetStopFlag(&stopRequested);
}

StopSignals::~StopSignals() {
    SetStopFlag(nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

const std::atomic<bool> *StopSignals::Flag() { return &stopRequested; }

bool StopSignals::Requested() { return stopRequested.load(); }

// Any value other than SIGINT, including no signal yet, gives 143.
int StopSignals::ExitStatus() { return 128 + (stopSignal == SIGINT ? SIGINT : SIGTERM); }

const char *StopSignals::Name() { return stopSignal == SIGINT ? "SIGINT" : "SIGTERM"; }
