#include "platform/platform.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include "platform/main_window_handle.h"
#include "platform/qt_platform.h"

namespace {

Platform *installed = nullptr;

} // namespace

Platform *SetPlatform(Platform *platform) {
    Platform *old = installed;
    installed = platform;
    return old;
}

Platform &CurrentPlatform() {
    if (installed)
        return *installed;
    static QtPlatform fallback;
    return fallback;
}

Answer::Value ShowMessageBox(const QString &caption, const QString &text, Buttons buttons) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return CurrentPlatform().MessageBox(MainWindowHandle(), caption, text, buttons);
    // Widgets live on the GUI thread only: hand the box over and wait for the answer.
    Answer::Value answer = Answer::Cancel;
    QMetaObject::invokeMethod(
        app,
        [&] { answer = CurrentPlatform().MessageBox(MainWindowHandle(), caption, text, buttons); },
        Qt::BlockingQueuedConnection);
    return answer;
}

void ShowReportBox(const std::string &caption, const std::string &text) {
    ShowMessageBox(QString::fromStdString(caption), QString::fromStdString(text), Buttons::Ok);
}
