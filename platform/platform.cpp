// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <functional>
#include <future>
#include <memory>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include "platform/main_window_handle.h"
#include "platform/qt_platform.h"
#include "platform/search_runner.h"

namespace {

Platform *installed = nullptr;
std::function<void()> boxClosed;

// A box on the GUI thread, and the notice that it has closed.
Answer::Value ShowBox(const QString &caption, const QString &text, Buttons buttons) {
    const Answer::Value answer =
        CurrentPlatform().MessageBox(MainWindowHandle(), caption, text, buttons);
    if (boxClosed)
        boxClosed();
    return answer;
}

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
        return ShowBox(caption, text, buttons);
    // Widgets live on the GUI thread only: hand the box over and wait for the answer, which
    // comes back through a promise. A box that is never shown breaks the promise: Cancel.
    auto answer = std::make_shared<std::promise<Answer::Value>>();
    std::future<Answer::Value> answered = answer->get_future();
    std::function<void()> show = [answer, caption, text, buttons] {
        answer->set_value(ShowBox(caption, text, buttons));
    };
    answer.reset();
    // The search's own channel when it is the caller (visible to thread checkers), else Qt's.
    if (!RunOnGuiThreadDuringSearch(show))
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    show = nullptr;
    try {
        return answered.get();
    } catch (const std::future_error &) {
        return Answer::Cancel;
    }
}

void SetBoxClosedObserver(std::function<void()> observer) {
    boxClosed = std::move(observer);
}

void ShowReportBox(const std::string &caption, const std::string &text) {
    ShowMessageBox(QString::fromStdString(caption), QString::fromStdString(text), Buttons::Ok);
}
