#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The frame Korva's small dialogs share, designed with string numbers like every window: a titled
// group of fields above a row of OK and Cancel (OK the default), the dialog at a fixed size. OK
// and Cancel call the dialog's accept and reject.
struct DialogFrame
{
    QGroupBox *frame = nullptr;
    QFormLayout *fields = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
DialogFrame BuildDialogFrame(QDialog &dialog, const QString &frameName, const QString &frameTitle);

// A text box named so, added to the fields under the label (a string number).
QLineEdit *AddDialogField(QFormLayout &fields, const QString &label, const QString &name);

// A push button named and captioned so, added to the layout.
QPushButton *AddDialogButton(QBoxLayout &layout, const QString &name, const QString &caption);
