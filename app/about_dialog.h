// SPDX-License-Identifier: GPL-3.0-or-later
// The About dialog, built from the template "ABOUT": the program's name and version among
// icons; its Ok button (control 101) closes it.
#pragma once
#include "platform/dialog_window.h"

class TAboutDlg : public TDialog {
    Q_OBJECT
  public:
    explicit TAboutDlg(QWidget *parent);

    // Closes the dialog on a click of control 101.
    void RTAbout101();
};
