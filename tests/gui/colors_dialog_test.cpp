// SPDX-License-Identifier: GPL-3.0-or-later
// Colors and Sizes: the modeless Display Options dialog editing the board's settings in place,
// its sample, Apply to Board, OK, Cancel, Reset, the two rate limiters and WM_COLORSCLOSED.
#include <sstream>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "dialog_test_support.h"
#include "gui_test_support.h"
#include "view/colors_dialog.h"

namespace {

// The exact text both rate limiters must show; boxes and reports are compared against it character
// for character.
const char RUSH_TEXT[] = "Please Don't Rush Me\n\n'Fine Art Takes Time...'\n\nIf you want to "
                         "make large changes, drag the square instead of clicking the arrows.";

class ColorsTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The limiters are reset through the class, not through an open dialog, so their history
        // outlives each dialog; without this a rapid run in one test could count toward a warning
        // in the next.
        TColorsDlg::ResetRateLimiters();
    }

    // Every request from now on comes well after the previous one.
    void UnhurriedClock(int requests = 200) {
        // Each queued reading is 5000 ticks after the last, starting from tick_, so the default
        // 200 readings are 105000, 110000 and on, and no request can look rapid.
        for (int i = 0; i < requests; ++i) {
            tick_ += 5000;
            platform.QueueTickReadings({tick_});
        }
    }

    // Returns null after flagging the failure when the command made no dialog; otherwise waits for
    // the dialog to be exposed, because the sample only paints once it is on screen.
    TColorsDlg *Open() {
        Trigger("Colors");
        auto *dialog = qobject_cast<TColorsDlg *>(window->ColorsDialog.data());
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    static void Press(TColorsDlg *dialog, int id) {
        auto *button = dialog->Control<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets calls queued by the click's handler finish before the test looks at their effects.
        LetQueuedCallsRun();
    }

    // Waits for the dialog to be gone and the main window to have heard of it.
    bool Closed() {
        // Both waits must succeed: the guarded pointer clears once the dialog is destroyed, and
        // the main window only counts the close when the posted notice arrives; each waits up to
        // five seconds.
        return QTest::qWaitFor([this] { return window->ColorsDialog.isNull(); }, 5000) &&
               QTest::qWaitFor([this] { return platform.postedColorsClosed > 0; }, 5000);
    }

    // Packs the brush colour into the same Rgb form the settings hold, so the two compare
    // directly.
    uint32_t BrushColour(QBrush *brush) const {
        const QColor c = brush->color();
        return Rgb(c.red(), c.green(), c.blue());
    }

    // A background pixel of the main window after a full repaint.
    uint32_t BackgroundPixel() {
        // Repaints first so the back buffer shows the board's current brushes rather than an older
        // frame.
        window->ClientArea()->repaint();
        const QImage *image = window->ClientArea()->BackBuffer();
        // One pixel in from the left and two up from the bottom, taken as background by every test
        // that uses it.
        const QRgb pixel = image->pixel(1, image->height() - 2);
        return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    // The stream form of the settings, which the init file is expected to match exactly.
    std::string SettingsText(const DisplaySettings &settings) {
        std::ostringstream out;
        out << settings;
        return out.str();
    }

    int BoxesWithText(const char *text) const {
        int count = 0;
        for (const auto &box : platform.boxes)
            count += box.text == text ? 1 : 0;
        return count;
    }

    // Start of the scripted tick clock; UnhurriedClock moves it on by 5000 per reading.
    uint32_t tick_ = 100000;
};

TEST_F(ColorsTest, OpensOnHorizontalPathAndPaintsTheSampleOnceOnScreen) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Zarvik! Display Options");
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->targets[0]->isChecked());
    // Bars show 255 minus each component: the red Horizontal Path, (255, 0, 0), reads as red 0,
    // green 255, blue 255.
    EXPECT_EQ(dialog->redBar->value(), 0);
    EXPECT_EQ(dialog->greenBar->value(), 255);
    EXPECT_EQ(dialog->blueBar->value(), 255);
    EXPECT_EQ(dialog->sizeBar->value(), 30);
    EXPECT_EQ(dialog->sizeBar->minimum(), 1);
    EXPECT_EQ(dialog->sizeBar->maximum(), 50);
    EXPECT_EQ(dialog->redBar->maximum(), 255);
    EXPECT_TRUE(dialog->solidBox->isChecked());
    EXPECT_EQ(dialog->PRealParm, &window->GameBoard->settings);
    EXPECT_EQ(dialog->sampleRect, QRect(QPoint(10, 10), QPoint(379, 29)));
    // The sample was asked for before the dialog was on screen: nothing shows yet.
    EXPECT_EQ(dialog->SampleOnScreen(), -1);
    // Painting waits for SAMPLE_TIMER, which must be the latest timer set.
    EXPECT_EQ(platform.timersSet.back(), TColorsDlg::SAMPLE_TIMER);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->SampleOnScreen() != -1; }, 5000));
    EXPECT_EQ(dialog->SampleOnScreen(), RED);
    const QImage shot = dialog->grab().toImage();
    // (20, 20) lies inside sampleRect, so the grabbed dialog shows the painted sample.
    EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(Qt::red));
    // The game goes on while it is open.
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ColorsTest, BarsEditTheTargetInPlaceAndTheBoardShowsItAfterApply) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Button 107 selects a colour-only target, which drops the size bar to its minimum of 1.
    Press(dialog, 107);
    EXPECT_EQ(dialog->sizeBar->value(), 1);
    DragThumbTo(dialog->blueBar, 0);
    // Black reads 255 on all three bars; the blue bar at 0 gives (0, 0, 255), written into the
    // settings and the sample at once.
    EXPECT_EQ(window->GameBoard->settings.RGBBackground, BLUE);
    EXPECT_EQ(dialog->SampleOnScreen(), BLUE);
    // Not on the board yet.
    EXPECT_EQ(BrushColour(window->GameBoard->brBackground), BLACK);
    EXPECT_EQ(BackgroundPixel(), BLACK);
    // Button 120, Apply to Board, is what rebuilds the brushes.
    Press(dialog, 120);
    EXPECT_EQ(BrushColour(window->GameBoard->brBackground), BLUE);
    EXPECT_EQ(BackgroundPixel(), BLUE);

    // The old target keeps its bars when another one is chosen.
    ClickArrow(dialog->redBar, true); // less red on Horizontal Path after selecting it
    Press(dialog, 101);
    EXPECT_EQ(dialog->redBar->value(), 0);
    // Red bar 1 means red 254, so Horizontal Path becomes (254, 0, 0); pressing 103 afterwards
    // changes neither it nor the background.
    ClickArrow(dialog->redBar, true);
    Press(dialog, 103);
    EXPECT_EQ(window->GameBoard->settings.RGBHorzPath, Rgb(254, 0, 0));
    EXPECT_EQ(window->GameBoard->settings.RGBBackground, BLUE);
}

