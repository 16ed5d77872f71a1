// The main window's cue points: the shortcut table, the markers derived from it, and the Show Cue
// Marker box, whose change rewraps the text under the stored line numbers.
#include "frmMain.h"

#include "Dialogs.h"
#include "EditControl.h"
#include "MainWindowStrings.h"
#include "OptionPanel.h"
#include "RichTextBox.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "clsMarkerCol.h"
#include "numbers.h"

#include <QCheckBox>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

void frmMain::connectShortcuts()
{
    connect(m_picShortCut, &ShortcutPanel::addRequested, this, &frmMain::addShortcut);
    connect(m_picShortCut, &ShortcutPanel::rowClicked, this, &frmMain::showShortcutLine);
}

void frmMain::ResetShortcuts()
{
    m_markers = std::make_unique<clsMarkerCol>();
    m_picShortCut->ClearRows();
}

void frmMain::RebuildMarkers()
{
    ::RebuildMarkers(*m_markers, m_picShortCut->Rows());
}

ShortcutPosition frmMain::CaptureShortcutPosition() const
{
    const int caret = m_txtPrompt->SelStart();
    return ::CaptureShortcutPosition(m_txtPrompt->Text(), caret, LineFromChar(*m_txtPrompt, caret),
                                     m_txtPrompt->GetLineLength(caret));
}

void frmMain::addShortcut()
{
    m_picShortCut->AddShortcut(CaptureShortcutPosition());
}

void frmMain::showShortcutLine(int index, const ShortcutRow &row)
{
    RichTextBox &editor = *m_txtPrompt;
    editor.Refresh();
    editor.setFocus();
    // Line Position 0 (or no number) asks for line -1, which stands for the caret's own line.
    int target = GetLineIndex(editor, ReadInteger(row.linePosition) - 1);
    // A line the text no longer reaches: its last line rather than nowhere.
    if (target < 0)
        target = GetLineIndex(editor, std::max(0, GetLineCount(editor) - 1));
    if (target >= 0) {
        SetSelection(editor, target, target);
        editor.SetSelStart(target);
        editor.ensureCursorVisible();
    }
    m_markers->SetCurrentIndex(index);
    editor.Refresh();
    editor.setFocus();
}

void frmMain::cueMarkerToggled()
{
    // The cue marker narrows or widens the editor, so the text wraps anew under stored lines.
    if (HasPlacedShortcut(m_picShortCut->Rows()))
        m_dialogs.showMessage(LoadLocalizedString(StringCueMarkerMovesShortcuts), Dialogs::Icon::Information);
    ArrangeMainWindow();
}
