// SPDX-License-Identifier: GPL-3.0-or-later
// The application object over the running QApplication: its name, the one main
// window it creates and owns, and the message loop that runs until that window closes.
#pragma once
#include <QPointer>
#include <QWidget>

class TApplication {
  public:
    explicit TApplication(const char *name) : Name(name) {}
    virtual ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Creates MainWindow (not yet shown).
    virtual void InitMainWindow() {}
    // InitMainWindow, then shows the main window.
    virtual void InitInstance();
    // InitInstance, then the message loop; returns the application's status.
    int Run();

    const char *Name;
    QPointer<QWidget> MainWindow;
    int Status = 0;
};