TEST_F(ColorsTest, SizeBarEditsTheSizeAtOnceOrNothingForColourOnlyTargets) {
    // 80 lies above the size bar's maximum of 50.
    WriteWholeFile("zarvik.ini", "[Zarvik!]\r\nSizeHorzPos 80\r\n; End of Zarvik! Zone\r\n");
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ClickArrow(dialog->sizeBar, true);
    // Horizontal Path's size follows the arrow from 30 to 31 with no Apply.
    EXPECT_EQ(window->GameBoard->settings.SizeHorzPath, 31);

    // 80 from the file shows as 50 and becomes 50 once the bars are stored.
    Press(dialog, 102);
    EXPECT_EQ(dialog->sizeBar->value(), 50);
    // The bar is clamped to 50, but the setting keeps 80 until another target is chosen and the
    // bar's value is stored.
    EXPECT_EQ(window->GameBoard->settings.SizeHorzPos, 80);
    Press(dialog, 104);
    EXPECT_EQ(window->GameBoard->settings.SizeHorzPos, 50);

    const DisplaySettings before = window->GameBoard->settings;
    // 105 is a colour-only target: the size bar moves only dummySize, so after choosing 106 the
    // settings equal those before.
    Press(dialog, 105);
    EXPECT_EQ(dialog->sizeBar->value(), 1);
    DragThumbTo(dialog->sizeBar, 20);
    EXPECT_GT(dialog->sizeBar->value(), 1);
    EXPECT_EQ(dialog->dummySize, dialog->sizeBar->value());
    Press(dialog, 106);
    EXPECT_EQ(window->GameBoard->settings, before);
}

