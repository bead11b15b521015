// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/colors_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

#include "engine/report.h"
#include "platform/main_window_handle.h"
#include "platform/platform.h"
#include "platform/scroll_action.h"
#include "platform/window_events.h"
#include "view/colour.h"
#include "view/solid_fill.h"

namespace {

// Requests within this many milliseconds of the previous one are rapid.
constexpr uint32_t RAPID_MS = 750;
// Rapid requests in a row before the warning.
constexpr int16_t RAPID_LIMIT = 10;

const char RUSH_TEXT[] = "Please Don't Rush Me\n\n'Fine Art Takes Time...'\n\nIf you want to "
                         "make large changes, drag the square instead of clicking the arrows.";
const char RUSH_CAPTION[] = "Zarvik! Color Change Dialog";

// One limiter: the time of the previous request, the rapid requests in a row, and whether the
// warning was given for them. Shared by every dialog for the whole run.
struct RateLimiter {
    uint32_t previous = 0;
    int16_t count = 0;
    int16_t warned = 0;

    // Notes a request now. An unhurried request starts the count again and is let through
    // (true). A rapid one is counted; once more than RAPID_LIMIT come in a row, warn runs, only
    // once for them, and the request's time is taken after the warning was closed.
    template <class Warn> bool Admit(Platform &platform, Warn warn) {
        uint32_t now = platform.TickCount();
        const bool unhurried = static_cast<uint32_t>(now - previous) > RAPID_MS;
        if (unhurried) {
            count = 0;
            warned = 0;
        } else {
            ++count;
            if (count > RAPID_LIMIT && warned == 0) {
                warn();
                warned = 1;
                now = platform.TickCount();
            }
        }
        previous = now;
        return unhurried;
    }
};

RateLimiter sampleLimiter;
RateLimiter applyLimiter;

constexpr int TARGET_IDS[7] = {101, 102, 103, 104, 105, 106, 107};

} // namespace

void TColorsDlg::ResetRateLimiters() {
    sampleLimiter = RateLimiter();
    applyLimiter = RateLimiter();
}

TColorsDlg::TColorsDlg(QWidget *parent, const char *resourceName, WinBoard *board,
                       BoardWindow window)
    : TDialog(parent, resourceName), board(board), window_(std::move(window)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    // The settings in force, and a copy for Cancel.
    if (board) {
        SavedParm = board->settings;
        PRealParm = &board->settings;
    }
    curColor = nullptr;
    curSize = nullptr;

    // The controls from the template; without them the dialog cannot run.
    locationGroup = Control<QGroupBox>(114);
    for (int i = 0; i < 7; ++i)
        targets[i] = Control<QRadioButton>(TARGET_IDS[i]);
    redBar = Control<QScrollBar>(115);
    greenBar = Control<QScrollBar>(116);
    blueBar = Control<QScrollBar>(117);
    sizeBar = Control<QScrollBar>(118);
    solidBox = Control<QCheckBox>(119);
    bool complete = locationGroup && redBar && greenBar && blueBar && sizeBar && solidBox;
    for (QRadioButton *target : targets)
        complete = complete && target;
    if (!complete)
        ReportMessage("TColorsDlg::TColorsDlg", "Not Enough Memory", M_CRITICAL);
    for (QScrollBar *bar : {redBar, greenBar, blueBar, sizeBar}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
    }

    // The sample strip, in pixels.
    sampleRect = QRect(QPoint(10, 10), QPoint(380 - 1, 30 - 1));

    // The response table.
    BindClick(101, [this] { RTColors101(); });
    BindClick(102, [this] { RTColors102(); });
    BindClick(103, [this] { RTColors103(); });
    BindClick(104, [this] { RTColors104(); });
    BindClick(105, [this] { RTColors105(); });
    BindClick(106, [this] { RTColors106(); });
    BindClick(107, [this] { RTColors107(); });
    BindClick(112, [this] { RTColors112(); });
    BindClick(113, [this] { RTColors113(); });
    BindClick(119, [this] { RTColors119(); });
    BindClick(120, [this] { RTColors120(); });
    BindClick(121, [this] { RTColors121(); });
    OnScrollActionEnded(redBar, [this] { RTColors115(); });
    OnScrollActionEnded(greenBar, [this] { RTColors116(); });
    OnScrollActionEnded(blueBar, [this] { RTColors117(); });
    OnScrollActionEnded(sizeBar, [this] { RTColors118(); });
}

