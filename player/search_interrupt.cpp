#include "player/search_interrupt.h"

#include <ctime>
#include <utility>

namespace {

int32_t SystemSeconds() { return static_cast<int32_t>(std::time(nullptr)); }
bool NoPress() { return false; }

CalendarClock &InstalledClock() {
    static CalendarClock clock = SystemSeconds;
    return clock;
}
RightButtonPoll &InstalledPoll() {
    static RightButtonPoll poll = NoPress;
    return poll;
}

} // namespace

CalendarClock SetCalendarClock(CalendarClock clock) {
    CalendarClock old = std::move(InstalledClock());
    InstalledClock() = clock ? std::move(clock) : CalendarClock(SystemSeconds);
    return old;
}

RightButtonPoll SetRightButtonPoll(RightButtonPoll poll) {
    RightButtonPoll old = std::move(InstalledPoll());
    InstalledPoll() = poll ? std::move(poll) : RightButtonPoll(NoPress);
    return old;
}

int32_t CalendarSeconds() { return InstalledClock()(); }
bool RightButtonPressed() { return InstalledPoll()(); }