TEST_F(ColorsTest, CancelPutsBackEverySettingAndTheBoardShowsIt) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    // Cancel must leave the init file untouched, so its text is kept for comparison.
    const std::string fileBefore = ReadWholeFile("zarvik.ini");
    const DisplaySettings opened = window->GameBoard->settings;
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DragThumbTo(dialog->greenBar, 0);
    ClickArrow(dialog->sizeBar, false);
    Press(dialog, 107);
    DragThumbTo(dialog->redBar, 100);
    // A thumb moves by whole pixels: the colour follows the bar's position.
    const uint32_t background = Rgb(255 - dialog->redBar->value(), 0, 0);
    EXPECT_NEAR(dialog->redBar->value(), 100, 4);
    Press(dialog, 119);
    EXPECT_EQ(window->GameBoard->settings.SolidColorsOnly, 0);
    Press(dialog, 120);
    // Set from outside the dialog, yet Cancel still puts it back: the whole settings copy taken
    // when the dialog opened is restored.
    window->GameBoard->settings.ScreenX = 333;
    ASSERT_NE(window->GameBoard->settings, opened);
    ASSERT_EQ(BackgroundPixel(), background);

    // Button 113 is Cancel; the brush is back to BLACK before the dialog is gone.
    Press(dialog, 113);
    EXPECT_EQ(window->GameBoard->settings, opened);
    EXPECT_EQ(BrushColour(window->GameBoard->brBackground), BLACK);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(BackgroundPixel(), BLACK);
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), fileBefore);
}

TEST_F(ColorsTest, OkSavesTheSettingsThatTheNextStartReads) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Press(dialog, 102);
    // Only the green component of Horizontal Position changes, so orange keeps red 255 and blue 0.
    DragThumbTo(dialog->greenBar, 128);
    const uint32_t orange = Rgb(255, 255 - dialog->greenBar->value(), 0);
    EXPECT_NEAR(dialog->greenBar->value(), 128, 3);
    ClickArrow(dialog->sizeBar, false);
    Press(dialog, 112);
    EXPECT_TRUE(Closed());
    const DisplaySettings saved = window->GameBoard->settings;
    EXPECT_EQ(saved.RGBHorzPos, orange);
    // One arrow down takes the size from 30 to 29.
    EXPECT_EQ(saved.SizeHorzPos, 29);
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), SettingsText(saved));
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPos), orange);
    // No zarvik.ini.tmp may be left behind after the save.
    EXPECT_FALSE(std::filesystem::exists("zarvik.ini.tmp"));

    // The program starts again and keeps the colours.
    application.reset();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(window->GameBoard->settings.RGBHorzPos, orange);
    EXPECT_EQ(window->GameBoard->settings.SizeHorzPos, 29);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColorsTest, OkWithAnUnwritableInitFileWarnsAndStillAppliesAndCloses) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    std::filesystem::remove("zarvik.ini");
    // A directory in place of the file makes opening it for writing fail.
    std::filesystem::create_directory("zarvik.ini");
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DragThumbTo(dialog->blueBar, 0);
    Press(dialog, 112);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "TColorsDlg::RTColors112");
    EXPECT_EQ(reports[0].text, "Could Not Open Init File");
    EXPECT_EQ(reports[0].severity, M_WARNING);
    EXPECT_TRUE(Closed());
    // The apply still happens: the blue bar at 0 on red gives (255, 0, 255).
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), Rgb(255, 0, 255));
    EXPECT_TRUE(std::filesystem::is_directory("zarvik.ini"));
}

