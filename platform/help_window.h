// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer standing in for the system's help program: a window that shows the
// program's own HTML help pages (":/help/"), at the contents page or at a keyword's page.
#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // The help window belonging to owner's window (made when there is none). It is a window
    // of its own, kept with its owner so that it stays usable beside a modal dialog.
    static HelpWindow *For(QWidget *owner);

    // The page of a keyword: ":/help/<keyword in lower case>.html" when there is one, else the
    // contents page.
    static QString PageOf(const QString &key);
    static QString IndexPage();

    void ShowPage(const QString &page);
    QString Page() const;
    QTextBrowser *Browser() const { return browser_; }

  private:
    explicit HelpWindow(QWidget *parent);
    QTextBrowser *browser_;
};
