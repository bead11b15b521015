// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-scroll notice of scroll bars: a dialog hears of a scroll bar
// once per scroll action, when the action ends, however far the bar moved meanwhile.
#pragma once
#include <functional>

class QScrollBar;

// Calls handler once at the end of every scroll action on bar: when the mouse button is
// released after a click or hold on an arrow or the trough or a drag of the thumb, when a
// scrolling key is released while the bar has the focus, and after each wheel turn. The call
// comes after the bar has finished with the event, so the handler may open a modal box.
// Changes of the bar's position made by code are not scroll actions.
void OnScrollActionEnded(QScrollBar *bar, std::function<void()> handler);
