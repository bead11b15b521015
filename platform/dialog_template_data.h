// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog template kept as data in the resources: the dialog's caption, placement, size and
// styles, and for each control its id, kind, text, position and size in dialog units and its
// styles. Templates live in ":/dialogs/<name>.json"; names are matched without regard to case.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

struct ControlTemplate {
    int id = -1; // -1: a control that code never looks up (labels, frames, icons)
    QString kind;
    QString text;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    QStringList styles;

    bool HasStyle(const QString &style) const {
        return styles.contains(style, Qt::CaseInsensitive);
    }
};

struct DialogTemplate {
    QString name;
    QString caption;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    QStringList styles;
    QString fontFamily; // empty: the application's font
    int fontPointSize = 0;
    std::vector<ControlTemplate> controls;
};

// Reads a template from JSON text. False (and template untouched) when the text is not a JSON
// object; missing fields keep their defaults.
bool ParseDialogTemplate(const QByteArray &json, DialogTemplate &dialog);

// Loads the template of that name from the resources.
bool LoadDialogTemplate(const QString &name, DialogTemplate &dialog);