TEST_F(ColorsTest, ResetAsksThenRestoresAndSavesTheDefaults) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DragThumbTo(dialog->greenBar, 0);
    Press(dialog, 119);
    const DisplaySettings changed = window->GameBoard->settings;

    // The first answer is Cancel, so the dialog stays and nothing changes.
    platform.boxAnswers = {Answer::Cancel};
    Press(dialog, 121);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Zarvik! Thoughtful Question...");
    EXPECT_EQ(platform.boxes[0].text,
              "Do you really want to reset the colors to the original Zarvik! Distribution?");
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(platform.boxes[0].owned);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->GameBoard->settings, changed);

    // Changed from outside the dialog to show that Reset replaces every setting, not just the
    // colours.
    window->GameBoard->settings.WindowWidth = 640;
    platform.boxAnswers = {Answer::Ok};
    Press(dialog, 121);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(window->GameBoard->settings, DisplaySettings());
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), SettingsText(DisplaySettings()));
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), RED);
}

TEST_F(ColorsTest, RapidArrowClicksAreSkippedAndTheEleventhInARowIsWarnedOnce) {
    ASSERT_NE(Start(), nullptr);
    // The set-up's sample request reads 10000 and the timer's paint 20000, a gap too wide to be
    // rapid.
    platform.QueueTickReadings({10000, 20000}); // the set-up's request, then the timer's
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->SampleOnScreen() != -1; }, 5000));
    ASSERT_EQ(dialog->SampleOnScreen(), RED);

    // Twelve clicks 100 ms apart: the first is painted, the others are rapid.
    for (uint32_t i = 0; i < 12; ++i)
        platform.QueueTickReadings({30000 + 100 * i});
    platform.QueueTickReadings({31200}); // read again once the box is closed
    for (int click = 1; click <= 12; ++click) {
        ClickArrow(dialog->greenBar, false);
        // Every click still edits the settings: click n sets green to n.
        EXPECT_EQ(window->GameBoard->settings.RGBHorzPath, Rgb(255, click, 0));
        EXPECT_EQ(dialog->SampleOnScreen(), Rgb(255, 1, 0)) << click;
        // The twelfth click is the eleventh rapid one in a row and the first to beep and show the
        // box.
        EXPECT_EQ(platform.beeps, click == 12 ? 1 : 0) << click;
    }
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Zarvik! Color Change Dialog");
    EXPECT_EQ(platform.boxes[0].text, RUSH_TEXT);
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
    // Still rushing: no second warning.
    platform.QueueTickReadings({31500});
    ClickArrow(dialog->greenBar, false);
    EXPECT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(dialog->SampleOnScreen(), Rgb(255, 1, 0));

    // After a pause the sample follows again; a whole drag is one request.
    platform.QueueTickReadings({40000, 40100});
    // 40000 is long after 31500, so this click is painted and shows green 14 after fourteen
    // clicks.
    ClickArrow(dialog->greenBar, false);
    EXPECT_EQ(dialog->SampleOnScreen(), Rgb(255, 14, 0));
    DragThumbTo(dialog->greenBar, 55);
    // The drag reads 40100, only 100 after the click, so it is rapid and the sample keeps green
    // 14.
    EXPECT_EQ(dialog->SampleOnScreen(), Rgb(255, 14, 0));
    EXPECT_NEAR(dialog->greenBar->value(), 55, 4);
    EXPECT_EQ(window->GameBoard->settings.RGBHorzPath,
              Rgb(255, 255 - dialog->greenBar->value(), 0));
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(ColorsTest, RapidAppliesAreSkippedAndWarnedThroughTheReporter) {
    ASSERT_NE(Start(), nullptr);
    platform.QueueTickReadings({10000});
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The clock is scripted request by request: no sample timer in between.
    platform.KillWindowTimer(dialog, TColorsDlg::SAMPLE_TIMER);
    platform.QueueTickReadings({20000});
    ClickArrow(dialog->blueBar, false);
    // Apply (a sample and an apply request), then a bar and Apply again at once: skipped.
    platform.QueueTickReadings({50000, 50000, 50100, 50100, 50100});
    // This apply reads 50000 twice, far from 20000, so the brush takes blue 1.
    Press(dialog, 120);
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), Rgb(255, 0, 1));
    ClickArrow(dialog->blueBar, false);
    // The bar and this Apply read 50100, 100 after the last apply, so the apply is skipped and the
    // brush keeps blue 1 while the setting now holds blue 2.
    Press(dialog, 120);
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), Rgb(255, 0, 1));

    // Ten more rapid applies: the eleventh rapid one is warned through the reporter.
    for (uint32_t i = 0; i < 10; ++i)
        platform.QueueTickReadings({50200 + 100 * i, 50200 + 100 * i});
    platform.QueueTickReadings({51200, 51200}); // read again after each box
    for (int i = 0; i < 10; ++i)
        Press(dialog, 120);
    // The reporter raises exactly one warning, for the eleventh rapid apply.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].where, "Zarvik! Color Change Dialog");
    EXPECT_EQ(reports[0].text, RUSH_TEXT);
    EXPECT_EQ(reports[0].severity, M_WARNING);
    EXPECT_EQ(BoxesWithText(RUSH_TEXT), 2); // the sample's own box and the reporter's
    bool reporterCaption = false;
    for (const auto &box : platform.boxes)
        reporterCaption = reporterCaption || box.caption == "Zarvik! Warning";
    EXPECT_TRUE(reporterCaption);
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), Rgb(255, 0, 1));

    // OK within 750 ms of the last apply: the file is written, the apply skipped.
    platform.QueueTickReadings({51300});
    Press(dialog, 112);
    EXPECT_TRUE(Closed());
    // The setting holds blue 2 from the second bar click, while the brush still shows the blue 1
    // of the last apply that went through.
    EXPECT_EQ(window->GameBoard->settings.RGBHorzPath, Rgb(255, 0, 2));
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), SettingsText(window->GameBoard->settings));
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), Rgb(255, 0, 1));
}

