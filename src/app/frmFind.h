#pragma once

#include <QDialog>

class Dialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class RichTextBox;

// Edit > Find and Replace...: a modeless dialog over the script. It opens compact, for finding;
// the first click on Replace reveals the replace row. A successful search offers Find Next (F3)
// in the main window until a search fails or the dialog closes.
class frmFind final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmFind)

public:
    frmFind(RichTextBox &editor, Dialogs &dialogs, QWidget *parent);

    // Opening: the compact form, first-search mode, the editor's selected text to find.
    void Prepare();
    // F3: the next match after the selection (or the caret).
    void FindNext();

    QComboBox *cboFind = nullptr;
    QLabel *lblReplace = nullptr;
    QComboBox *cboReplace = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QPushButton *cmdCancel = nullptr;

signals:
    // Whether Find Next can go on from a match.
    void findNextAvailable(bool available);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    int searchOptions() const;
    QString findText() const;
    // Searches from start; selects a match and gives the editor the focus, or says "Text Not
    // Found" and goes back to the first search. True for a match.
    bool search(int start);
    void notFound();
    void findClicked();
    void replaceClicked();
    void replaceAllClicked();
    void setFirstSearch(bool first);
    void showReplaceRow(bool shown);
    // The selection is a match of the find text under the current options.
    bool selectionIsMatch();

    RichTextBox &m_editor;
    Dialogs &m_dialogs;
    bool m_findNextMode = false;
    bool m_replaceShown = false;
};