TColorsDlg::~TColorsDlg() {
    CurrentPlatform().KillWindowTimer(this, SAMPLE_TIMER);
    // The main window forgets the dialog and repaints; a main window that is itself going
    // away has withdrawn its handle already.
    if (QWidget *main = PublishedMainWindow())
        CurrentPlatform().PostColorsClosed(main);
}

void TColorsDlg::setVisible(bool visible) {
    // The set-up runs once the dialog exists and before it shows.
    if (visible && !setUp_) {
        setUp_ = true;
        SetupWindow();
    }
    TDialog::setVisible(visible);
}

void TColorsDlg::done(int result) {
    CurrentPlatform().KillWindowTimer(this, SAMPLE_TIMER);
    TDialog::done(result);
}

void TColorsDlg::SetupWindow() {
    if (!PRealParm)
        ReportMessage("TColorsDlg::SetupWindow()", "PRealParm is Null!", M_CRITICAL);
    solidBox->setChecked(PRealParm->SolidColorsOnly == 1);
    // Sizes 1 to 50, colour parts 0 to 255.
    sizeBar->setRange(1, 50);
    for (QScrollBar *bar : {redBar, greenBar, blueBar})
        bar->setRange(0, 255);
    // The horizontal path is chosen first.
    targets[0]->setChecked(true);
    SelectTarget(&PRealParm->RGBHorzPath, &PRealParm->SizeHorzPath);
    // The sample is painted once the dialog is on screen.
    CurrentPlatform().SetWindowTimer(this, SAMPLE_TIMER, SAMPLE_DELAY_MS);
}

void TColorsDlg::SelectTarget(uint32_t *colour, int32_t *size) {
    // Targets without a size move a spare size instead.
    if (size) {
        curSize = size;
    } else {
        dummySize = 1;
        curSize = &dummySize;
    }
    // The bar keeps its position inside its range.
    sizeBar->setRange(1, 50);
    sizeBar->setValue(*curSize);
    // The colour bars run from 255 at the top down to 0.
    curColor = colour;
    redBar->setValue(255 - RedOf(*colour));
    greenBar->setValue(255 - GreenOf(*colour));
    blueBar->setValue(255 - BlueOf(*colour));
    ShowSample();
}

void TColorsDlg::StoreScrollBars() {
    if (curColor) {
        const uint32_t red = static_cast<uint32_t>(255 - redBar->value()) & 0xff;
        const uint32_t green = static_cast<uint32_t>(255 - greenBar->value()) & 0xff;
        const uint32_t blue = static_cast<uint32_t>(255 - blueBar->value()) & 0xff;
        *curColor = MakeColour(red, green, blue);
    }
    if (curSize)
        *curSize = sizeBar->value();
}

void TColorsDlg::ShowSample() {
    Platform &platform = CurrentPlatform();
    const bool admitted = sampleLimiter.Admit(platform, [&] {
        platform.Beep();
        platform.MessageBox(this, RUSH_CAPTION, RUSH_TEXT, Buttons::Ok);
    });
    if (!admitted || !curColor || !PRealParm)
        return;
    uint32_t colour = *curColor;
    if (PRealParm->SolidColorsOnly == 1)
        colour = GetNearestColor(nullptr, colour);
    // Drawing into a window that is not on screen leaves nothing to see.
    if (isVisible()) {
        sampleColour_ = colour;
        sampleShown_ = true;
        repaint(sampleRect);
    }
}

void TColorsDlg::ApplyToBoard() {
    const bool admitted = applyLimiter.Admit(
        CurrentPlatform(), [] { ReportMessage(RUSH_CAPTION, RUSH_TEXT, M_WARNING); });
    if (!admitted || !board)
        return;
    board->MakeBrushes(window_.BackBuffer ? window_.BackBuffer() : nullptr);
    if (window_.Invalidate)
        window_.Invalidate();
}

