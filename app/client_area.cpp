#include "app/client_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/search_runner.h"

TClientArea::TClientArea(QWidget *parent) : QWidget(parent) {
    setObjectName("ClientArea");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void TClientArea::Invalidate() {
    stale_ = true;
    update();
}

void TClientArea::paintEvent(QPaintEvent *) {
    // During a search the board is in the middle of tentative moves: nothing reads it then.
    if (stale_ && !SearchRunning() && width() > 0 && height() > 0) {
        if (buffer_.size() != size())
            buffer_ = QImage(size(), QImage::Format_RGB32);
        buffer_.fill(background_);
        if (paintSteps_)
            paintSteps_(&buffer_, QRect(QPoint(0, 0), size()));
        stale_ = false;
    }
    QPainter painter(this);
    if (buffer_.width() < width() || buffer_.height() < height())
        painter.fillRect(rect(), background_);
    painter.drawImage(0, 0, buffer_);
}

void TClientArea::resizeEvent(QResizeEvent *event) {
    // The window redraws whole whenever its size changes.
    stale_ = true;
    QWidget::resizeEvent(event);
}

void TClientArea::mousePressEvent(QMouseEvent *event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && onLeft_)
        onLeft_(point);
    else if (event->button() == Qt::RightButton && onRight_)
        onRight_(point);
    event->accept();
}
