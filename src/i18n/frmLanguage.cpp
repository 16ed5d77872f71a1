/*
 * Builds the language dialog on the shared frame and fills its list from the help pages installed
 * in the program folder, each item keeping its language key. The accept override closes the dialog
 * only when an item is selected, and only then clears the canceled flag. Cancel or closing
 * therefore leaves Canceled true.
 */
#include "frmLanguage.h"

#include "DialogFrame.h"
#include "LanguageTable.h"

#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

frmLanguage::frmLanguage(const QString &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"frmLanguage"_s);
    setWindowTitle(u"Language Settings"_s);
    const DialogFrame frame = BuildDialogFrame(*this, u"fraLanguage"_s, u"Select Language"_s);
    frame.cmdOK->setText(u"OK"_s);
    frame.cmdCancel->setText(u"Cancel"_s);

    lstLang = new QListWidget;
    lstLang->setObjectName(u"lstLang"_s);
    // The list shows each language's name; its item holds the key.
    for (const QString &entry : GetAvailableLanguages(programFolder).mid(1)) {
        const QString key = LanguageKeyOfEntry(entry);
        if (const Language *language = LanguageOfKey(key)) {
            auto *item = new QListWidgetItem(language->displayName.toString());
            item->setData(Qt::UserRole, key);
            lstLang->addItem(item);
        }
    }
    lstLang->setCurrentRow(-1);
    lstLang->setMinimumWidth(260);
    frame.fields->addRow(lstLang);
    lstLang->setFocus(); // the arrow keys choose at once
    connect(lstLang, &QListWidget::itemDoubleClicked, this, &frmLanguage::accept);
}

void frmLanguage::accept()
{
    const QListWidgetItem *chosen = lstLang->currentItem();
    // A current item can exist without being selected, so both are checked; with neither, OK and
    // double-click leave the dialog open.
    if (!chosen || !chosen->isSelected())
        return;
    m_selectedLang = chosen->data(Qt::UserRole).toString();
    m_canceled = false;
    QDialog::accept();
}
