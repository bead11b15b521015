// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's client area: shows the back buffer that the board draws into. An
// invalidation marks the buffer stale; the next paint runs the main window's paint steps into
// it first, except while a search runs, when paints only copy the buffer as it is. It takes
// the keyboard focus, so that the board can be played with the keys.
#pragma once
#include <functional>

#include <QColor>
#include <QImage>
#include <QWidget>

class TClientArea : public QWidget {
    Q_OBJECT
  public:
    using PaintSteps = std::function<void(QImage *dc, const QRect &rect)>;
    using MouseHandler = std::function<void(QPoint point)>;
    // True when the key was used; autoRepeat is set for the repeats of a held key.
    using KeyHandler =
        std::function<bool(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)>;

    explicit TClientArea(QWidget *parent);

    void SetPaintSteps(PaintSteps steps) { paintSteps_ = std::move(steps); }
    void SetLeftButtonHandler(MouseHandler handler) { onLeft_ = std::move(handler); }
    void SetRightButtonHandler(MouseHandler handler) { onRight_ = std::move(handler); }
    void SetKeyHandler(KeyHandler handler) { onKey_ = std::move(handler); }
    // Told of every press of a mouse button by the user (not of clicks the program posts),
    // before the button's handler.
    void SetPointerUsedHandler(std::function<void()> handler) { onPointer_ = std::move(handler); }
    // Shown where the back buffer does not reach (the window class background).
    void SetBackground(QColor colour) { background_ = colour; }

    // The back buffer, in device pixels (the widget's size times the screen's scale); direct
    // draws go here, followed by Flush(). Mouse points reach the handlers in these pixels.
    // At most this small (in the widget's own units) the widest board is still playable.
    static constexpr int MIN_WIDTH = 260;
    static constexpr int MIN_HEIGHT = 260;
    QImage *BackBuffer() { return &buffer_; }
    QSize DeviceSize() const;
    QPoint DevicePoint(QPointF point) const;
    // Asks for the drawn buffer to be copied to the screen.
    void Flush() { update(); }
    // The whole area needs its paint steps again.
    void Invalidate();
    // Runs the paint steps into the back buffer now (not while a search runs) and asks for
    // the copy to the screen: what a box about to open shows behind it.
    void Redraw();
    bool Stale() const { return stale_; }

  protected:
    void RunPaintSteps();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    PaintSteps paintSteps_;
    MouseHandler onLeft_;
    MouseHandler onRight_;
    KeyHandler onKey_;
    std::function<void()> onPointer_;
    QImage buffer_;
    QColor background_ = Qt::black;
    bool stale_ = true;
};
