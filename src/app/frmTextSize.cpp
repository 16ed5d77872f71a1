/*
 * A modal dialog that asks for one text size in its single field. accept reads the field with
 * ReadNumber and refuses a size outside 1 to 99 with a localized message, staying open. Otherwise
 * it stores the rounded size for TextSize and closes.
 */
#include "frmTextSize.h"

#include "DialogFrame.h"
#include "Dialogs.h"
#include "StringTable.h"
#include "TranslateForm.h"
#include "numbers.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringValidTextSizes = 142,
};

constexpr double kSmallestSize = 1;
constexpr int kLargestSize = 99;

} // namespace

frmTextSize::frmTextSize(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_dialogs(dialogs)
{
    setObjectName(u"frmTextSize"_s);
    setWindowTitle(u"23"_s);
    const DialogFrame frame = BuildDialogFrame(*this, u"fraTextSize"_s, u"23"_s);
    txtTextSize = AddDialogField(*frame.fields, u"103"_s, u"txtTextSize"_s);
    SetFormFontForLocale(this);
    TranslateForm(this);
}

void frmTextSize::accept()
{
    // At least 1 as entered, at most 99 once rounded: 0.9 is refused, 99.4 is 99.
    const double size = ReadNumber(txtTextSize->text());
    // Blank or non-numeric text reads as 0, so it is refused too.
    if (size < kSmallestSize || RoundHalfEven(size) > kLargestSize) {
        m_dialogs.showMessage(LoadLocalizedString(StringValidTextSizes), Dialogs::Icon::Information);
        return;
    }
    m_textSize = RoundHalfEven(size);
    QDialog::accept();
}
