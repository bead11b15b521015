// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on a real desktop: Qt message boxes, timers, posted events, cursors and the
// input dialog built from its template.
#pragma once
#include <map>
#include <utility>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "platform/platform.h"

// Each Platform call is served directly with Qt widgets, timers and events.
class QtPlatform : public Platform {
  public:
    QtPlatform();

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
    // Keyed by window and timer id. Entries are never erased, not even by KillWindowTimer; the
    // QPointer reads null once its timer is deleted.
    std::map<std::pair<QObject *, int>, QPointer<QTimer>> timers_;
    // Started by the constructor; it is the base of TickCount.
    QElapsedTimer sinceStart_;
};
