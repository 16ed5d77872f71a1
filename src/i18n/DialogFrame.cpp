/*
 * Builds the shared dialog frame: a named, titled group box holding a form layout for the fields,
 * and a button row. The row starts with a stretch and ends in OK, followed by Cancel for OkCancel;
 * these are wired to the dialog's accept and reject. The dialog's vertical layout holds both and
 * fixes the dialog at its size hint. Widgets are created without a parent and belong to the dialog
 * once the layouts they sit in are on it.
 */
#include "DialogFrame.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DialogFrame BuildDialogFrame(QDialog &dialog, const QString &frameName, const QString &frameTitle,
                             DialogButtons buttons)
{
    DialogFrame built;
    built.frame = new QGroupBox(frameTitle);
    built.frame->setObjectName(frameName);
    built.fields = new QFormLayout(built.frame);

    built.buttons = new QHBoxLayout;
    built.buttons->addStretch();
    // The captions are string numbers, which TranslateForm later replaces with the loaded strings.
    built.cmdOK = AddDialogButton(*built.buttons, u"cmdOK"_s, u"84"_s);
    built.cmdOK->setDefault(true);
    QObject::connect(built.cmdOK, &QPushButton::clicked, &dialog, &QDialog::accept);
    if (buttons == DialogButtons::OkCancel) {
        built.cmdCancel = AddDialogButton(*built.buttons, u"cmdCancel"_s, u"85"_s);
        QObject::connect(built.cmdCancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    }

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(built.frame);
    layout->addLayout(built.buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return built;
}

QPushButton *AddDialogButton(QBoxLayout &layout, const QString &name, const QString &caption, int position)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    layout.insertWidget(position, button);
    return button;
}

QLineEdit *AddDialogField(QFormLayout &fields, const QString &label, const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    fields.addRow(new QLabel(label), field);
    return field;
}
