// SPDX-License-Identifier: GPL-3.0-or-later
// The platform for GUI tests: every box, input dialog and modal dialog is answered from a
// queue of scripted answers and recorded; the tick count can be scripted too (the search's
// clock and right-button poll are scripted through the model's own seam). Timers and posted
// events are real (through QtPlatform) so games run in the event loop, but a timer can be
// refused. Nothing waits for a person.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt_platform.h"

class ScriptedPlatform : public Platform {
  public:
    struct Box {
        QString caption;
        QString text;
        Buttons buttons;
        bool owned; // shown with the main window as owner
    };
    struct Input {
        QString caption;
        QString prompt;
        QString text; // the entry's text when the dialog came up
        int bufferSize;
    };

    // Answers for boxes in order (Answer::Ok or Answer::Cancel; Answer::Save, Answer::Discard or
    // Answer::Cancel for the save question); once the queue is empty, Answer::Ok, and
    // Answer::Discard for the save question.
    std::deque<Answer::Value> boxAnswers;
    std::vector<Box> boxes;
    // Called with each box as it is shown, after it was recorded.
    std::function<void(const Box &)> onBox;

    // Entries for input dialogs in order; nullopt answers Cancel, as does an empty queue.
    std::deque<std::optional<QString>> inputAnswers;
    std::vector<Input> inputs;

    // Each runs once its modal dialog is up and is expected to close it (a dialog left open
    // is closed with Answer::Cancel and counted). Without an answer a dialog is recorded and not
    // shown; it then ends with Answer::Cancel.
    std::deque<std::function<void(QDialog *)>> dialogAnswers;
    std::vector<QString> dialogs; // object names (template names) of the dialogs run
    int dialogsLeftOpen = 0;

    struct FileDialogShown {
        FileDialogKind kind;
        QString fileName; // the name the dialog started with
        QString filter;
        int bufferSize;
    };
    // Chosen names for file dialogs in order; nullopt answers Cancel, as does an empty queue.
    std::deque<std::optional<QString>> fileAnswers;
    std::vector<FileDialogShown> fileDialogs;

    std::vector<QString> helpTopics; // the topics of the help shown, in order

    int beeps = 0;
    int refuseTimers = 0; // the next that many timers are refused
    std::vector<int> timersSet;
    int postedClicks = 0;
    int postedColorsClosed = 0;
    std::vector<CursorShape> cursors;

    // Tick counts in order; afterwards the real tick count.
    void QueueTickReadings(std::initializer_list<uint32_t> readings);

    Answer::Value MessageBox(QWidget *owner, const QString &caption, const QString &text,
                             Buttons buttons) override;
    void Beep() override;
    bool SetWindowTimer(QObject *window, int id, int elapseMs) override;
    void KillWindowTimer(QObject *window, int id) override;
    void PostClick(QWidget *clientArea) override;
    void PostColorsClosed(QObject *mainWindow) override;
    void SetCursor(QWidget *window, CursorShape shape) override;
    bool InputDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                     int bufferSize) override;
    bool FileDialog(QWidget *owner, FileDialogKind kind, QString &fileName, const QString &filter,
                    int bufferSize) override;
    void ShowHelp(QWidget *owner, const QString &topic) override;
    int ExecDialog(QDialog *dialog) override;
    uint32_t TickCount() override;

  private:
    QtPlatform real_;
    std::deque<uint32_t> tickReadings_;
};
