// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: a QApplication on the offscreen platform.
#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

#include "resources/resource_check.h"

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every test reads the menu and dialogs: without them, fail once with what is missing.
    if (const QStringList missing = MissingResources(); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(MissingResourcesText(missing)));
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
