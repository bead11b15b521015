// Runs a computer search on a worker thread while the GUI thread waits in a local event loop
// that keeps painting and holds back the main window's input (mouse, keys, shortcuts, close
// requests). A right press over the board is noted for the search's stop test and, like
// every held event, delivered in order once the search has returned.
#pragma once
#include <functional>

class QWidget;
struct Node;

// Runs search and returns its node. boardWidget is the widget over which a right press stops
// it. Called on the GUI thread; not re-entrant (a nested call runs the search directly).
Node *RunSearch(QWidget *boardWidget, const std::function<Node *()> &search);

// True on the GUI thread while RunSearch waits: paints then only copy the back buffer.
bool SearchRunning();

// Drops the first mouse event that a search held back and that is still waiting to be
// delivered to the main window, if there is one. Events the system has not handed to the
// program yet cannot be seen and are left alone.
void DiscardFirstPendingMouseEvent();
