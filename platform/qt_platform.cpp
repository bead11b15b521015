// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include "platform/dialog_window.h"
#include "platform/help_window.h"
#include "platform/user_files.h"
#include "platform/window_events.h"

// The elapsed timer starts here, so TickCount counts milliseconds from the construction of this
// platform object.
QtPlatform::QtPlatform() {
    sinceStart_.start();
}

Answer::Value QtPlatform::MessageBox(QWidget *owner, const QString &caption, const QString &text,
                                     Buttons buttons) {
    // Buttons::Ok shows OK alone; OkCancel adds Cancel, and SaveDiscardCancel shows Save, Discard
    // and Cancel instead.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == Buttons::OkCancel)
        shown = QMessageBox::Ok | QMessageBox::Cancel;
    else if (buttons == Buttons::SaveDiscardCancel)
        shown = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, caption, text, shown, owner);
    box.setTextFormat(Qt::PlainText);
    // Plain buttons, as the rest of the box: no pictures.
    for (QAbstractButton *button : box.buttons())
        button->setIcon(QIcon());
    // Enter picks Save in the save question and OK in the other boxes; Escape is tied to Cancel
    // only when the box offers Cancel.
    box.setDefaultButton(buttons == Buttons::SaveDiscardCancel ? QMessageBox::Save
                                                               : QMessageBox::Ok);
    if (buttons != Buttons::Ok)
        box.setEscapeButton(QMessageBox::Cancel);
    // Any result not listed, including the escape button's, becomes Answer::Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

void QtPlatform::Beep() {
    QApplication::beep();
}

bool QtPlatform::SetWindowTimer(QObject *window, int id, int elapseMs) {
    if (!window)
        return false;
    // Each (window, id) pair has one QTimer, created on first use as a child of window and reused
    // afterwards, so setting the same id again only restarts it. If the timer has been deleted,
    // the QPointer reads null and a new timer is made.
    QPointer<QTimer> &timer = timers_[{window, id}];
    if (!timer) {
        timer = new QTimer(window);
        // Never early: a self-playing game keeps each move on screen for its whole elapse.
        timer->setTimerType(Qt::PreciseTimer);
        // With window as the connection's context, the lambda stops firing once window is
        // destroyed; the event is sent, not posted, so it is handled within the timeout itself.
        QObject::connect(timer, &QTimer::timeout, window, [window, id] {
            WindowTimerEvent event(id);
            QCoreApplication::sendEvent(window, &event);
        });
    }
    timer->start(elapseMs);
    return true;
}

// Only stops the timer: the timer object and its map entry stay, and a later SetWindowTimer for
// the same pair restarts them. Unknown pairs are ignored.
void QtPlatform::KillWindowTimer(QObject *window, int id) {
    auto it = timers_.find({window, id});
    if (it == timers_.end())
        return;
    if (it->second)
        it->second->stop();
}

