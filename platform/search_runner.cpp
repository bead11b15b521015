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

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>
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

// The application-wide filter: holds the user's input during a search, and drops a held event
// that was marked for discarding once it comes back.
class InputHold : public QObject {
  public:
    // A held input event, or a held command (event null).
    struct Held {
        QPointer<QObject> receiver;
        QEvent *event;
        std::function<void()> command;
    };
    struct Pending {
        QPointer<QObject> receiver;
        const QEvent *event;
        QEvent::Type type;
        bool discard;
    };

    QPointer<QWidget> boardWidget;
    bool holding = false;
    // The modal window that was up when the search began: a box raised since then (a report
    // from the search) is the only window that still takes input.
    QPointer<QWidget> modalAtStart;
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
        if (!holding || !IsInputEvent(event->type()) || !IsWidgetInput(receiver) ||
            InBoxRaisedDuringSearch(receiver))
            return false;
        if (event->type() == QEvent::MouseButtonPress && boardWidget &&
            IsWithin(receiver, boardWidget) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            rightPressNoted = true;
        held.push_back({receiver, event->clone(), {}});
        // A close request must be refused now and asked again afterwards.
        if (event->type() == QEvent::Close)
            event->ignore();
        else
            event->accept();
        return true;
    }

    bool InBoxRaisedDuringSearch(QObject *receiver) const {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && modal != modalAtStart && IsWithin(receiver, modal);
    }

    // Posts the held events and commands in the order they came, after whatever is already
    // waiting.
    void Redeliver() {
        std::erase_if(pending, [](const Pending &p) { return p.receiver.isNull(); });
        for (Held &h : held) {
            if (!h.receiver) {
                delete h.event;
                continue;
            }
            if (!h.event) {
                QMetaObject::invokeMethod(h.receiver.data(), std::move(h.command),
                                          Qt::QueuedConnection);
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
    // An open menu would act on the board being searched: it goes, as a press elsewhere
    // would close it.
    for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    hold->boardWidget = boardWidget;
    hold->modalAtStart = QApplication::activeModalWidget();
    hold->holding = true;
    rightPressNoted = false;
    SetStopFlag(&rightPressNoted);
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

bool HoldCommandDuringSearch(QObject *context, std::function<void()> command) {
    if (!searchRunning)
        return false;
    Hold()->held.push_back({context, nullptr, std::move(command)});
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
