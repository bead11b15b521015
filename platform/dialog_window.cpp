// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "platform/platform.h"

namespace {

// A static frame: a one-pixel rectangle in its colour, transparent to the mouse.
class FrameControl : public QWidget {
  public:
    FrameControl(QWidget *parent, QColor colour) : QWidget(parent), colour_(colour) {
        // Clicks pass through the frame to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setPen(colour_);
        // Shrinking the rectangle by one pixel right and down keeps the whole outline inside the
        // widget; otherwise the outline would fall one pixel past the right and bottom edges.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  private:
    QColor colour_;
};

// A check box or radio button without the automatic style: a click only notifies the dialog,
// which sets the mark itself.
class PlainCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    // Doing nothing here means a click leaves the mark as it was until code sets it.
    void nextCheckState() override {}
};

class PlainRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    // As with PlainCheckBox, a click does not select the button by itself.
    void nextCheckState() override {}
};

QLabel *MakeLabel(QWidget *parent, const ControlTemplate &c, Qt::Alignment align) {
    auto *label = new QLabel(c.text, parent);
    // Labels are top aligned and wrap; plain text format shows template text such as angle
    // brackets as written.
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *MakeIcon(QWidget *parent, const ControlTemplate &c) {
    auto *label = new QLabel(parent);
    // The icon's text names a PNG under :/icons/ in lower case; the picture is stretched to the
    // control's size.
    label->setPixmap(QPixmap(":/icons/" + c.text.toLower() + ".png"));
    label->setScaledContents(true);
    return label;
}

} // namespace

TDialog::TDialog(QWidget *parent, const QString &templateName) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // OK and Cancel are bound before any control is made; the button lambdas look handlers up at
    // click time, so BindClick can still replace these bindings.
    clickHandlers_[Answer::Ok] = [this] { Ok(); };
    clickHandlers_[Answer::Cancel] = [this] { Cancel(); };
    // A failed load leaves template_ at its defaults: no caption, zero size and no controls.
    loaded_ = LoadDialogTemplate(templateName, template_);
    setObjectName(templateName.toUpper());

    // The font is settled first because the dialog units, and so every geometry below, come from
    // its metrics.
    QFont font = parent ? parent->font() : QApplication::font();
    if (!template_.fontFamily.isEmpty())
        font.setFamily(template_.fontFamily);
    if (template_.fontPointSize > 0)
        font.setPointSize(template_.fontPointSize);
    setFont(font);
    const QFontMetrics metrics(font);
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Dividing the 52 letters' advance by 26 gives twice the average width, which is then halved
    // with rounding: 364 pixels gives 364/26 = 14, then (14+1)/2 = 7.
    const int average = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseUnits_ = QPoint(average, metrics.height());

    setWindowTitle(template_.caption);
    const QRect client = MapDialogRect(0, 0, template_.w, template_.h);
    // The client size is fixed, so the dialog cannot be resized.
    setFixedSize(client.size());
    for (const ControlTemplate &control : template_.controls) {
        QWidget *widget = MakeControl(control);
        if (!widget)
            continue;
        widget->setGeometry(MapDialogRect(control.x, control.y, control.w, control.h));
        // Wrapped static text keeps its last line whole where the font's line spacing needs
        // a few pixels more than the template gives.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                label->resize(label->width(), needed);
        }
        if (control.HasStyle("WS_DISABLED"))
            widget->setEnabled(false);
        if (control.HasStyle("HIDDEN"))
            widget->hide();
        // Only controls with an id are named id<n> and entered for Control; those at -1 exist only
        // as children.
        if (control.id >= 0) {
            widget->setObjectName(QString("id%1").arg(control.id));
            controls_[control.id] = widget;
        }
    }
}

QRect TDialog::MapDialogRect(int x, int y, int w, int h) const {
    const int bx = baseUnits_.x();
    const int by = baseUnits_.y();
    // Integer division truncates: with base units (7, 16), x = 10 gives 10*7/4 = 17 pixels and y =
    // 10 gives 10*16/8 = 20.
    return QRect(x * bx / 4, y * by / 8, w * bx / 4, h * by / 8);
}

