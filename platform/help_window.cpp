// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpWindow");
    // The window is deleted when closed, so For finds none afterwards and makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Zarvik! Help");
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    // Links within the help are followed in the browser; external links are not passed on to the
    // system.
    browser_->setOpenExternalLinks(false);
    auto *contents = new QPushButton("&Contents", this);
    auto *back = new QPushButton("&Back", this);
    auto *close = new QPushButton("C&lose", this);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(IndexPage()); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    // Back is enabled exactly while the browser has a page to go back to; it starts disabled.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    back->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(560, 520);
}

HelpWindow *HelpWindow::For(QWidget *owner) {
    QWidget *window = owner ? owner->window() : nullptr;
    if (window) {
        // Only direct children of the owner's top-level window count, and the first one found is
        // reused, so each top-level window keeps a single help window.
        const QList<HelpWindow *> open =
            window->findChildren<HelpWindow *>(Qt::FindDirectChildrenOnly);
        if (!open.isEmpty())
            return open.first();
    }
    return new HelpWindow(window);
}

QString HelpWindow::IndexPage() {
    return "qrc:/help/index.html";
}

QString HelpWindow::PageOf(const QString &key) {
    const QString name = key.trimmed().toLower();
    // For example, " Rules " looks for :/help/rules.html; a blank or unknown keyword falls back to
    // the contents page.
    if (!name.isEmpty() && QFile::exists(":/help/" + name + ".html"))
        return "qrc:/help/" + name + ".html";
    return IndexPage();
}

void HelpWindow::ShowPage(const QString &page) {
    browser_->setSource(QUrl(page));
}

QString HelpWindow::Page() const {
    return browser_->source().toString();
}
