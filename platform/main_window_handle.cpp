// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/main_window_handle.h"

#include <QPointer>
#include <QWidget>

namespace {
// A function-local QPointer clears itself when the window is destroyed, so both getters then
// return null.
QPointer<QWidget> &Published() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void PublishMainWindow(QWidget *window) {
    Published() = window;
}

QWidget *PublishedMainWindow() {
    return Published().data();
}

QWidget *MainWindowHandle() {
    QWidget *window = Published().data();
    // The attribute is set once the native window exists.
    if (window && window->testAttribute(Qt::WA_WState_Created))
        return window;
    return nullptr;
}
