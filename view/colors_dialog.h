// SPDX-License-Identifier: GPL-3.0-or-later
// The modeless "Zarvik! Display Options" dialog: edits the colours, sizes and solid-colour switch
// of the board's settings in place, shows a sample of the colour being edited, applies the
// settings to the board, and saves them to "zarvik.ini". Posts WM_COLORSCLOSED when destroyed.
#pragma once
#include <cstdint>
#include <functional>

#include <QImage>
#include <QRect>

#include "platform/dialog_window.h"
#include "view/display_settings.h"
#include "view/win_board.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QScrollBar;

class TColorsDlg : public TDialog {
    Q_OBJECT
  public:
    // What the dialog needs of the window that shows the board: its back buffer to make the
    // brushes with (null: a true-colour image) and a repaint of its whole client area.
    struct BoardWindow {
        std::function<QImage *()> BackBuffer;
        std::function<void()> Invalidate;
    };

    TColorsDlg(QWidget *parent, const char *resourceName, WinBoard *board, BoardWindow window = {});
    ~TColorsDlg() override;

    WinBoard *board;
    uint32_t *curColor = nullptr;
    int32_t *curSize = nullptr;
    int32_t dummySize = 1;
    QRect sampleRect;
    DisplaySettings *PRealParm = nullptr;
    DisplaySettings SavedParm;

    // The control objects.
    QGroupBox *locationGroup = nullptr; // 114
    QRadioButton *targets[7] = {};      // 101 to 107
    QScrollBar *redBar = nullptr;       // 115
    QScrollBar *greenBar = nullptr;     // 116
    QScrollBar *blueBar = nullptr;      // 117
    QScrollBar *sizeBar = nullptr;      // 118
    QCheckBox *solidBox = nullptr;      // 119

    void SetupWindow();
    void SelectTarget(uint32_t *colour, int32_t *size);
    void StoreScrollBars();
    void ShowSample();
    void ApplyToBoard();

    void RTColors101();
    void RTColors102();
    void RTColors103();
    void RTColors104();
    void RTColors105();
    void RTColors106();
    void RTColors107();
    void RTColors112();
    void RTColors113();
    void RTColors115();
    void RTColors116();
    void RTColors117();
    void RTColors118();
    void RTColors119();
    void RTColors120();
    void RTColors121();
    void WMTimer();

    // The colour the sample shows on screen now, or -1 while none was painted.
    int64_t SampleOnScreen() const { return sampleShown_ ? int64_t{sampleColour_} : -1; }

    // For tests: both rate limiters as at program start.
    static void ResetRateLimiters();

    static constexpr int SAMPLE_TIMER = 1;
    static constexpr int SAMPLE_DELAY_MS = 1100;

  public:
    void setVisible(bool visible) override;
    void done(int result) override;

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void SelectTargetOf(int id);
    void WriteInitFile(const char *where);

    BoardWindow window_;
    bool setUp_ = false;
    bool sampleShown_ = false;
    uint32_t sampleColour_ = 0;
};