void QtPlatform::PostClick(QWidget *clientArea) {
    if (!clientArea)
        return;
    const QPointF origin(0, 0);
    // Posted, so the press is handled after the current event; (0, 0) is the client area's
    // top-left corner, mapped to screen coordinates for the global position.
    QCoreApplication::postEvent(clientArea,
                                new QMouseEvent(QEvent::MouseButtonPress, origin,
                                                clientArea->mapToGlobal(origin), Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
}

void QtPlatform::PostColorsClosed(QObject *mainWindow) {
    if (mainWindow)
        QCoreApplication::postEvent(mainWindow, new QEvent(ColorsClosedEventType));
}

// A null window is ignored; the wait cursor is applied only to the active window.
void QtPlatform::SetCursor(QWidget *window, CursorShape shape) {
    if (!window)
        return;
    if (shape == CursorShape::Wait) {
        if (window->isActiveWindow())
            window->setCursor(Qt::WaitCursor);
    } else {
        // The window's own cursor is the arrow: going back to it is always right, also
        // when a box took the activation while the wait cursor was up.
        window->unsetCursor();
    }
}

bool QtPlatform::InputDialog(QWidget *owner, const QString &caption, const QString &prompt,
                             QString &text, int bufferSize) {
    // The dialog is built from the "InputDialog" template, and its controls are looked up by id; a
    // missing label or entry is simply skipped.
    TDialog dialog(owner, "InputDialog");
    dialog.setWindowTitle(caption);
    if (auto *label = dialog.Control<QLabel>(INPUT_DIALOG_PROMPT))
        label->setText(prompt);
    auto *edit = dialog.Control<QLineEdit>(INPUT_DIALOG_ENTRY);
    if (edit) {
        // bufferSize counts a terminator, e.g. 81 allows 80 characters; 1 or less gives 0.
        edit->setMaxLength(bufferSize > 1 ? bufferSize - 1 : 0);
        edit->setText(text);
        edit->selectAll();
        edit->setFocus();
    }
    // text stays unchanged unless the dialog ends with Answer::Ok.
    if (ExecDialog(&dialog) != Answer::Ok)
        return false;
    if (edit)
        text = edit->text();
    return true;
}

bool QtPlatform::FileDialog(QWidget *owner, FileDialogKind kind, QString &fileName,
                            const QString &filter, int bufferSize) {
    // The same limit as the input dialog, e.g. bufferSize 13 allows 12 characters.
    const int maxChars = bufferSize > 1 ? bufferSize - 1 : 0;
    const bool open = kind == FileDialogKind::Open;
    QFileDialog dialog(owner, open ? "File Open" : "File Save As");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Any name comes back: one that does not exist is reported by the program itself, and
    // the save commands ask about replacing a file once they know the name they will write.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({filter, "All Files (*)"});
    dialog.setDirectory(QDir::current());
    // A pattern only chooses what is listed; a name is the file to start with.
    if (!fileName.isEmpty() && !fileName.contains('*') && !fileName.contains('?'))
        dialog.selectFile(fileName);
    // After a name that is too long, the loop runs the same dialog again, so its folder and typed
    // name are kept.
    for (;;) {
        if (ExecDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        // If the current folder is /home/u/games, /home/u/games/saves/a.gam becomes "saves/a.gam".
        // /tmp/a.gam gives "../../../tmp/a.gam", which starts with "../", so the absolute path is
        // kept. An absolute result, such as a file on another drive, is kept whole as well.
        const QString chosen = QDir::cleanPath(dialog.selectedFiles().first());
        QString name = QDir::current().relativeFilePath(chosen);
        if (name.startsWith("../") || QDir::isAbsolutePath(name))
            name = chosen;
        // The limit is measured in local 8-bit bytes, not in QString characters, so a non-ASCII
        // name can fail while having fewer characters than maxChars.
        if (name.toLocal8Bit().size() <= maxChars) {
            fileName = name;
            return true;
        }
        // The box is owned by the file dialog, which is still open; after OK the loop shows the
        // dialog again.
        MessageBox(&dialog, dialog.windowTitle(),
                   QString::fromStdString(FileNameTooLongText(static_cast<std::size_t>(maxChars))),
                   Buttons::Ok);
    }
}

void QtPlatform::ShowHelp(QWidget *owner, const QString &topic) {
    HelpWindow *help = HelpWindow::For(owner);
    // An empty topic opens the index page; every other topic goes through HelpWindow::PageOf.
    help->ShowPage(topic.isEmpty() ? HelpWindow::IndexPage() : HelpWindow::PageOf(topic));
    help->show();
    help->raise();
    help->activateWindow();
}

int QtPlatform::ExecDialog(QDialog *dialog) {
    // A null dialog gives Cancel. Otherwise exec's result is returned unchanged. QDialog::Accepted
    // and Answer::Ok are both 1, which is why FileDialog and InputDialog can test against either.
    return dialog ? dialog->exec() : Answer::Cancel;
}

uint32_t QtPlatform::TickCount() {
    // The 64-bit elapsed time is cut to 32 bits, so the count wraps after 2^32 ms, about 49.7
    // days.
    return static_cast<uint32_t>(sinceStart_.elapsed());
}
