// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a computer search on a worker thread while the GUI thread waits in a local event loop
// that keeps painting. Input made meanwhile never acts on the board being searched: input to
// the board and to other windows is dropped, the menu bar and its menus keep working, and a
// command chosen meanwhile is kept, once, and run after the search has returned (those that
// replace the game first cut the search short). A right press over the board is noted for the
// search's stop test and handed to the board once the search has returned.
#pragma once
#include <functional>

class QObject;
class QWidget;
struct Node;

// Runs search and returns its node. boardWidget is the widget over which a right press stops
// it. Called on the GUI thread; not re-entrant (a nested call runs the search directly).
Node *RunSearch(QWidget *boardWidget, const std::function<Node *()> &search);

// True on the GUI thread while RunSearch waits: paints then only copy the back buffer.
bool SearchRunning();

// From the search's thread: queues job to run on the GUI thread (in the loop that waits for
// the search) and returns true; false, and nothing queued, when no search runs.
bool RunOnGuiThreadDuringSearch(std::function<void()> job);

// How a command chosen during a search is treated: run after the computer's move, or after
// cutting the search short as a right press does (for commands that replace the game).
enum class HeldCommand { AfterTheMove, CutShort };

// While a search runs, keeps command to be run once the search has returned and returns true;
// otherwise returns false and leaves the running to the caller. A command chosen again under
// the same key while it is kept is not kept twice. Kept commands run in the order they were
// first chosen; one whose context object is gone by then is dropped.
bool HoldCommandDuringSearch(QObject *context, int key, HeldCommand kind,
                             std::function<void()> command);

// Drops the first right press that a search kept for the board and that is still waiting to
// be delivered, if there is one. Events the system has not handed to the program yet cannot be
// seen and are left alone.
void DiscardFirstPendingMouseEvent();
