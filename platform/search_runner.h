// Runs a computer search on a worker thread while the GUI thread waits in a local event loop
// that keeps painting and holds back the user's input (mouse, keys, shortcuts, close requests)
// to every window but a box raised during the search. Open menus are closed when a search
// starts, and commands given meanwhile wait for its end. A right press over the board is noted
// for the search's stop test and, like every held event and command, delivered in order once
// the search has returned.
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

// While a search runs, keeps command to be run once the search has returned, in order with
// the input held meanwhile, and returns true; otherwise returns false and leaves the running to
// the caller. A command whose context object is gone by then is dropped.
bool HoldCommandDuringSearch(QObject *context, std::function<void()> command);

// Drops the first mouse event that a search held back and that is still waiting to be
// delivered to the main window, if there is one. Events the system has not handed to the
// program yet cannot be seen and are left alone.
void DiscardFirstPendingMouseEvent();