TEST_F(ColorsTest, SolidColorsOnlyBoxFlipsTheSwitchAndApplies) {
    // A value of 2 leaves the box unchecked, and the first press turns it into 1, not 0.
    WriteWholeFile("zarvik.ini", "[Zarvik!]\r\nSolidColorsOnly 2\r\n; End of Zarvik! Zone\r\n");
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->solidBox->isChecked());
    DragThumbTo(dialog->redBar, 55);
    const uint32_t darker = Rgb(255 - dialog->redBar->value(), 0, 0);
    ASSERT_NE(darker, RED);
    // Flipping the box also applies, so the brush takes the darker red without Apply.
    Press(dialog, 119);
    EXPECT_EQ(window->GameBoard->settings.SolidColorsOnly, 1);
    EXPECT_TRUE(dialog->solidBox->isChecked());
    EXPECT_EQ(BrushColour(window->GameBoard->brHorzPath), darker);
    Press(dialog, 119);
    EXPECT_EQ(window->GameBoard->settings.SolidColorsOnly, 0);
    EXPECT_FALSE(dialog->solidBox->isChecked());
}

TEST_F(ColorsTest, ColorsAndSizesTwiceKeepsOneDialog) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    TColorsDlg *first = Open();
    ASSERT_NE(first, nullptr);
    Trigger("Colors");
    // A second Colors command keeps the open dialog instead of making another.
    EXPECT_EQ(window->ColorsDialog.data(), first);
    EXPECT_EQ(window->findChildren<TColorsDlg *>().size(), 1);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(ColorsTest, ClosingTheWindowKeepsTheChangesWithoutSavingThem) {
    ASSERT_NE(Start(), nullptr);
    UnhurriedClock();
    const std::string fileBefore = ReadWholeFile("zarvik.ini");
    TColorsDlg *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DragThumbTo(dialog->greenBar, 0);
    // Closing the window is neither OK nor Cancel: edits stay in the settings, but the file is not
    // written.
    dialog->close();
    EXPECT_TRUE(Closed());
    // The green bar at 0 on red gives (255, 255, 0).
    EXPECT_EQ(window->GameBoard->settings.RGBHorzPath, YELLOW);
    EXPECT_EQ(ReadWholeFile("zarvik.ini"), fileBefore);
    // Choosing the command again opens a fresh dialog.
    EXPECT_NE(Open(), nullptr);
    // The main window closing with the dialog open takes it along.
    application.reset();
}

} // namespace
