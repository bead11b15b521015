// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resource_check.h"

#include <QFile>

// Outside any namespace: the macro declares the registration function of the .qrc.
static void RegisterGameResources() { Q_INIT_RESOURCE(zarvik_resources); }

QStringList MissingResources() {
    RegisterGameResources();
    // What the program loads by name: the menu and its keys, each dialog template, the
    // dialogs' icon and the help's first page.
    static const char *const needed[] = {
        ":/menus/zarvik.json",     ":/accelerators/accelerators_1.json",
        ":/dialogs/about.json",    ":/dialogs/colors.json",
        ":/dialogs/modperson.json", ":/dialogs/newgame.json",
        ":/dialogs/inputdialog.json", ":/icons/icon_1.png",
        ":/help/index.html",
    };
    QStringList missing;
    for (const char *path : needed)
        if (!QFile::exists(path))
            missing << path;
    return missing;
}

QString MissingResourcesText(const QStringList &missing) {
    return "Zarvik was built without its resources; missing: " + missing.join(", ");
}
