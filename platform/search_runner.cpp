// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/search_runner.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QSocketNotifier>
#include <QWidget>

#include "player/search_interrupt.h"

namespace {

// Set by a right press over the board or by a command that cuts the search short; the search's
// stop test reads it.
std::atomic<bool> stopRequested{false};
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

// True for widgets and for objects a widget holds (actions, shortcuts). A window-system window
// (which passes its events on to its widget) is not one: its widget's events are held instead.
bool IsWidgetInput(QObject *receiver) {
    for (QObject *o = receiver; o; o = o->parent())
        if (o->isWidgetType())
            return true;
    return false;
}

bool IsWithin(QObject *receiver, QWidget *widget) {
    for (QObject *o = receiver; o; o = o->parent())
        if (o == widget)
            return true;
    return false;
}

// Input that the menu bar and its menus use: it opens and walks menus, and the commands it
// gives are kept by whoever runs them. Menu shortcuts and accelerators reach their actions and
// shortcuts as Shortcut events.
bool IsMenuInput(QObject *receiver, QEvent::Type type) {
    if (type == QEvent::Shortcut &&
        (qobject_cast<QAction *>(receiver) || qobject_cast<QShortcut *>(receiver)))
        return true;
    for (QObject *o = receiver; o && o->isWidgetType(); o = o->parent())
        if (qobject_cast<QMenuBar *>(o) || qobject_cast<QMenu *>(o))
            return true;
    return false;
}

// The application-wide filter: during a search, drops the user's input but for the menus, a
// box raised by the search, and a right press over the board, which is kept; turns a close
// request of the board's window into a kept command; and drops a kept press that was marked
// for discarding once it comes back.
class InputHold : public QObject {
  public:
    // A right press kept for the board.
    struct Held {
        QPointer<QObject> receiver;
        QEvent *event;
    };
    // A command kept to run after the search.
    struct Kept {
        QPointer<QObject> context;
        int key;
        std::function<void()> command;
    };
    struct Pending {
        QPointer<QObject> receiver;
        const QEvent *event;
        QEvent::Type type;
        bool discard;
    };
    // The key of a close request of the board's window.
    static constexpr int CLOSE_KEY = -1;

    QPointer<QWidget> boardWidget;
    bool holding = false;
    // The modal window that was up when the search began: a box raised since then (a report
    // from the search) is the only window that still takes input.
    QPointer<QWidget> modalAtStart;
    std::vector<Held> held;
    std::vector<Kept> kept;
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
        const QEvent::Type type = event->type();
        if (!holding || !IsInputEvent(type) || !IsWidgetInput(receiver) ||
            InBoxRaisedDuringSearch(receiver) || IsMenuInput(receiver, type))
            return false;
        if (type == QEvent::Close) {
            // Refused now; a close request of the board's window is Exit, which cuts the
            // search short and asks again afterwards.
            event->ignore();
            if (boardWidget && receiver == boardWidget->window()) {
                QPointer<QWidget> window = boardWidget->window();
                Keep(window, CLOSE_KEY, HeldCommand::CutShort, [window] {
                    if (window)
                        window->close();
                });
            }
            return true;
        }
        if (type == QEvent::MouseButtonPress && boardWidget && IsWithin(receiver, boardWidget) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            stopRequested = true;
            held.push_back({receiver, event->clone()});
        }
        event->accept();
        return true;
    }

    void Keep(QObject *context, int key, HeldCommand kind, std::function<void()> command) {
        if (kind == HeldCommand::CutShort)
            stopRequested = true;
        for (const Kept &k : kept)
            if (k.key == key && k.context == context)
                return;
        kept.push_back({context, key, std::move(command)});
    }

    bool InBoxRaisedDuringSearch(QObject *receiver) const {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal != modalAtStart && IsWithin(receiver, modal);
    }

    // Posts the kept right presses, then the kept commands in the order they were first
    // chosen, after whatever is already waiting.
    void Redeliver() {
        std::erase_if(pending, [](const Pending &p) { return p.receiver.isNull(); });
        for (Held &h : held) {
            if (!h.receiver) {
                delete h.event;
                continue;
            }
            pending.push_back({h.receiver, h.event, h.event->type(), false});
            QCoreApplication::postEvent(h.receiver, h.event);
        }
        held.clear();
        for (Kept &k : kept)
            if (k.context)
                QMetaObject::invokeMethod(k.context.data(), std::move(k.command),
                                          Qt::QueuedConnection);
        kept.clear();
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

// The search thread's way to the GUI thread: jobs queued under a lock and a byte written to a
// pipe that the GUI thread watches. Lock and pipe make the hand-over visible to thread checkers,
// which cannot see inside the uninstrumented Qt libraries.
class GuiChannel {
  public:
    explicit GuiChannel(std::function<void()> afterJobs) : afterJobs_(std::move(afterJobs)) {
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
            std::abort();
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { RunJobs(); });
    }
    ~GuiChannel() {
        notifier_.reset();
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    GuiChannel(const GuiChannel &) = delete;
    GuiChannel &operator=(const GuiChannel &) = delete;

    // From the search thread.
    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        const char wake = 1;
        while (::write(fds_[1], &wake, 1) < 0 && errno == EINTR) {
        }
    }

  private:
    void RunJobs() {
        char bytes[64];
        while (::read(fds_[0], bytes, sizeof bytes) > 0) {
        }
        std::deque<std::function<void()>> jobs;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(jobs_);
        }
        for (auto &job : jobs)
            job();
        afterJobs_();
    }

    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::function<void()> afterJobs_;
};

// The channel of the running search, set on the GUI thread before its thread starts.
std::atomic<GuiChannel *> channel{nullptr};

} // namespace

Node *RunSearch(QWidget *boardWidget, const std::function<Node *()> &search) {
    if (searchRunning || !qApp)
        return search();
    InputHold *hold = Hold();
    hold->boardWidget = boardWidget;
    hold->modalAtStart = QApplication::activeModalWidget();
    hold->holding = true;
    stopRequested = false;
    SetStopFlag(&stopRequested);
    searchRunning = true;

    Node *result = nullptr;
    std::atomic<bool> done{false};
    QEventLoop loop;
    GuiChannel toGui([&] {
        if (done)
            loop.quit();
    });
    channel = &toGui;
    std::thread worker([&] {
        result = search();
        done = true;
        toGui.Post([] {});
    });
    while (!done)
        loop.exec();
    worker.join();
    channel = nullptr;
    SetStopFlag(nullptr);

    searchRunning = false;
    hold->holding = false;
    hold->Redeliver();
    return result;
}

bool RunOnGuiThreadDuringSearch(std::function<void()> job) {
    GuiChannel *toGui = channel;
    if (!toGui)
        return false;
    toGui->Post(std::move(job));
    return true;
}

bool HoldCommandDuringSearch(QObject *context, int key, HeldCommand kind,
                             std::function<void()> command) {
    if (!searchRunning)
        return false;
    Hold()->Keep(context, key, kind, std::move(command));
    return true;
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
