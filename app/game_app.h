// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: creates the main window with the program's name as its title and,
// once the window shows, loads the accelerator table "ACCELERATORS_1".
#pragma once
#include "platform/application.h"

class TGameApp : public TApplication {
  public:
    explicit TGameApp(const char *name) : TApplication(name) {}

    void InitMainWindow() override;
    void InitInstance() override;
};
