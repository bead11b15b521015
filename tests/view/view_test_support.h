// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the view tests: a temporary current directory, colours and image comparison.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "view/display_settings.h"
#include "test_files.h"

// Makes a fresh directory the current one for its lifetime, then removes it.
class ScopedTempDir {
  public:
    ScopedTempDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvik_view_XXXXXX");
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScopedTempDir() {
        std::filesystem::current_path(previous_);
        std::error_code error;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    ScopedTempDir(const ScopedTempDir &) = delete;
    ScopedTempDir &operator=(const ScopedTempDir &) = delete;

    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};


// The pixel as red | green << 8 | blue << 16.
inline uint32_t PixelAt(const QImage &image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The back buffer the main window draws into.
inline QImage ClientImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Fills left <= x < right, top <= y < bottom, written independently of the code under test.
inline void FillExpected(QImage &image, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            image.setPixel(x, y, qRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
}

// Equal images, or a failure naming the first pixel that differs.
inline testing::AssertionResult SameImage(const QImage &actual, const QImage &expected) {
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (PixelAt(actual, x, y) != PixelAt(expected, x, y))
                return testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): got " << std::hex
                       << PixelAt(actual, x, y) << ", expected " << PixelAt(expected, x, y);
    return testing::AssertionSuccess();
}

// The settings file as written with the defaults.
inline std::string DefaultSettingsText() {
    return "[Zarvik!]\r\n"
           "RGBBackground 0\r\n"
           "RGBHorzPath ff\r\n"
           "RGBVertPath ff0000\r\n"
           "RGBHorzPos ff\r\n"
           "RGBVertPos ff0000\r\n"
           "RGBWinningPath ffff\r\n"
           "RGBAutoPath ffff\r\n"
           "SizeHorzPath 30\r\n"
           "SizeVertPath 30\r\n"
           "SizeHorzPos 30\r\n"
           "SizeVertPos 30\r\n"
           "ScreenX 30\r\n"
           "ScreenY 30\r\n"
           "WindowWidth 300\r\n"
           "WindowHeight 320\r\n"
           "SolidColorsOnly 1\r\n"
           "; End of Zarvik! Zone\r\n";
}
