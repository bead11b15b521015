// SPDX-License-Identifier: GPL-3.0-or-later
// Menus and accelerator tables kept as data in the resources (":/menus/<name>.json"), built
// into a menu bar and into shortcuts. Every item is an action whose data is its command
// number and whose object name is the item's name in the resource, so code and tests can
// find commands; the owner receives the command through the callback.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include <QKeySequence>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

struct Accelerator {
    QKeySequence key;
    int command = 0;
};

using CommandHandler = std::function<void(int command)>;

// Builds the popups of menu `name` into bar; returns the actions by command number (empty
// when the resource is missing or damaged). An item's "shortcut" is shown after its text.
std::map<int, QAction *> LoadMenu(QMenuBar *bar, const QString &name,
                                  const CommandHandler &onCommand);

// The shortcuts that the items of menu `name` show, as accelerators of their commands.
std::vector<Accelerator> LoadMenuShortcuts(const QString &name);

// The accelerators of table `name` (empty when missing or damaged).
std::vector<Accelerator> LoadAccelerators(const QString &name);

// Window shortcuts on window for every accelerator. A command whose menu item is disabled
// is not sent, as a menu would not send it.
void InstallAccelerators(QWidget *window, const std::vector<Accelerator> &table,
                         const std::map<int, QAction *> &menuItems,
                         const CommandHandler &onCommand);

// Shows or removes the check mark of an item.
void CheckMenuItem(QAction *item, bool checked);
