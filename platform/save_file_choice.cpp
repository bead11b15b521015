// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/save_file_choice.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "platform/user_files.h"

namespace {

// The caption of this file's boxes, the same as the save dialog's title.
constexpr const char *SAVE_CAPTION = "File Save As";

bool IsExistingFile(const std::string &name) {
    std::error_code error;
    // The error_code overloads make a failed check read as false instead of throwing; a directory
    // is not counted as an existing file.
    return std::filesystem::exists(name, error) && !std::filesystem::is_directory(name, error);
}

} // namespace

bool ChooseSaveFile(QWidget *owner, QString &fileName, const QString &filter, const char *extension,
                    std::size_t maxChars) {
    QString start = fileName;
    for (;;) {
        QString chosen = start;
        // The buffer is maxChars + 1, so the dialog itself already limits the name to maxChars
        // before the extension is added.
        if (!CurrentPlatform().FileDialog(owner, FileDialogKind::SaveAs, chosen, filter,
                                          static_cast<int>(maxChars) + 1))
            return false;
        const std::string name = WithExtension(chosen.toLocal8Bit().toStdString(), extension);
        const QString written = QString::fromLocal8Bit(name.c_str());
        // The extension can push a name that fit the dialog over the limit, so the written name is
        // checked again.
        if (name.size() > maxChars) {
            CurrentPlatform().MessageBox(owner, SAVE_CAPTION,
                                         QString::fromStdString(FileNameTooLongText(maxChars)),
                                         Buttons::Ok);
            // The dialog reopens with the name as the user chose it, without the added extension.
            start = chosen;
            continue;
        }
        if (IsExistingFile(name) &&
            CurrentPlatform().MessageBox(
                owner, SAVE_CAPTION,
                QString("%1 already exists.\nDo you want to replace it?").arg(written),
                Buttons::OkCancel) != Answer::Ok) {
            // After declining to replace, the dialog reopens with the full written name, extension
            // included.
            start = written;
            continue;
        }
        fileName = written;
        return true;
    }
}
