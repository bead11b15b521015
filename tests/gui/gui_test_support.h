// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI tests' fixture: a fresh empty current directory, the scripted platform in force with
// the model's reports shown as its boxes, the search's poll and clock scriptable, a record of
// every report, and the program's window started as the application starts it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "app/client_area.h"
#include "app/game_app.h"
#include "app/main_window.h"
#include "engine/report.h"
#include "platform/scripted_platform.h"
#include "scripted_search.h"
#include "test_files.h"

struct SeenReport {
    std::string where;
    std::string text;
    int16_t severity;
};

// "zarvik.ini" with the default values except a green winning path, so that the winning
// path can be told from the highlight.
inline std::string SettingsWithGreenWinningPath() {
    return "[Zarvik!]\r\nRGBBackground 0\r\nRGBHorzPath ff\r\nRGBVertPath ff0000\r\n"
           "RGBHorzPos ff\r\nRGBVertPos ff0000\r\nRGBWinningPath ff00\r\nRGBAutoPath ffff\r\n"
           "SizeHorzPath 30\r\nSizeVertPath 30\r\nSizeHorzPos 30\r\nSizeVertPos 30\r\n"
           "ScreenX 30\r\nScreenY 30\r\nWindowWidth 300\r\nWindowHeight 320\r\n"
           "SolidColorsOnly 1\r\n; End of Zarvik! Zone\r\n";
}

// Gives the Vertical computer a look-ahead that would run for far longer than any test: only
// a right click or the time limit ends its search.
inline void MakeSearchSlow(Board &board) {
    Personality &slow = board.vertPersonality;
    slow.GameTreeMaxBreadth = 1000;
    slow.GameTreeBreadthTrim = 0;
    slow.GameTreeMaxDepth = 60;
    slow.GameTreeValueFade = 100;
}

class GuiTest : public testing::Test {
  protected:
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvik_gui_XXXXXX");
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        previousPlatform_ = SetPlatform(&platform);
        previousBox_ = SetMessageBoxFunction(ShowReportBox);
        previousObserver_ = SetReportObserver(
            [this](const std::string &where, const std::string &text, int16_t severity) {
                reports.push_back({where, text, severity});
            });
    }

    void TearDown() override {
        application.reset();
        SetReportObserver(previousObserver_);
        SetMessageBoxFunction(previousBox_);
        SetPlatform(previousPlatform_);
        std::filesystem::current_path(previousDir_);
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }

    // Starts the program's window as the application does (constructor with the About
    // dialog, show, accelerators) and waits until its client area has been painted.
    TMainWindow *Start() {
        application = std::make_unique<TGameApp>("Zarvik!");
        application->InitInstance();
        window = qobject_cast<TMainWindow *>(application->MainWindow.data());
        if (!window)
            return nullptr;
        board = window->GameBoard;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->ClientArea()->repaint();
        reports.clear();
        platform.boxes.clear();
        return window;
    }

    // Both sides played by people: nothing moves unless a test clicks.
    void PeopleOnly() { window->NewGame.VertComputer = 0; }

    // People only: Horizontal fills row 0 while Vertical plays row 5; Horizontal wins.
    void PlayHorizontalWin() {
        for (int x = 0; x < 6; ++x) {
            Click(Major(x, 0));
            if (x < 5)
                Click(Major(x, 5));
        }
    }

    Node *Major(int x, int y) { return window->GameBoard->NodeAt(T_MAJOR, x, y); }
    Node *Minor(int x, int y) { return window->GameBoard->NodeAt(T_MINOR, x, y); }

    QPoint Centre(const Node *node) const {
        const WinBoard *b = window->GameBoard;
        if (node->type == T_MAJOR)
            return {b->marginX + (node->x + 1) * b->cellW, b->marginY + (node->y + 1) * b->cellH};
        return {b->marginX + b->cellW * 3 / 2 + node->x * b->cellW,
                b->marginY + b->cellH * 3 / 2 + node->y * b->cellH};
    }

    void Click(const Node *node) { ClickAt(Centre(node)); }
    // Note: QTest clicks the widget's centre for the point (0, 0).
    void ClickAt(QPoint point) {
        QTest::mouseClick(window->ClientArea(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // The back-buffer pixel at a node's centre as red | green << 8 | blue << 16.
    uint32_t PixelAt(const Node *node) const {
        const QPoint p = Centre(node);
        const QRgb pixel = window->ClientArea()->BackBuffer()->pixel(p);
        return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    // Waits (in the event loop) until the computer has moved and a person is to move again.
    bool WaitForPerson() {
        return QTest::qWaitFor(
            [this] { return window->GameBoard->gameOver == 1 || !window->ComputerToMove(); },
            30000);
    }

    void Trigger(const char *actionName) {
        QAction *action = window->findChild<QAction *>(actionName);
        ASSERT_NE(action, nullptr) << actionName;
        action->trigger();
    }

    std::vector<std::string> ReportTexts() const {
        std::vector<std::string> texts;
        for (const auto &r : reports)
            texts.push_back(r.text);
        return texts;
    }

    QString Caption() const { return window->windowTitle(); }

    ScriptedPlatform platform;
    ScriptedSearch search;
    std::vector<SeenReport> reports;
    std::unique_ptr<TGameApp> application;
    TMainWindow *window = nullptr;
    WinBoard *board = nullptr;
    std::filesystem::path dir_;

  private:
    std::filesystem::path previousDir_;
    Platform *previousPlatform_ = nullptr;
    MessageBoxFunction previousBox_;
    ReportObserver previousObserver_;
};
