// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog_template_data.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Elements that are not strings become empty strings, and a value that is not an array gives an
// empty list.
QStringList Strings(const QJsonValue &value) {
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list << item.toString();
    return list;
}

} // namespace

bool ParseDialogTemplate(const QByteArray &json, DialogTemplate &dialog) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();
    // Parsing starts from a fresh template, so fields absent from the JSON take their defaults
    // rather than the caller's earlier values; missing numbers read as 0.
    DialogTemplate parsed;
    parsed.name = root.value("name").toString();
    parsed.caption = root.value("caption").toString();
    parsed.x = root.value("x").toInt();
    parsed.y = root.value("y").toInt();
    parsed.w = root.value("w").toInt();
    parsed.h = root.value("h").toInt();
    parsed.styles = Strings(root.value("styles"));
    const QJsonObject font = root.value("font").toObject();
    parsed.fontFamily = font.value("family").toString();
    parsed.fontPointSize = font.value("pointSize").toInt();
    for (const QJsonValue &item : root.value("controls").toArray()) {
        const QJsonObject c = item.toObject();
        ControlTemplate control;
        // A control without a numeric id gets -1, the mark for controls that code never looks up.
        control.id = c.value("id").toInt(-1);
        // Kinds are lowered so that MakeControl's lower-case comparisons match any case used in
        // the file.
        control.kind = c.value("kind").toString().toLower();
        control.text = c.value("text").toString();
        control.x = c.value("x").toInt();
        control.y = c.value("y").toInt();
        control.w = c.value("w").toInt();
        control.h = c.value("h").toInt();
        control.styles = Strings(c.value("styles"));
        parsed.controls.push_back(control);
    }
    dialog = parsed;
    return true;
}

bool LoadDialogTemplate(const QString &name, DialogTemplate &dialog) {
    // The name is lowered to find the resource; a file that cannot be opened returns false and
    // leaves the template untouched.
    QFile file(":/dialogs/" + name.toLower() + ".json");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParseDialogTemplate(file.readAll(), dialog);
}
