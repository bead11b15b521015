// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_app.h"

#include "app/main_window.h"

void TGameApp::InitMainWindow() {
    // The window has no parent and takes the application's name as its title.
    MainWindow = new TMainWindow(nullptr, Name);
}

void TGameApp::InitInstance() {
    TApplication::InitInstance();
    // The cast gives null, and no accelerators load, when MainWindow is null or not a TMainWindow.
    if (auto *window = qobject_cast<TMainWindow *>(MainWindow.data()))
        window->InstallAcceleratorTable("ACCELERATORS_1");
}
