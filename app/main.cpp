// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the Qt application, the desktop platform, and the game application "Zarvik!"
// run until its main window closes, in the per-user folder that holds the game's files. The
// command line is not used.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/game_app.h"
#include "engine/report.h"
#include "platform/qt_platform.h"
#include "platform/user_folder.h"
#include "resources/resource_check.h"

int main(int argc, char **argv) {
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName("zarvik");
    // Without its menus, dialogs and help the game cannot be played: say what is missing.
    if (const QStringList missing = MissingResources(); !missing.isEmpty()) {
        const QString text = MissingResourcesText(missing);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, "Zarvik!", text);
        return 1;
    }
    EnterUserFolder();
    QtPlatform platform;
    SetPlatform(&platform);
    // Reports of the model show as the platform's message boxes.
    SetMessageBoxFunction(ShowReportBox);
    int status = 0;
    {
        TGameApp application("Zarvik!");
        status = application.Run();
    }
    SetMessageBoxFunction({});
    SetPlatform(nullptr);
    return status;
}
