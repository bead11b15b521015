// SPDX-License-Identifier: GPL-3.0-or-later
// The file-save dialog as the program's save commands use it: the name the user picks gets
// the program's extension first, and that name, the one really written, is the one checked:
// a name that would not fit the program's name field is refused with a clear message, and an
// existing file is replaced only after one question. Either answer other than OK goes back to
// the dialog.
#pragma once
#include <cstddef>

#include <QString>

class QWidget;

// Runs the dialog starting at fileName. True with fileName set to the name to write (the
// extension set, at most maxChars characters); false when the user cancels the dialog.
bool ChooseSaveFile(QWidget *owner, QString &fileName, const QString &filter, const char *extension,
                    std::size_t maxChars);
