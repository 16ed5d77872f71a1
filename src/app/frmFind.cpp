/*
 * Runs a modeless find-and-replace dialog over one RichTextBox. Prepare resets it to the compact
 * find form, seeded with the editor's selection. Find searches from the top the first time and
 * then switches to find-next mode, after which Find, Replace and F3 search on from the end of the
 * selection. Every failed search goes through notFound, which reports it, returns to first-search
 * mode and withdraws F3; hiding the dialog also withdraws F3. Replace first reveals the replace
 * row, then replaces only a selection that matches before searching on.
 */
#include "frmFind.h"

#include "Dialogs.h"
#include "RichTextBox.h"
#include "StringTable.h"
#include "TranslateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Ids given to LoadLocalizedString for the texts this file sets while running.
enum : int
{
    StringFindNext = 20,
    StringFind = 81,
    StringTextNotFound = 122,
    StringRegionSearched = 134,
};

QComboBox *editableBox(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    // Typed text is not added to the list; Prepare fills the list itself.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    return box;
}

QPushButton *button(const QString &name, const QString &caption)
{
    auto *pushButton = new QPushButton(caption);
    pushButton->setObjectName(name);
    // Only cmdFind is made the default, so Enter runs Find instead of whichever button has the
    // focus.
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

frmFind::frmFind(RichTextBox &editor, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
    , m_dialogs(dialogs)
{
    setObjectName(u"frmFind"_s);
    setWindowTitle(u"19"_s);
    setModal(false);
    cboFind = editableBox(u"cboFind"_s);
    cboReplace = editableBox(u"cboReplace"_s);
    lblReplace = new QLabel(u"77"_s);
    chkWholeWord = new QCheckBox(u"79"_s);
    chkWholeWord->setObjectName(u"chkWholeWord"_s);
    chkMatchCase = new QCheckBox(u"80"_s);
    chkMatchCase->setObjectName(u"chkMatchCase"_s);
    cmdFind = button(u"cmdFind"_s, u"81"_s);
    cmdFind->setDefault(true);
    cmdReplace = button(u"cmdReplace"_s, u"82"_s);
    cmdReplaceAll = button(u"cmdReplaceAll"_s, u"83"_s);
    cmdCancel = button(u"cmdCancel"_s, u"85"_s);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(u"76"_s), 0, 0);
    fields->addWidget(cboFind, 0, 1);
    fields->addWidget(lblReplace, 1, 0);
    fields->addWidget(cboReplace, 1, 1);
    auto *options = new QGroupBox(u"78"_s);
    options->setObjectName(u"fraSearchOptions"_s);
    auto *optionBoxes = new QVBoxLayout(options);
    optionBoxes->addWidget(chkWholeWord);
    optionBoxes->addWidget(chkMatchCase);
    fields->addWidget(options, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *command : {cmdFind, cmdReplace, cmdReplaceAll, cmdCancel})
        buttons->addWidget(command);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog is held at its size hint, so hiding or showing the replace row shrinks or grows
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdFind, &QPushButton::clicked, this, &frmFind::findClicked);
    connect(cmdReplace, &QPushButton::clicked, this, &frmFind::replaceClicked);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &frmFind::replaceAllClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    SetFormFontForLocale(this);
    TranslateForm(this);
}

void frmFind::Prepare()
{
    showReplaceRow(false);
    const QString selected = m_editor.SelText();
    cboFind->clear();
    cboFind->addItem(selected);
    cboFind->setEditText(selected);
    // Buttons that a failed search or Replace All disabled are usable again.
    cmdReplace->setEnabled(true);
    cmdReplaceAll->setEnabled(true);
    setFirstSearch(true);
}

void frmFind::showReplaceRow(bool shown)
{
    m_replaceShown = shown;
    lblReplace->setVisible(shown);
    cboReplace->setVisible(shown);
    cmdReplaceAll->setVisible(shown);
}

int frmFind::searchOptions() const
{
    return (chkWholeWord->isChecked() ? RichTextBox::WholeWord : 0) |
           (chkMatchCase->isChecked() ? RichTextBox::MatchCase : 0);
}

QString frmFind::findText() const
{
    return cboFind->currentText();
}

void frmFind::setFirstSearch(bool first)
{
    m_findNextMode = !first;
    cmdFind->setText(LoadLocalizedString(first ? StringFind : StringFindNext));
}

bool frmFind::search(int start)
{
    // A negative result from Find means no match from start on.
    if (m_editor.Find(findText(), start, -1, searchOptions()) < 0) {
        notFound();
        return false;
    }
    m_editor.setFocus();
    emit findNextAvailable(true);
    return true;
}

void frmFind::notFound()
{
    m_dialogs.showMessage(LoadLocalizedString(StringTextNotFound), Dialogs::Icon::Information);
    setFirstSearch(true);
    // Replacing waits for the next match; Replace still reveals its row while it is hidden.
    cmdReplace->setEnabled(!m_replaceShown);
    cmdReplaceAll->setEnabled(false);
    emit findNextAvailable(false);
}

void frmFind::findClicked()
{
    // The first search starts at the top of the script; the next ones after the selection.
    if (!search(m_findNextMode ? m_editor.SelStart() + m_editor.SelLength() : 0))
        return;
    cmdReplace->setEnabled(true);
    cmdReplaceAll->setEnabled(true);
    setFirstSearch(false);
}

void frmFind::FindNext()
{
    // Unlike findClicked, this leaves the buttons and mode as they are on success; a failure still
    // goes through notFound.
    search(m_editor.SelStart() + m_editor.SelLength());
}

bool frmFind::selectionIsMatch()
{
    const QString text = findText();
    const int start = m_editor.SelStart();
    // A selection of another length cannot be the match, so no search is needed: finding "cat"
    // with 4 characters selected gives false.
    if (m_editor.SelLength() != text.size())
        return false;
    // The search is bounded to the selection, and its match must be found exactly at the selection
    // start.
    return m_editor.Find(text, start, start + int(text.size()), searchOptions()) == start;
}

void frmFind::replaceClicked()
{
    if (!m_replaceShown) {
        showReplaceRow(true);
        return;
    }
    // An empty find text neither replaces nor searches.
    if (findText().isEmpty())
        return;
    // Only a match is replaced: a selection the operator made by hand stays as it is.
    if (selectionIsMatch())
        m_editor.SetSelText(cboReplace->currentText());
    // The search goes on from the end of the selection, so a click on a hand-made selection only
    // moves to the next match, and the following click replaces it.
    search(m_editor.SelStart() + m_editor.SelLength());
}

void frmFind::replaceAllClicked()
{
    if (findText().isEmpty())
        return;
    // The message appears only when something was replaced. Either way the dialog goes back to
    // first-search mode, with both replace buttons off until the next successful Find.
    if (m_editor.ReplaceAll(findText(), cboReplace->currentText(), searchOptions()) > 0)
        m_dialogs.showMessage(LoadLocalizedString(StringRegionSearched), Dialogs::Icon::Information);
    setFirstSearch(true);
    cmdReplace->setEnabled(false);
    cmdReplaceAll->setEnabled(false);
}

void frmFind::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Hiding, including through Cancel, withdraws F3 from the main window.
    emit findNextAvailable(false);
}
