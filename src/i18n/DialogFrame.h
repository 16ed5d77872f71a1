#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// The frame Korva's small dialogs share, designed with string numbers like every window: a titled
// group of fields above a row of buttons ending in OK and Cancel (OK the default), the dialog at a
// fixed size. OK and Cancel call the dialog's accept and reject. A dialog that is cancelled only
// by closing it has no Cancel button.
enum class DialogButtons
{
    OkCancel,
    OkOnly,
};
struct DialogFrame
{
    QGroupBox *frame = nullptr;
    QFormLayout *fields = nullptr;
    QHBoxLayout *buttons = nullptr; // a dialog's own buttons go at its start, left of OK
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr; // none with DialogButtons::OkOnly
};
DialogFrame BuildDialogFrame(QDialog &dialog, const QString &frameName, const QString &frameTitle,
                             DialogButtons buttons = DialogButtons::OkCancel);

// A text box named so, added to the fields under the label (a string number).
QLineEdit *AddDialogField(QFormLayout &fields, const QString &label, const QString &name);

// A push button named and captioned so, added to the layout at that position (-1: at its end).
QPushButton *AddDialogButton(QBoxLayout &layout, const QString &name, const QString &caption, int position = -1);
