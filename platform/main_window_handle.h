// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide reference to the main window, published at the start of its construction:
// message boxes are owned by it, the search's input hold guards it, dialogs post to it.
#pragma once

class QWidget;

// The main window object (null before it is published or after it is gone).
void PublishMainWindow(QWidget *window);
QWidget *PublishedMainWindow();

// The main window once its native window has been created, else null: a box shown before
// that has no owner.
QWidget *MainWindowHandle();
