// The two outside facts a running search looks at in its stop test: the calendar time in
// whole seconds, and whether the user pressed the right button over the board since the
// search began. The GUI installs its own; tests install a fake clock and scripted presses.
#pragma once
#include <cstdint>
#include <functional>

using CalendarClock = std::function<int32_t()>;
using RightButtonPoll = std::function<bool()>;

// Each returns the previously installed function; an empty function restores the default
// (the system calendar clock; no press ever).
CalendarClock SetCalendarClock(CalendarClock clock);
RightButtonPoll SetRightButtonPoll(RightButtonPoll poll);

int32_t CalendarSeconds();
bool RightButtonPressed();
