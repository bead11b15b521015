// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_dialog.h"

TAboutDlg::TAboutDlg(QWidget *parent) : TDialog(parent, "About") {
    // A click on control 101 runs RTAbout101, which closes the window.
    BindClick(101, [this] { RTAbout101(); });
}

void TAboutDlg::RTAbout101() {
    CloseWindow();
}
