/*
 * Runs the Add and Edit dialog for one shortcut. The constructor builds five labelled boxes;
 * showEvent fills them for the mode and row set through SetTag and SetLvwIdx, centres the dialog
 * and selects the name; the key box's event filter turns typed keys into upper case; accept lets
 * the dialog close only once ShortcutEntryRefusal finds nothing wrong. The tag and index must be
 * set before the dialog is shown, since they are read there. Canceled stays true when the dialog
 * closes any other way.
 */
#include "frmShortcut.h"

#include "DialogFrame.h"
#include "Dialogs.h"
#include "StringTable.h"
#include "TranslateForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

} // namespace

frmShortcut::frmShortcut(Dialogs &dialogs, QList<ShortcutRow> rows, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
    , m_rows(std::move(rows))
{
    setObjectName(u"frmShortcut"_s);
    setWindowTitle(u"102"_s);

    const DialogFrame frame = BuildDialogFrame(*this, u"fraShortcut"_s, u"102"_s);
    txtName = AddDialogField(*frame.fields, u"44"_s, u"txtName"_s);
    txtKey = AddDialogField(*frame.fields, u"45"_s, u"txtKey"_s);
    txtPosition = AddDialogField(*frame.fields, u"46"_s, u"txtPosition"_s);
    txtPreview = AddDialogField(*frame.fields, u"47"_s, u"txtPreview"_s);
    txtCharIndex = AddDialogField(*frame.fields, u"48"_s, u"txtCharIndex"_s);
    for (QLineEdit *field : {txtName, txtKey, txtPosition, txtPreview, txtCharIndex})
        field->setMinimumWidth(320);
    // A single character fits the rule check, which reads only the key's first character.
    txtKey->setMaxLength(1);
    txtKey->setAlignment(Qt::AlignCenter);
    // The filter lets eventFilter see each key press before the key box does.
    txtKey->installEventFilter(this);

    SetFormFontForLocale(this);
    TranslateForm(this);
}

void frmShortcut::showEvent(QShowEvent *event)
{
    // Filling here, on every show, picks up a tag and index that were set after construction.
    fillForMode();
    // The three position boxes show the captured place but cannot be edited.
    for (QLineEdit *readOnly : {txtPosition, txtPreview, txtCharIndex})
        readOnly->setReadOnly(true);
    // The dialog is centred on its parent's screen, or on the primary screen when it has no
    // parent.
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtName->setFocus();
    txtName->selectAll();
    QDialog::showEvent(event);
}

void frmShortcut::fillForMode()
{
    if (m_tag == u"ADD") {
        txtName->setText(u"New ShortCut"_s);
        txtKey->clear();
    } else if (m_tag == u"EDIT" && m_lvwIdx >= 1 && m_lvwIdx <= m_rows.size()) {
        const ShortcutRow &row = m_rows[m_lvwIdx - 1];
        txtName->setText(row.name);
        txtKey->setText(row.key);
        txtPosition->setText(row.linePosition);
        txtPreview->setText(row.preview);
    }
}

bool frmShortcut::eventFilter(QObject *watched, QEvent *event)
{
    // A key typed into the key box goes in upper case.
    if (watched == txtKey && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString upper = UpperCaseKeyText(key->text());
        // Only a press whose text changes is resent. The upper-case copy sent to txtKey passes
        // through this filter again, where its text already equals its upper case, so it reaches
        // the box; returning true drops the original press.
        if (upper != key->text()) {
            QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                            ushort(key->count()));
            QCoreApplication::sendEvent(txtKey, &typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmShortcut::accept()
{
    // Only in EDIT is the row itself excluded, so saving an edited row with its own key is not
    // refused.
    const int refusal = ShortcutEntryRefusal(txtName->text(), txtKey->text(), m_rows, m_tag == u"EDIT" ? m_lvwIdx : 0);
    if (refusal != 0) {
        // A refusal shows the message and returns, leaving the dialog open and Canceled true.
        m_dialogs.showMessage(LoadLocalizedString(refusal), Dialogs::Icon::Information);
        return;
    }
    m_canceled = false;
    QDialog::accept();
}