QWidget *TDialog::MakeControl(const ControlTemplate &c) {
    const QString &kind = c.kind;
    QWidget *widget = nullptr;
    // An unknown kind leaves widget null, and the constructor skips it.
    if (kind == "pushbutton" || kind == "defpushbutton") {
        // A push button with the focus is the one Enter presses; elsewhere Enter presses the
        // dialog's default button.
        auto *button = new QPushButton(c.text, this);
        button->setAutoDefault(true);
        button->setDefault(kind == "defpushbutton");
        widget = button;
    } else if (kind == "ltext") {
        widget = MakeLabel(this, c, Qt::AlignLeft);
    } else if (kind == "ctext") {
        widget = MakeLabel(this, c, Qt::AlignHCenter);
    } else if (kind == "rtext") {
        widget = MakeLabel(this, c, Qt::AlignRight);
    } else if (kind == "icon") {
        widget = MakeIcon(this, c);
    } else if (kind == "blackframe") {
        widget = new FrameControl(this, Qt::black);
    } else if (kind == "grayframe") {
        widget = new FrameControl(this, Qt::gray);
    } else if (kind == "whiteframe") {
        widget = new FrameControl(this, Qt::white);
    } else if (kind == "edit") {
        auto *edit = new QLineEdit(c.text, this);
        edit->setFrame(c.HasStyle("WS_BORDER"));
        widget = edit;
    } else if (kind == "autocheckbox") {
        widget = new QCheckBox(c.text, this);
    } else if (kind == "checkbox") {
        widget = new PlainCheckBox(c.text, this);
    } else if (kind == "autoradiobutton") {
        widget = new QRadioButton(c.text, this);
    } else if (kind == "radiobutton") {
        widget = new PlainRadioButton(c.text, this);
    } else if (kind == "groupbox") {
        widget = new QGroupBox(c.text, this);
    } else if (kind == "hscrollbar") {
        widget = new QScrollBar(Qt::Horizontal, this);
    } else if (kind == "vscrollbar") {
        widget = new QScrollBar(Qt::Vertical, this);
    } else if (kind == "listbox") {
        widget = new QListWidget(this);
    }
    // Check marks and radio dots sit close to their text, as the system's controls do.
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget))
        widget->setStyleSheet("spacing: 3px");
    // Every button kind, check boxes and radio buttons included, sends clicks through
    // clickHandlers_ by id; an id without a handler, or with an empty one, does nothing.
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        const int id = c.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            auto it = clickHandlers_.find(id);
            if (it != clickHandlers_.end() && it->second)
                it->second();
        });
    }
    // Controls without WS_TABSTOP leave the tab order; an edit can still take focus by click so it
    // can be typed in.
    if (widget && !c.HasStyle("WS_TABSTOP"))
        widget->setFocusPolicy(qobject_cast<QLineEdit *>(widget) ? Qt::ClickFocus : Qt::NoFocus);
    return widget;
}

QWidget *TDialog::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void TDialog::BindClick(int id, std::function<void()> handler) {
    clickHandlers_[id] = std::move(handler);
}

void TDialog::Ok() {
    // When CanClose refuses, the dialog stays open and nothing else happens.
    if (CanClose())
        done(Answer::Ok);
}

void TDialog::Cancel() {
    done(Answer::Cancel);
}

void TDialog::CloseWindow() {
    done(Answer::Cancel);
}

// Escape and the close button arrive here; going through Cancel lets a subclass's Cancel see them
// too.
void TDialog::reject() {
    Cancel();
}

void TDialog::showEvent(QShowEvent *event) {
    // Placement is done once, on the first show, when the owner's position is known; later shows
    // do not move the dialog again.
    if (!placed_) {
        placed_ = true;
        PlaceOnScreen();
    }
    QDialog::showEvent(event);
}

void TDialog::PlaceOnScreen() {
    // The template's position is relative to the owner's client area, or to the screen when
    // there is no visible owner.
    QWidget *owner = parentWidget();
    QPoint origin;
    if (owner && owner->isVisible()) {
        QWidget *client = owner;
        // For a main window, the origin is its central widget, below the menu bar, rather than the
        // window's top left.
        if (auto *main = qobject_cast<QMainWindow *>(owner); main && main->centralWidget())
            client = main->centralWidget();
        origin = client->mapToGlobal(QPoint(0, 0));
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        origin = screen->availableGeometry().topLeft();
    }
    // Only the template's position is mapped here; the size was fixed in the constructor.
    const QRect at = MapDialogRect(template_.x, template_.y, 0, 0);
    move(origin + at.topLeft());
}
