// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/scripted_platform.h"

#include <QDialog>
#include <QTimer>

Answer::Value ScriptedPlatform::MessageBox(QWidget *owner, const QString &caption,
                                           const QString &text, Buttons buttons) {
    // The box is recorded before the answer is taken. A queued answer is used up even by an
    // OK-only box, whose result is always Ok.
    boxes.push_back({caption, text, buttons, owner != nullptr});
    Answer::Value answer = buttons == Buttons::SaveDiscardCancel ? Answer::Discard : Answer::Ok;
    if (!boxAnswers.empty()) {
        answer = boxAnswers.front();
        boxAnswers.pop_front();
    }
    // onBox sees the box after its answer has been taken from the queue.
    if (onBox)
        onBox(boxes.back());
    // An OK-only box can only be closed with OK.
    return buttons == Buttons::Ok ? Answer::Ok : answer;
}

void ScriptedPlatform::Beep() {
    ++beeps;
}

bool ScriptedPlatform::SetWindowTimer(QObject *window, int id, int elapseMs) {
    // A refused timer is not recorded in timersSet and never reaches the real platform.
    if (refuseTimers > 0) {
        --refuseTimers;
        return false;
    }
    timersSet.push_back(id);
    return real_.SetWindowTimer(window, id, elapseMs);
}

void ScriptedPlatform::KillWindowTimer(QObject *window, int id) {
    real_.KillWindowTimer(window, id);
}

void ScriptedPlatform::PostClick(QWidget *clientArea) {
    ++postedClicks;
    real_.PostClick(clientArea);
}

void ScriptedPlatform::PostColorsClosed(QObject *mainWindow) {
    ++postedColorsClosed;
    real_.PostColorsClosed(mainWindow);
}

void ScriptedPlatform::SetCursor(QWidget *, CursorShape shape) {
    // Only recorded; no cursor is changed.
    cursors.push_back(shape);
}

bool ScriptedPlatform::InputDialog(QWidget *, const QString &caption, const QString &prompt,
                                   QString &text, int bufferSize) {
    // The entry is recorded as it was before the answer; an empty queue and nullopt both leave
    // text unchanged and return false.
    inputs.push_back({caption, prompt, text, bufferSize});
    if (inputAnswers.empty())
        return false;
    const std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    if (!answer)
        return false;
    // The entry takes no more than the buffer holds.
    text = answer->left(bufferSize > 1 ? bufferSize - 1 : 0);
    return true;
}

int ScriptedPlatform::ExecDialog(QDialog *dialog) {
    if (!dialog)
        return Answer::Cancel;
    // The object name is recorded even when no answer is queued, and the dialog is then never
    // shown.
    dialogs.push_back(dialog->objectName());
    if (dialogAnswers.empty())
        return Answer::Cancel;
    std::function<void(QDialog *)> answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    // The zero-delay shot runs inside the dialog's own exec loop, so the answer finds the dialog
    // up. If the answer leaves it visible, the dialog is counted and ended with Cancel so that
    // exec returns.
    QTimer::singleShot(0, dialog, [this, dialog, answer] {
        answer(dialog);
        if (dialog->isVisible()) {
            ++dialogsLeftOpen;
            dialog->done(Answer::Cancel);
        }
    });
    return dialog->exec();
}

void ScriptedPlatform::QueueTickReadings(std::initializer_list<uint32_t> readings) {
    tickReadings_.insert(tickReadings_.end(), readings);
}

uint32_t ScriptedPlatform::TickCount() {
    // Queued readings are used first, each one once; after that the real elapsed time is returned.
    if (!tickReadings_.empty()) {
        const uint32_t reading = tickReadings_.front();
        tickReadings_.pop_front();
        return reading;
    }
    return real_.TickCount();
}

bool ScriptedPlatform::FileDialog(QWidget *, FileDialogKind kind, QString &fileName,
                                  const QString &filter, int bufferSize) {
    fileDialogs.push_back({kind, fileName, filter, bufferSize});
    if (fileAnswers.empty())
        return false;
    const std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer)
        return false;
    // As with the input dialog, the scripted name is cut to bufferSize - 1 characters.
    fileName = answer->left(bufferSize > 1 ? bufferSize - 1 : 0);
    return true;
}

void ScriptedPlatform::ShowHelp(QWidget *, const QString &topic) {
    // Only the topic is recorded; no window opens.
    helpTopics.push_back(topic);
}
