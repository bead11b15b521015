// SPDX-License-Identifier: GPL-3.0-or-later
// Lists every compiled-in resource, one path a line; exits 1 with the missing ones named when
// a resource the game needs is absent.
#include <QCoreApplication>
#include <QDirIterator>
#include <cstdio>

#include "resources/resource_check.h"

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList missing = MissingResources();
    QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        std::printf("%s\n", qPrintable(it.next()));
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(MissingResourcesText(missing)));
        return 1;
    }
    return 0;
}
