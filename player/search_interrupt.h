// SPDX-License-Identifier: GPL-3.0-or-later
// The two outside facts a running search looks at in its stop test: the calendar time in
// whole seconds, and whether the user asked it to stop (a right press over the board). This is
// the one seam for both: whoever runs a search points the stop flag at its own for the length
// of the search, and tests install their own poll and clock here.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

using CalendarClock = std::function<int32_t()>;
using RightButtonPoll = std::function<bool()>;

// Each returns the previously installed function; an empty function restores the default
// (the system calendar clock; the poll reads the stop flag).
CalendarClock SetCalendarClock(CalendarClock clock);
RightButtonPoll SetRightButtonPoll(RightButtonPoll poll);

// The flag the default poll reads, set by the runner of a search from another thread; null
// (no search runs) reads as no press.
void SetStopFlag(const std::atomic<bool> *flag);

int32_t CalendarSeconds();
bool RightButtonPressed();