void TColorsDlg::SelectTargetOf(int id) {
    if (!PRealParm)
        return;
    DisplaySettings &s = *PRealParm;
    StoreScrollBars();
    switch (id) {
    case 101:
        SelectTarget(&s.RGBHorzPath, &s.SizeHorzPath);
        break;
    case 102:
        SelectTarget(&s.RGBHorzPos, &s.SizeHorzPos);
        break;
    case 103:
        SelectTarget(&s.RGBVertPath, &s.SizeVertPath);
        break;
    case 104:
        SelectTarget(&s.RGBVertPos, &s.SizeVertPos);
        break;
    case 105:
        SelectTarget(&s.RGBWinningPath, nullptr);
        break;
    case 106:
        SelectTarget(&s.RGBAutoPath, nullptr);
        break;
    case 107:
        SelectTarget(&s.RGBBackground, nullptr);
        break;
    default:
        break;
    }
}

void TColorsDlg::RTColors101() {
    SelectTargetOf(101);
}
void TColorsDlg::RTColors102() {
    SelectTargetOf(102);
}
void TColorsDlg::RTColors103() {
    SelectTargetOf(103);
}
void TColorsDlg::RTColors104() {
    SelectTargetOf(104);
}
void TColorsDlg::RTColors105() {
    SelectTargetOf(105);
}
void TColorsDlg::RTColors106() {
    SelectTargetOf(106);
}
void TColorsDlg::RTColors107() {
    SelectTargetOf(107);
}

void TColorsDlg::RTColors115() {
    StoreScrollBars();
    ShowSample();
}

void TColorsDlg::RTColors116() {
    RTColors115();
}

void TColorsDlg::RTColors117() {
    RTColors115();
}

void TColorsDlg::RTColors118() {
    if (curSize)
        StoreScrollBars();
}

void TColorsDlg::RTColors119() {
    if (!PRealParm)
        return;
    PRealParm->SolidColorsOnly = PRealParm->SolidColorsOnly == 1 ? 0 : 1;
    solidBox->setChecked(PRealParm->SolidColorsOnly == 1);
    StoreScrollBars();
    ApplyToBoard();
    ShowSample();
}

void TColorsDlg::RTColors120() {
    ShowSample();
    ApplyToBoard();
}

void TColorsDlg::WriteInitFile(const char *where) {
    if (!WriteDisplaySettingsFile(INIT_FILE_NAME, *PRealParm))
        ReportMessage(where, "Could Not Open Init File", M_WARNING);
}

void TColorsDlg::RTColors112() {
    if (PRealParm) {
        StoreScrollBars();
        WriteInitFile("TColorsDlg::RTColors112");
    }
    ApplyToBoard();
    Ok();
}

void TColorsDlg::RTColors113() {
    if (PRealParm)
        *PRealParm = SavedParm;
    ApplyToBoard();
    Cancel();
}

void TColorsDlg::RTColors121() {
    if (CurrentPlatform().MessageBox(
            this, "Zarvik! Thoughtful Question...",
            "Do you really want to reset the colors to the original Zarvik! Distribution?",
            Buttons::OkCancel) != Answer::Ok)
        return;
    if (!PRealParm)
        return;
    *PRealParm = DisplaySettings();
    ApplyToBoard();
    WriteInitFile("TColorsDlg::RTColors121");
    Ok();
}

void TColorsDlg::WMTimer() {
    CurrentPlatform().KillWindowTimer(this, SAMPLE_TIMER);
    ShowSample();
}

bool TColorsDlg::event(QEvent *event) {
    if (event->type() == WindowTimerEventType) {
        if (static_cast<WindowTimerEvent *>(event)->id == SAMPLE_TIMER)
            WMTimer();
        return true;
    }
    return TDialog::event(event);
}

void TColorsDlg::paintEvent(QPaintEvent *event) {
    TDialog::paintEvent(event);
    // The sample stays on screen as last painted. A dialog narrower than the sample (a
    // small dialog font) keeps the sample's left margin on its right too.
    if (sampleShown_) {
        QPainter painter(this);
        const QRect inside = rect().adjusted(0, 0, -sampleRect.left(), 0);
        painter.fillRect(sampleRect & inside, ToQColor(sampleColour_));
    }
}
