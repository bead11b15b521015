// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scroll_action.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace {

// Watches the bar's own input events and reports the end of each action once the bar has
// handled the event that ended it.
class ScrollActionWatcher : public QObject {
  public:
    // Parented to the bar, so the watcher is deleted with the bar; the filter watches only that
    // bar.
    ScrollActionWatcher(QScrollBar *bar, std::function<void()> handler)
        : QObject(bar), bar_(bar), handler_(std::move(handler)) {
        bar->installEventFilter(this);
    }

  protected:
    // It always returns false, so the bar still handles every event itself.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != bar_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A left press only arms the watcher; only the left release that follows an armed
            // press gives a notice, and a release alone is ignored.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                pressed_ = true;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && pressed_) {
                pressed_ = false;
                NotifyLater();
            }
            break;
        case QEvent::Wheel:
            NotifyLater();
            break;
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Auto-repeat releases are skipped, so holding an arrow key gives one notice, at the
            // final release.
            if (!key->isAutoRepeat() && IsScrollKey(key->key()))
                NotifyLater();
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    static bool IsScrollKey(int key) {
        return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
               key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
               key == Qt::Key_Home || key == Qt::Key_End;
    }

    // A queued call runs after the bar has handled the current event. The copies let the call
    // check whether the bar still exists and skip the handler if the bar is gone.
    void NotifyLater() {
        QPointer<QScrollBar> bar = bar_;
        std::function<void()> handler = handler_;
        QMetaObject::invokeMethod(
            bar_,
            [bar, handler] {
                if (bar && handler)
                    handler();
            },
            Qt::QueuedConnection);
    }

    QScrollBar *bar_;
    std::function<void()> handler_;
    // Set by a left press and cleared by the left release that reports it.
    bool pressed_ = false;
};

} // namespace

// A null bar is ignored; the watcher lives as long as the bar, and nothing is returned that could
// remove it sooner.
void OnScrollActionEnded(QScrollBar *bar, std::function<void()> handler) {
    if (bar)
        new ScrollActionWatcher(bar, std::move(handler));
}
