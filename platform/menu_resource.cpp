// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/menu_resource.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// A missing file, or text that is not a JSON object, gives an empty object, so callers build an
// empty menu or table.
QJsonObject ReadResource(const QString &folder, const QString &name) {
    QFile file(":/" + folder + "/" + name.toLower() + ".json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QKeySequence ShortcutOf(const QJsonObject &item) {
    // Shortcuts are stored in portable text, independent of the platform's key names.
    return QKeySequence::fromString(item.value("shortcut").toString(), QKeySequence::PortableText);
}

void CollectShortcuts(const QJsonArray &items, std::vector<Accelerator> &table) {
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        // Entries with items are walked recursively; only leaf entries with a shortcut that parses
        // enter the table.
        if (item.contains("items"))
            CollectShortcuts(item.value("items").toArray(), table);
        else if (const QKeySequence key = ShortcutOf(item); !key.isEmpty())
            table.push_back({key, item.value("command").toInt()});
    }
}

void AddItems(QMenu *menu, const QJsonArray &items, std::map<int, QAction *> &actions,
              const CommandHandler &onCommand) {
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        // A separator entry adds a separator and nothing else.
        if (item.value("separator").toBool()) {
            menu->addSeparator();
            continue;
        }
        // A submenu fills the same actions map, so commands nested at any depth are found by
        // number.
        if (item.contains("items")) {
            AddItems(menu->addMenu(item.value("text").toString()), item.value("items").toArray(),
                     actions, onCommand);
            continue;
        }
        const int command = item.value("command").toInt();
        QString text = item.value("text").toString();
        // With Ctrl+O, the text Open becomes Open followed by a tab and the shortcut's native
        // text; text that already holds a tab gets a comma and the shortcut added instead.
        const QKeySequence shortcut = ShortcutOf(item);
        // The text after a tab is the menu's key column: the shortcut joins what stands there.
        if (!shortcut.isEmpty())
            text +=
                (text.contains('\t') ? ", " : "\t") + shortcut.toString(QKeySequence::NativeText);
        QAction *action = menu->addAction(text);
        // The command number rides in the action's data.
        action->setData(command);
        action->setObjectName(item.value("name").toString());
        // Only items marked checked become checkable here; CheckMenuItem makes an item checkable
        // when it is set.
        if (item.value("checked").toBool()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.value("grayed").toBool())
            action->setEnabled(false);
        QObject::connect(action, &QAction::triggered, action,
                         [onCommand, command] { onCommand(command); });
        // When two items share a command number, the map keeps the last one, though each item
        // still fires its command.
        actions[command] = action;
    }
}

} // namespace

std::map<int, QAction *> LoadMenu(QMenuBar *bar, const QString &name,
                                  const CommandHandler &onCommand) {
    std::map<int, QAction *> actions;
    const QJsonObject menu = ReadResource("menus", name);
    for (const QJsonValue &value : menu.value("popups").toArray()) {
        const QJsonObject popup = value.toObject();
        QMenuBar *target = bar;
        // A popup aligned right (the Help menu) stands at the right end of the bar.
        if (popup.value("align").toString() == "right") {
            // Right-aligned popups share one corner menu bar, made for the first of them and
            // reused after.
            target = qobject_cast<QMenuBar *>(bar->cornerWidget(Qt::TopRightCorner));
            if (!target) {
                target = new QMenuBar(bar);
                bar->setCornerWidget(target, Qt::TopRightCorner);
            }
        }
        QMenu *sub = target->addMenu(popup.value("text").toString());
        AddItems(sub, popup.value("items").toArray(), actions, onCommand);
    }
    return actions;
}

std::vector<Accelerator> LoadMenuShortcuts(const QString &name) {
    std::vector<Accelerator> table;
    for (const QJsonValue &popup : ReadResource("menus", name).value("popups").toArray())
        CollectShortcuts(popup.toObject().value("items").toArray(), table);
    return table;
}

std::vector<Accelerator> LoadAccelerators(const QString &name) {
    std::vector<Accelerator> table;
    const QJsonObject resource = ReadResource("accelerators", name);
    for (const QJsonValue &value : resource.value("keys").toArray()) {
        const QJsonObject entry = value.toObject();
        // Keys are read in portable text, the default format; those that do not parse are skipped.
        const QKeySequence key = QKeySequence::fromString(entry.value("key").toString());
        if (key.isEmpty())
            continue;
        table.push_back({key, entry.value("command").toInt()});
    }
    return table;
}

void InstallAccelerators(QWidget *window, const std::vector<Accelerator> &table,
                         const std::map<int, QAction *> &menuItems,
                         const CommandHandler &onCommand) {
    for (const Accelerator &accelerator : table) {
        auto *shortcut = new QShortcut(accelerator.key, window);
        // The shortcut fires only while its window is the active one.
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setObjectName("accelerator" + QString::number(accelerator.command));
        QAction *item = nullptr;
        if (auto it = menuItems.find(accelerator.command); it != menuItems.end())
            item = it->second;
        const int command = accelerator.command;
        // An accelerator tied to a menu item does nothing while that item is disabled, so graying
        // the item also blocks its key.
        QObject::connect(shortcut, &QShortcut::activated, window, [item, command, onCommand] {
            if (item && !item->isEnabled())
                return;
            onCommand(command);
        });
    }
}

void CheckMenuItem(QAction *item, bool checked) {
    // A null item is ignored.
    if (!item)
        return;
    item->setCheckable(true);
    item->setChecked(checked);
}
