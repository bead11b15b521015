#include "platform/search_runner.h"

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/main_window_handle.h"
#include "player/search_interrupt.h"

namespace {

std::atomic<bool> rightPressNoted{false};
bool searchRunning = false;

bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Close:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// True when receiver belongs to the main window: one of its widgets (not another top-level
// window such as a message box it owns), or an object (action, shortcut) that it holds.
bool BelongsToMainWindow(QObject *receiver) {
    QWidget *main = PublishedMainWindow();
    if (!main)
        return false;
    for (QObject *o = receiver; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget *>(o)->window() == main;
    }
    return false;
}

bool IsWithin(QObject *receiver, QWidget *widget) {
    for (QObject *o = receiver; o; o = o->parent())
        if (o == widget)
            return true;
    return false;
}

// The application-wide filter: holds the main window's input during a search, and drops a
// held event that was marked for discarding once it comes back.
class InputHold : public QObject {
  public:
    struct Held {
        QPointer<QObject> receiver;
        QEvent *event;
    };
    struct Pending {
        QPointer<QObject> receiver;
        const QEvent *event;
        QEvent::Type type;
        bool discard;
    };

    QPointer<QWidget> boardWidget;
    bool holding = false;
    std::vector<Held> held;
    std::deque<Pending> pending;

    bool eventFilter(QObject *receiver, QEvent *event) override {
        if (!pending.empty()) {
            // An event whose receiver is gone was dropped undelivered: its address may be
            // reused, so its entry must not match anything.
            std::erase_if(pending, [](const Pending &p) { return p.receiver.isNull(); });
            for (auto it = pending.begin(); it != pending.end(); ++it) {
                if (it->event != event)
                    continue;
                const bool discard = it->discard;
                pending.erase(it);
                if (discard) {
                    event->accept();
                    return true;
                }
                break;
            }
        }
        if (!holding || !IsInputEvent(event->type()) || !BelongsToMainWindow(receiver))
            return false;
        if (event->type() == QEvent::MouseButtonPress && boardWidget &&
            IsWithin(receiver, boardWidget) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            rightPressNoted = true;
        held.push_back({receiver, event->clone()});
        // A close request must be refused now and asked again afterwards.
        if (event->type() == QEvent::Close)
            event->ignore();
        else
            event->accept();
        return true;
    }

    // Posts the held events in the order they came, after whatever is already waiting.
    void Redeliver() {
        std::erase_if(pending, [](const Pending &p) { return p.receiver.isNull(); });
        for (Held &h : held) {
            if (!h.receiver) {
                delete h.event;
                continue;
            }
            if (h.event->type() == QEvent::Close) {
                delete h.event;
                if (h.receiver->isWidgetType())
                    QMetaObject::invokeMethod(static_cast<QWidget *>(h.receiver.data()), "close",
                                              Qt::QueuedConnection);
                continue;
            }
            pending.push_back({h.receiver, h.event, h.event->type(), false});
            QCoreApplication::postEvent(h.receiver, h.event);
        }
        held.clear();
    }
};

InputHold *Hold() {
    static InputHold *hold = [] {
        auto *h = new InputHold;
        h->setParent(qApp);
        qApp->installEventFilter(h);
        return h;
    }();
    return hold;
}

} // namespace

Node *RunSearch(QWidget *boardWidget, const std::function<Node *()> &search) {
    if (searchRunning || !qApp)
        return search();
    InputHold *hold = Hold();
    hold->boardWidget = boardWidget;
    hold->holding = true;
    rightPressNoted = false;
    SetStopFlag(&rightPressNoted);
    searchRunning = true;

    Node *result = nullptr;
    std::atomic<bool> done{false};
    QEventLoop loop;
    std::thread worker([&] {
        result = search();
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    while (!done)
        loop.exec();
    worker.join();
    SetStopFlag(nullptr);

    searchRunning = false;
    hold->holding = false;
    hold->Redeliver();
    return result;
}

bool SearchRunning() {
    return searchRunning;
}

void DiscardFirstPendingMouseEvent() {
    InputHold *hold = Hold();
    for (auto &p : hold->pending) {
        if (p.receiver && !p.discard && IsMouseEvent(p.type)) {
            p.discard = true;
            return;
        }
    }
}
