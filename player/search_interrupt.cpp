// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/search_interrupt.h"

#include <ctime>
#include <utility>

namespace {

// Not owned here. A null pointer means no flag, which reads as not raised.
std::atomic<const std::atomic<bool> *> stopFlag{nullptr};

int32_t SystemSeconds() { return static_cast<int32_t>(std::time(nullptr)); }
// The default right-button poll reports whether the installed stop flag is raised.
bool StopFlagRaised() {
    const std::atomic<bool> *flag = stopFlag.load();
    return flag && flag->load();
}

// Function-local statics, so the defaults are set up on first use.
CalendarClock &InstalledClock() {
    static CalendarClock clock = SystemSeconds;
    return clock;
}
RightButtonPoll &InstalledPoll() {
    static RightButtonPoll poll = StopFlagRaised;
    return poll;
}

} // namespace

CalendarClock SetCalendarClock(CalendarClock clock) {
    CalendarClock old = std::move(InstalledClock());
    // An empty function puts the default back. The old one is returned so the caller can restore
    // it later.
    InstalledClock() = clock ? std::move(clock) : CalendarClock(SystemSeconds);
    return old;
}

RightButtonPoll SetRightButtonPoll(RightButtonPoll poll) {
    RightButtonPoll old = std::move(InstalledPoll());
    InstalledPoll() = poll ? std::move(poll) : RightButtonPoll(StopFlagRaised);
    return old;
}

void SetStopFlag(const std::atomic<bool> *flag) { stopFlag = flag; }

// Every search time check goes through whichever clock is installed now.
int32_t CalendarSeconds() { return InstalledClock()(); }
bool RightButtonPressed() { return InstalledPoll()(); }
