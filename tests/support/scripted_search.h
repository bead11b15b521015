// SPDX-License-Identifier: GPL-3.0-or-later
// The search's stop test as a test scripts it, through the model's one seam for it: answers of
// the right-button poll in order, then the poll that was installed before (the stop flag of a
// running search); calendar readings in order, the last one repeating, and without any the clock
// that was installed before. Installed for the object's life; read on the search thread.
#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>

#include "player/search_interrupt.h"

class ScriptedSearch {
  public:
    ScriptedSearch() {
        previousPoll_ = SetRightButtonPoll([this] { return Poll(); });
        previousClock_ = SetCalendarClock([this] { return Clock(); });
    }
    ~ScriptedSearch() {
        SetRightButtonPoll(previousPoll_);
        SetCalendarClock(previousClock_);
    }
    ScriptedSearch(const ScriptedSearch &) = delete;
    ScriptedSearch &operator=(const ScriptedSearch &) = delete;

    void QueueRightButtonAnswers(std::initializer_list<bool> answers) {
        std::lock_guard lock(mutex_);
        pollAnswers_.insert(pollAnswers_.end(), answers);
    }
    void QueueClockReadings(std::initializer_list<int32_t> readings) {
        std::lock_guard lock(mutex_);
        clockReadings_.insert(clockReadings_.end(), readings);
    }

  private:
    bool Poll() {
        {
            std::lock_guard lock(mutex_);
            if (!pollAnswers_.empty()) {
                const bool answer = pollAnswers_.front();
                pollAnswers_.pop_front();
                return answer;
            }
        }
        return previousPoll_();
    }

    int32_t Clock() {
        {
            std::lock_guard lock(mutex_);
            if (!clockReadings_.empty()) {
                lastReading_ = clockReadings_.front();
                clockReadings_.pop_front();
            }
            if (lastReading_)
                return *lastReading_;
        }
        return previousClock_();
    }

    std::mutex mutex_;
    std::deque<bool> pollAnswers_;
    std::deque<int32_t> clockReadings_;
    std::optional<int32_t> lastReading_;
    RightButtonPoll previousPoll_;
    CalendarClock previousClock_;
};
