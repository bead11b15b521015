// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the dialog tests: answering a modal dialog of a known class, typing into edits,
// and scroll actions on a scroll bar as a person makes them with the mouse.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "platform/scripted_platform.h"

// Queues an answer for the next modal dialog; the dialog must be of class T.
template <class T> void AnswerDialog(ScriptedPlatform &platform, std::function<void(T *)> answer) {
    platform.dialogAnswers.push_back([answer](QDialog *dialog) {
        T *typed = qobject_cast<T *>(dialog);
        ASSERT_NE(typed, nullptr) << dialog->objectName().toStdString();
        answer(typed);
    });
}

// Lets queued notifications (the scroll bars' end-of-action notices) run.
inline void LetQueuedCallsRun() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Replaces the whole text of an edit by typing, as a person would.
inline void TypeInto(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline QRect ScrollBarPart(QScrollBar *bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = false;
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// A click on an arrow: down the bar (or right) when forward, else up (or left). The bar's
// end-of-action notice is then run.
inline void ClickArrow(QScrollBar *bar, bool forward) {
    const QRect arrow =
        ScrollBarPart(bar, forward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
    LetQueuedCallsRun();
}

// Drags the thumb so that the bar ends at value, and lets it go.
inline void DragThumbTo(QScrollBar *bar, int value) {
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    const int span = horizontal ? groove.width() - thumb.width() : groove.height() - thumb.height();
    const int range = bar->maximum() - bar->minimum();
    const int offset = range ? (value - bar->minimum()) * span / range : 0;
    const QPoint start = thumb.center();
    QPoint end = horizontal ? QPoint(groove.left() + thumb.width() / 2 + offset, start.y())
                            : QPoint(start.x(), groove.top() + thumb.height() / 2 + offset);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(bar, (start + end) / 2);
    QTest::mouseMove(bar, end);
    // Rounding of pixels to values: nudge the last pixels until the value is reached.
    for (int step = 0; step < 20 && bar->value() != value; ++step) {
        end += horizontal ? QPoint(bar->value() < value ? 1 : -1, 0)
                          : QPoint(0, bar->value() < value ? 1 : -1);
        QTest::mouseMove(bar, end);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, end);
    LetQueuedCallsRun();
}
