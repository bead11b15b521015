// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own events standing in for window messages: the window timer's elapse and
// WM_COLORSCLOSED, the notice the Display Options dialog posts when it is destroyed.
#pragma once
#include <QEvent>

constexpr int WM_COLORSCLOSED = 0x008D;

constexpr QEvent::Type WindowTimerEventType = static_cast<QEvent::Type>(QEvent::User + 1);
constexpr QEvent::Type ColorsClosedEventType =
    static_cast<QEvent::Type>(QEvent::User + WM_COLORSCLOSED);

class WindowTimerEvent : public QEvent {
  public:
    explicit WindowTimerEvent(int timerId) : QEvent(WindowTimerEventType), id(timerId) {}
    int id;
};
