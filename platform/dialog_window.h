// SPDX-License-Identifier: GPL-3.0-or-later
// The program's dialogs: a QDialog built from a dialog template (dialog_template_data.h), laid
// out in dialog units through the dialog's font (x: average character width / 4, y: line
// height / 8). Code finds controls by id and binds handlers to them; ids 1 and 2 are OK and Cancel.
// Results: Answer::Ok after OK, Answer::Cancel after Cancel, Escape or the close button.
#pragma once
#include <functional>
#include <map>

#include <QDialog>
#include <QPoint>
#include <QRect>

#include "platform/dialog_template_data.h"

// The input dialog's prompt and entry.
constexpr int INPUT_DIALOG_PROMPT = 4091;
constexpr int INPUT_DIALOG_ENTRY = 4090;

class TDialog : public QDialog {
    Q_OBJECT
  public:
    // Builds the dialog from the template of that name; a missing template gives an empty
    // dialog (Loaded() is false).
    TDialog(QWidget *parent, const QString &templateName);

    bool Loaded() const { return loaded_; }
    const DialogTemplate &Template() const { return template_; }

    QWidget *Control(int id) const;
    template <class T> T *Control(int id) const { return qobject_cast<T *>(Control(id)); }

    // Runs handler when the control with that id is clicked (buttons, check boxes, radio
    // buttons); replaces an earlier binding, including those of OK and Cancel.
    void BindClick(int id, std::function<void()> handler);

    // Dialog units to pixels through this dialog's font.
    QRect MapDialogRect(int x, int y, int w, int h) const;
    QPoint BaseUnits() const { return baseUnits_; }

    // The standard actions: OK closes with Answer::Ok when CanClose agrees; Cancel and the plain
    // close end with Answer::Cancel.
    virtual bool CanClose() { return true; }
    virtual void Ok();
    virtual void Cancel();
    void CloseWindow();

  protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;

  private:
    QWidget *MakeControl(const ControlTemplate &control);
    void PlaceOnScreen();

    DialogTemplate template_;
    bool loaded_ = false;
    bool placed_ = false;
    QPoint baseUnits_;
    std::map<int, QWidget *> controls_;
    std::map<int, std::function<void()>> clickHandlers_;
};
