// SPDX-License-Identifier: GPL-3.0-or-later
// The seams between the game and the desktop: message boxes, the beep, window timers, posted
// events, cursors, the input dialog, modal dialogs, help and the tick count. QtPlatform serves
// the real program, ScriptedPlatform the GUI tests.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <QString>

class QDialog;
class QObject;
class QWidget;

// The buttons a message box offers; SaveDiscardCancel is the question before unsaved work is
// replaced.
enum class Buttons { Ok, OkCancel, SaveDiscardCancel };

// What a box or a dialog ends with. A dialog's result (QDialog::done, exec) is one of these, and
// the OK and Cancel push buttons of a dialog template have the ids Ok and Cancel.
namespace Answer {
enum Value : int { Ok = 1, Cancel = 2, Save = 6, Discard = 7 };
}

enum class CursorShape { Arrow, Wait };

// The file dialogs: "File Open" and "File Save As".
enum class FileDialogKind { Open, SaveAs };

// The help topics the program opens: the contents, and the personality factors.
constexpr const char *HELP_CONTENTS = "";
constexpr const char *HELP_FACTORS = "FACTORS";

class Platform {
  public:
    virtual ~Platform() = default;

    // A modal box without icon; owner may be null. Returns Answer::Ok or Answer::Cancel, or for
    // Buttons::SaveDiscardCancel Answer::Save, Answer::Discard or Answer::Cancel.
    virtual Answer::Value MessageBox(QWidget *owner, const QString &caption, const QString &text,
                                     Buttons buttons) = 0;
    virtual void Beep() = 0;

    // Window timer `id` of window: delivers a WindowTimerEvent every elapse milliseconds until
    // killed; setting it again restarts it. False when the timer is refused.
    virtual bool SetWindowTimer(QObject *window, int id, int elapseMs) = 0;
    virtual void KillWindowTimer(QObject *window, int id) = 0;

    // A left-button press at (0, 0), posted to the client area, not sent.
    virtual void PostClick(QWidget *clientArea) = 0;
    // WM_COLORSCLOSED, posted to the main window.
    virtual void PostColorsClosed(QObject *mainWindow) = 0;

    // Sets the cursor of window, only when it is the active window.
    virtual void SetCursor(QWidget *window, CursorShape shape) = 0;

    // The input dialog: caption, prompt and an entry of at most bufferSize - 1 characters that
    // starts with text. True after OK, and text then holds the entry.
    virtual bool InputDialog(QWidget *owner, const QString &caption, const QString &prompt,
                             QString &text, int bufferSize) = 0;

    // The file-open or file-save dialog. fileName is the name it starts with (a pattern such
    // as "*.gam" only chooses what is listed) and, after OK, the chosen file: relative to the
    // current folder when it lies there, and never longer than bufferSize - 1 characters.
    // filter names the program's files ("Zarvik Games (*.gam)"). True after OK.
    virtual bool FileDialog(QWidget *owner, FileDialogKind kind, QString &fileName,
                            const QString &filter, int bufferSize) = 0;

    // The help window at the page of topic; the contents (HELP_CONTENTS) or a topic without a
    // page of its own show the contents page.
    virtual void ShowHelp(QWidget *owner, const QString &topic) = 0;

    // Runs a dialog modally and returns its result.
    virtual int ExecDialog(QDialog *dialog) = 0;

    // Milliseconds since the program started.
    virtual uint32_t TickCount() = 0;
};

// The platform in force; null goes back to the desktop's own. Returns the previous one. The
// caller keeps ownership.
Platform *SetPlatform(Platform *platform);
Platform &CurrentPlatform();

// A message box owned by the main window once that window exists. Callable from any thread:
// off the GUI thread the box is shown by the GUI thread while the caller waits.
Answer::Value ShowMessageBox(const QString &caption, const QString &text, Buttons buttons);

// Called on the GUI thread each time a box of ShowMessageBox has closed (null: nobody).
void SetBoxClosedObserver(std::function<void()> observer);

// A report's box (an OK box through ShowMessageBox), for the model's report seam:
// SetMessageBoxFunction(ShowReportBox).
void ShowReportBox(const std::string &caption, const std::string &text);
