// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/client_area.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "platform/search_runner.h"

TClientArea::TClientArea(QWidget *parent) : QWidget(parent) {
    setObjectName("ClientArea");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
}

void TClientArea::Invalidate() {
    stale_ = true;
    update();
}

QSize TClientArea::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(qCeil(width() * ratio), qCeil(height() * ratio));
}

QPoint TClientArea::DevicePoint(QPointF point) const {
    const qreal ratio = devicePixelRatioF();
    return QPoint(qFloor(point.x() * ratio), qFloor(point.y() * ratio));
}

void TClientArea::Redraw() {
    stale_ = true;
    RunPaintSteps();
    update();
}

void TClientArea::RunPaintSteps() {
    // The buffer holds the device's own pixels, so the board is drawn sharp on a scaled
    // screen; a change of scale is a change of size.
    const QSize device = DeviceSize();
    if (buffer_.size() != device)
        stale_ = true;
    // During a search the board is in the middle of tentative moves: nothing reads it then.
    if (stale_ && !SearchRunning() && !device.isEmpty()) {
        if (buffer_.size() != device)
            buffer_ = QImage(device, QImage::Format_RGB32);
        buffer_.fill(background_);
        if (paintSteps_)
            paintSteps_(&buffer_, QRect(QPoint(0, 0), device));
        stale_ = false;
    }
}

void TClientArea::paintEvent(QPaintEvent *) {
    RunPaintSteps();
    const QSize device = DeviceSize();
    QPainter painter(this);
    if (buffer_.size() != device)
        painter.fillRect(rect(), background_);
    // One buffer pixel to one device pixel.
    const qreal ratio = devicePixelRatioF();
    painter.drawImage(QRectF(0, 0, buffer_.width() / ratio, buffer_.height() / ratio), buffer_);
}

void TClientArea::resizeEvent(QResizeEvent *event) {
    // The window redraws whole whenever its size changes.
    stale_ = true;
    QWidget::resizeEvent(event);
}

void TClientArea::mousePressEvent(QMouseEvent *event) {
    const QPoint point = DevicePoint(event->position());
    if (event->spontaneous() && onPointer_)
        onPointer_();
    if (event->button() == Qt::LeftButton && onLeft_)
        onLeft_(point);
    else if (event->button() == Qt::RightButton && onRight_)
        onRight_(point);
    event->accept();
}

void TClientArea::keyPressEvent(QKeyEvent *event) {
    if (onKey_ && onKey_(event->key(), event->modifiers(), event->isAutoRepeat())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
