// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include <QApplication>

TApplication::~TApplication() {
    delete MainWindow.data();
}

void TApplication::InitInstance() {
    InitMainWindow();
    if (MainWindow)
        MainWindow->show();
}

int TApplication::Run() {
    InitInstance();
    // When InitMainWindow made no window, the message loop is skipped and Run returns Status
    // unchanged, 0 unless a subclass set it.
    if (!MainWindow)
        return Status;
    Status = QApplication::exec();
    return Status;
}
