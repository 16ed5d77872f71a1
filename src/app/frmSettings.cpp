/*
 * Shows the Open As White Text font name and size in read-only fields, which change only through
 * the Change button's font chooser. The caller reads FontName() and FontSize(), and OK clears the
 * canceled flag.
 */
#include "frmSettings.h"

#include "DialogFrame.h"
#include "Dialogs.h"
#include "TranslateForm.h"
#include "numbers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmSettings::frmSettings(Dialogs &dialogs, const QString &fontName, int fontSize, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_dialogs(dialogs)
{
    setObjectName(u"frmSettings"_s);
    setWindowTitle(u"43"_s);

    const DialogFrame frame = BuildDialogFrame(*this, u"fraOpenWhiteText"_s, u"6"_s);
    m_txtFontName = AddDialogField(*frame.fields, u"99"_s, u"txtFontName"_s);
    m_txtFontSize = AddDialogField(*frame.fields, u"100"_s, u"txtFontSize"_s);
    // Read-only, so a font can only come from the chooser.
    m_txtFontName->setReadOnly(true);
    m_txtFontSize->setReadOnly(true);
    auto *changeRow = new QHBoxLayout;
    changeRow->addStretch();
    QPushButton *change = AddDialogButton(*changeRow, u"cmdChange"_s, u"101"_s);
    frame.fields->addRow(changeRow);
    connect(change, &QPushButton::clicked, this, &frmSettings::changeFont);

    SetFormFontForLocale(this);
    TranslateForm(this);
    // Filled after the translation, which would take a size such as "24" for a string number.
    m_txtFontName->setText(fontName);
    m_txtFontSize->setText(QString::number(fontSize));
}

QString frmSettings::FontName() const
{
    return m_txtFontName->text();
}

int frmSettings::FontSize() const
{
    return ReadInteger(m_txtFontSize->text());
}

void frmSettings::changeFont()
{
    QFont initial(m_txtFontName->text());
    // A size that is zero, negative or unreadable leaves the chooser at the font's default size.
    const double size = ReadNumber(m_txtFontSize->text());
    if (size > 0)
        initial.setPointSizeF(size);
    if (const auto chosen = m_dialogs.chooseFont(initial)) {
        m_txtFontName->setText(chosen->family());
        // The size is written as the chooser's point size, which may be fractional.
        m_txtFontSize->setText(QString::number(chosen->pointSizeF()));
    }
}

void frmSettings::accept()
{
    // Only OK clears the flag; closing any other way leaves it as it was.
    m_canceled = false;
    QDialog::accept();
}
