// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: a QGuiApplication on the offscreen platform, and a private current directory so
// that boards reading and writing "zarvik.ini" never touch the source tree or each other.
#include <cstdlib>
#include <filesystem>

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "view_test_support.h"

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    ScopedTempDir workDir;
    return RUN_ALL_TESTS();
}
