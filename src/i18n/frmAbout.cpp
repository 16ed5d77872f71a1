/*
 * Builds the fixed-size About dialog. It shows a white page with the product name in large bold
 * underlined type, then the version and language lines, then a default OK button that accepts the
 * dialog. The locale's font rule is applied only once every child is in the layout, so the rule
 * reaches them all.
 */
#include "frmAbout.h"

#include "TranslateForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmAbout::frmAbout(const QString &version, const QString &languageName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"About Korva"_s);
    // The white Window colour is painted only because auto-fill is switched on below.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    auto *product = new QLabel(u"Korva"_s);
    product->setObjectName(u"lblProduct"_s);
    QFont large = product->font();
    // The name is drawn at two and a half times the label's own point size.
    large.setPointSizeF(large.pointSizeF() * 2.5);
    large.setBold(true);
    large.setUnderline(true);
    product->setFont(large);
    auto *lblVersion = new QLabel(u"Version : "_s + version);
    lblVersion->setObjectName(u"lblVersion"_s);
    auto *lblLanguage = new QLabel(u"Language       : "_s + languageName);
    lblLanguage->setObjectName(u"lblLanguage"_s);

    auto *cmdOK = new QPushButton(u"&OK"_s);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(lblVersion);
    layout->addWidget(lblLanguage);
    layout->addSpacing(12);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    layout->setContentsMargins(24, 18, 24, 14);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetFormFontForLocale(this);
}
