/*
 * Lets the operator edit the left, right and first-line indents and the line spacing. Captions are
 * string numbers that TranslateForm replaces, so the fields are filled only after it runs.
 * Switching the unit combo rewrites the three indent fields between twips and inches. OK rejects a
 * negative line spacing, then converts everything to twips and rounds it. The caller reads the
 * result through Result() after the dialog is accepted.
 */
#include "frmMargin.h"

#include "DialogFrame.h"
#include "Dialogs.h"
#include "StringTable.h"
#include "TranslateForm.h"
#include "numbers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringNegativeLineSpacing = 136,
    StringMarginsMoveShortcuts = 137,
};

// Twips are 1/1440 inch, so 720 twips show as 0.5 inches.
constexpr double kTwipsPerInch = 1440;
// Index of "Inch" in the combo, whose items are added as "Sub Pixels" and then "Inch".
constexpr int kInchItem = 1;

// Two decimals, a half going to the even neighbour.
double RoundedToHundredths(double value)
{
    // For example, 1.125 becomes 112.5 when scaled, rounds to 112 and gives 1.12, while 1.135
    // gives 1.14.
    return std::nearbyint(value * 100) / 100;
}

QString DecimalText(double value)
{
    // The C locale always writes a dot, whatever the user's locale. Shortest form shows 720 as
    // "720" and 0.5 as "0.5".
    return QLocale::c().toString(RoundedToHundredths(value), 'f', QLocale::FloatingPointShortest);
}

} // namespace

frmMargin::frmMargin(Dialogs &dialogs, const Margins &current, bool shortcutsPlaced, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_dialogs(dialogs)
    , m_shortcutsPlaced(shortcutsPlaced)
{
    setObjectName(u"frmMargin"_s);
    setWindowTitle(u"39"_s);
    const DialogFrame frame = BuildDialogFrame(*this, u"fraIndentation"_s, u"87"_s);
    cboMeasureUnit = new QComboBox;
    cboMeasureUnit->setObjectName(u"cboMeasureUnit"_s);
    frame.fields->addRow(new QLabel(u"88"_s), cboMeasureUnit);
    txtLeft = AddDialogField(*frame.fields, u"89"_s, u"txtLeft"_s);
    txtRight = AddDialogField(*frame.fields, u"90"_s, u"txtRight"_s);
    txtFirst = AddDialogField(*frame.fields, u"First Line"_s, u"txtFirst"_s);
    // The row is hidden, but its field is still converted and returned in the result.
    frame.fields->setRowVisible(txtFirst, false);

    auto *lineSpacingFrame = new QGroupBox(u"91"_s);
    lineSpacingFrame->setObjectName(u"fraLineSpacing"_s);
    auto *lineSpacingRow = new QHBoxLayout(lineSpacingFrame);
    txtLineSpacing = new QLineEdit;
    txtLineSpacing->setObjectName(u"txtLineSpacing"_s);
    lineSpacingRow->addWidget(new QLabel(u"91"_s));
    lineSpacingRow->addWidget(txtLineSpacing);
    lineSpacingRow->addWidget(new QLabel(u"92"_s));
    // Puts the line-spacing group at position 1 of the dialog's top-level box layout, after its
    // first item.
    qobject_cast<QBoxLayout *>(layout())->insertWidget(1, lineSpacingFrame);

    SetFormFontForLocale(this);
    TranslateForm(this);
    // Filled after the translation, which would take a number for a string number.
    txtLeft->setText(DecimalText(current.left));
    txtRight->setText(DecimalText(current.right));
    txtFirst->setText(DecimalText(current.firstLine));
    // Line spacing is whole pixels and is never converted by the unit combo.
    txtLineSpacing->setText(QString::number(current.lineSpacing));
    // The items are added before the connect, so the index set by the first item does not call
    // unitChosen. m_inches starts false, matching "Sub Pixels".
    cboMeasureUnit->addItems({u"Sub Pixels"_s, u"Inch"_s});
    connect(cboMeasureUnit, &QComboBox::currentIndexChanged, this, &frmMargin::unitChosen);
}

void frmMargin::unitChosen(int index)
{
    // The guard keeps a reselected unit from scaling the fields twice. Each switch rounds to
    // hundredths, so 100 twips shows 0.07 inches and returns as 100.8.
    const bool inches = index == kInchItem;
    if (inches == m_inches)
        return;
    m_inches = inches;
    const double factor = inches ? 1 / kTwipsPerInch : kTwipsPerInch;
    for (QLineEdit *field : {txtLeft, txtRight, txtFirst})
        field->setText(DecimalText(ReadNumber(field->text()) * factor));
}

void frmMargin::accept()
{
    const double lineSpacing = ReadNumber(txtLineSpacing->text());
    // A negative value shows a message and keeps the dialog open.
    if (lineSpacing < 0) {
        m_dialogs.showMessage(LoadLocalizedString(StringNegativeLineSpacing), Dialogs::Icon::Information);
        return;
    }
    // The warning about moving shortcuts only informs; the dialog still closes.
    if (m_shortcutsPlaced)
        m_dialogs.showMessage(LoadLocalizedString(StringMarginsMoveShortcuts), Dialogs::Icon::Information);
    const double toTwips = m_inches ? kTwipsPerInch : 1;
    // Inch values are multiplied by 1440 and twips are kept as they are; both are then rounded to
    // hundredths.
    m_result = {RoundedToHundredths(ReadNumber(txtLeft->text()) * toTwips),
                RoundedToHundredths(ReadNumber(txtRight->text()) * toTwips),
                RoundedToHundredths(ReadNumber(txtFirst->text()) * toTwips), RoundHalfEven(lineSpacing)};
    QDialog::accept();
}
