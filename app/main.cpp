// Program entry: the Qt application, the desktop platform, and the game application "Zarvik!"
// run until its main window closes, in the per-user folder that holds the game's files. The
// command line is not used.
#include <QApplication>

#include "app/game_app.h"
#include "engine/report.h"
#include "platform/qt_platform.h"
#include "platform/user_folder.h"

int main(int argc, char **argv) {
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName("zarvik");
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
