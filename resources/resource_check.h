// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the resources compiled into zarvik_resources and names those the game reads at
// start that are missing, so a program built without them can say so instead of opening
// with empty menus.
#pragma once
#include <QStringList>

// Resource paths (":/menus/zarvik.json", ...) the game needs that are not present; empty when
// all are there. Registers the compiled-in resources first.
QStringList MissingResources();

// The one-line message that names the missing resources.
QString MissingResourcesText(const QStringList &missing);
