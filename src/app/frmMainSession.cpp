// The main window's session state: the file the operator saves and loads, and the options Korva
// keeps between runs.
#include "frmMain.h"

#include "Dialogs.h"
#include "IniFile.h"
#include "MainWindowStrings.h"
#include "OptionPanel.h"
#include "Registry.h"
#include "RichTextBox.h"
#include "RunListPanel.h"
#include "SessionState.h"
#include "Settings.h"
#include "ShortcutPanel.h"
#include "StringTable.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Uses the description|pattern form that chooseFile takes; the pattern is matched whatever the
// case.
const QString kSessionFilter = u"Korva Session Files (*.KVS)|*.kvs"_s;
// Appended to a save name that lacks it, compared without regard to case, so "notes" becomes
// "notes.kvs" and "A.KVS" stays as it is.
constexpr QStringView kSessionEnding = u".kvs";
// The session Korva keeps at quit, and which script it was kept with.
constexpr QStringView kLastSessionFileName = u"LastSession.kvs";
// restoreSessionOfLastRun treats a file without this section as no kept session. The key holds the
// script the session was kept with.
constexpr QStringView kLastSessionSection = u"Korva";
constexpr QStringView kLastSessionScriptKey = u"Script";

// Stores the Qt::CheckState as its number: 0 unchecked, 1 partly checked, 2 checked.
int checkValue(const QCheckBox &box)
{
    return int(box.checkState());
}

void setCheckValue(QCheckBox &box, int value)
{
    // A value from a file outside 0..2 is clamped, so 5 checks the box and -1 clears it rather
    // than making an invalid state.
    box.setCheckState(Qt::CheckState(std::clamp(value, 0, 2)));
}

// Selects the first option when the condition holds, else the second, as a click would.
void selectOption(bool condition, QRadioButton &whenTrue, QRadioButton &otherwise)
{
    (condition ? whenTrue : otherwise).setChecked(true);
}

// The five cells are written in this order, and shortcutOf reads them back by the same positions,
// so the two must change together.
QStringList cellsOf(const ShortcutRow &row)
{
    return {row.name, row.key, row.linePosition, row.preview, row.charIndex};
}

ShortcutRow shortcutOf(const QStringList &cells)
{
    // QStringList::value gives an empty string for a missing index, so a short row gets empty
    // trailing fields and extra cells are dropped.
    return {cells.value(0), cells.value(1), cells.value(2), cells.value(3), cells.value(4)};
}

QString lastSessionPath()
{
    // The folder is created on every call, so the last-session file can be written even on a first
    // run.
    const QString folder = RegistryFolder(kApplicationKey);
    QDir().mkpath(folder);
    return QDir(folder).filePath(kLastSessionFileName.toString());
}

} // namespace

// An empty name asks for a file, and canceling that returns without a message. Only a save whose
// file was chosen by the operator ends with a confirmation.
void frmMain::SaveSessionState(const QString &fileName)
{
    QString path = fileName;
    if (path.isEmpty()) {
        const auto chosen =
            m_dialogs.chooseFile({Dialogs::FileRequest::Mode::Save, u"Save Session State"_s, kSessionFilter, u"kvs"_s});
        if (!chosen)
            return;
        path = *chosen;
    }
    if (!path.endsWith(kSessionEnding, Qt::CaseInsensitive))
        path += kSessionEnding;
    // The whole file is built in memory from the old one and written once, so a failure leaves
    // the old file as it was.
    IniFile ini;
    // The file is read first and WriteSessionState writes into what was read. A load failure stops
    // before anything is written and is reported below.
    auto failure = IniFile::Load(path, ini);
    if (!failure) {
        WriteSessionState(ini, currentSessionState());
        failure = ini.Save(path);
    }
    if (failure)
        ShowError(m_dialogs, *failure);
    else if (fileName.isEmpty())
        m_dialogs.showMessage(LoadLocalizedString(StringSessionSaved), Dialogs::Icon::Information);
}

// A file that cannot be read is reported and leaves the window as it was. The confirmation is
// again only for a file chosen in the dialog.
void frmMain::LoadSessionState(const QString &fileName)
{
    QString path = fileName;
    if (path.isEmpty()) {
        const auto chosen =
            m_dialogs.chooseFile({Dialogs::FileRequest::Mode::Open, u"Open Session State"_s, kSessionFilter, {}});
        if (!chosen)
            return;
        path = *chosen;
    }
    IniFile ini;
    if (const auto failure = IniFile::Load(path, ini)) {
        ShowError(m_dialogs, *failure);
        return;
    }
    applySession(ini);
    if (fileName.isEmpty())
        m_dialogs.showMessage(LoadLocalizedString(StringSessionLoaded), Dialogs::Icon::Information);
}

void frmMain::applySession(const IniFile &ini)
{
    // Applies editing, then the options, then the shortcut and run tables, all from one read of
    // the file.
    const SessionState state = ReadSessionState(ini);
    applyEditing(state.editing);
    applyOptions(state);
    applyTables(state);
}

// Formatting is read from the current selection, so it reflects the text at the caret rather than
// the whole script.
SessionState frmMain::currentSessionState()
{
    SessionState state;
    SessionState::Editing &editing = state.editing;
    const RichTextBox &editor = *m_txtPrompt;
    editing.fontName = editor.SelFontName();
    editing.bold = editor.SelBold();
    editing.italic = editor.SelItalic();
    editing.underline = editor.SelUnderline();
    editing.strikeout = editor.SelStrikeThru();
    editing.fontSize = editor.SelFontSize();
    editing.textColor = editor.SelColor();
    // Kept as a signed 32-bit value; applyEditing casts it back to quint32, which restores the
    // same bits.
    editing.backgroundColor = qint32(editor.BackColor());
    editing.alignment = editor.SelAlignment();
    // The margins are those of the whole text, 0 where the paragraphs differ; the selection
    // collapses at its start, as after selecting the whole text to read them.
    m_txtPrompt->SetSelStart(editor.SelStart());
    editing.leftMargin = editor.IndentOfAll().value_or(0);
    editing.rightMargin = editor.RightIndentOfAll().value_or(0);
    // Taken from the window's own value, not from the editor.
    editing.lineSpacing = m_lineSpacing;

    const OptionPanel &options = *m_options;
    // Positional brace initialization: the order must match the members of SessionState::General.
    // Each radio pair is kept as whether its first option is checked.
    state.general = {options.sldSpeed->value(),
                     options.sldSens->value(),
                     checkValue(*options.chkShowCueMarker),
                     options.sldMarkerPos->value(),
                     checkValue(*options.chkRunFromCursor),
                     options.optLeftClickCycle->isChecked(),
                     options.sldFootSens->value()};
    // The same positional rule holds for SessionState::Display.
    state.display = {options.optPriNormal->isChecked(),     checkValue(*options.chkQuarterSize),
                     checkValue(*options.chkSecondDisplay), options.optSecNormal->isChecked(),
                     checkValue(*options.chkSmallWindow),   options.optSmallNormal->isChecked(),
                     options.sldSmallWindowSize->value()};

    for (const ShortcutRow &row : m_picShortCut->Rows())
        state.shortcuts.append(cellsOf(row));
    // Shortcuts are kept as lists of cells and the run list as its rows.
    state.runList = m_runList->Rows();
    state.settings = {m_openWhiteTextFontName, m_openWhiteTextFontSize};
    return state;
}

// Each optional field is applied only when the file had it, so a missing one keeps the editor's
// current value. Background, margins and line spacing are always applied.
void frmMain::applyEditing(const SessionState::Editing &editing)
{
    RichTextBox &editor = *m_txtPrompt;
    if (editing.fontName)
        editor.SetSelFontName(*editing.fontName);
    if (editing.bold)
        editor.SetSelBold(*editing.bold);
    if (editing.italic)
        editor.SetSelItalic(*editing.italic);
    if (editing.underline)
        editor.SetSelUnderline(*editing.underline);
    if (editing.strikeout)
        editor.SetSelStrikeThru(*editing.strikeout);
    if (editing.fontSize)
        editor.SetSelFontSize(*editing.fontSize);
    if (editing.textColor)
        editor.SetSelColor(*editing.textColor);
    setEditorBackColor(quint32(editing.backgroundColor));
    if (editing.alignment)
        editor.SetSelAlignment(*editing.alignment);

    // The selection collapses at its start, as currentSessionState does, before the indents are
    // set on every paragraph.
    editor.SetSelStart(editor.SelStart());
    setIndentsOfAll(editing.leftMargin, editing.rightMargin);
    setLineSpacing(editing.lineSpacing);
}

void frmMain::applyOptions(const SessionState &state)
{
    // Check boxes and options run their own change handling, as when the operator sets them.
    OptionPanel &options = *m_options;
    const SessionState::General &general = state.general;
    // QSlider::setValue clamps to the slider's range, so an out-of-range number from a file takes
    // the nearest end.
    options.sldSpeed->setValue(general.speed);
    options.sldSens->setValue(general.sensitivity);
    setCheckValue(*options.chkShowCueMarker, general.cueMarker);
    options.sldMarkerPos->setValue(general.cueMarkerPos);
    setCheckValue(*options.chkRunFromCursor, general.runSelectedCursor);
    // A false value checks the other option of the pair.
    selectOption(general.leftClickCycles, *options.optLeftClickCycle, *options.optLeftClickToggle);
    options.sldFootSens->setValue(general.pedalSensitivity);

    const SessionState::Display &display = state.display;
    selectOption(display.primaryNormal, *options.optPriNormal, *options.optPriMirror);
    setCheckValue(*options.chkQuarterSize, display.quarterScreen);
    setCheckValue(*options.chkSecondDisplay, display.secondary);
    selectOption(display.secondaryNormal, *options.optSecNormal, *options.optSecMirror);
    setCheckValue(*options.chkSmallWindow, display.smallWindow);
    selectOption(display.smallWindowNormal, *options.optSmallNormal, *options.optSmallMirror);
    options.sldSmallWindowSize->setValue(display.smallWindowSize);

    // These feed the Open As White Text defaults, applied on the next line.
    m_openWhiteTextFontName = state.settings.openWhiteTextFontName;
    m_openWhiteTextFontSize = state.settings.openWhiteTextFontSize;
    applyWhiteTextFontDefaults(); // a file without them leaves Open As White Text its defaults
}

void frmMain::applyTables(const SessionState &state)
{
    // The markers are made from the table before the next run.
    m_picShortCut->ClearRows();
    // ClearRows runs first, so the loaded rows replace the table rather than being added to it.
    for (const QStringList &cells : state.shortcuts)
        m_picShortCut->AppendRow(shortcutOf(cells));
    m_runList->SetRows(state.runList);
}

IniFile frmMain::currentSessionFile()
{
    // Built fresh in memory, not read from disk. CarryWork sends it as UTF-8, and
    // keepSessionForNextStart adds its script key to it.
    IniFile session;
    WriteSessionState(session, currentSessionState());
    return session;
}

ReadIntegrity frmMain::loadScriptWithSession(QByteArrayView rtf, QByteArrayView session)
{
    // The RTF is loaded first, so the session's formatting lands on the new text. The integrity
    // returned is that of the RTF read alone.
    const ReadIntegrity integrity = m_txtPrompt->LoadContent(rtf);
    applySession(IniFile(session));
    return integrity;
}

void frmMain::keepSessionForNextStart()
{
    IniFile ini = currentSessionFile();
    // Stores which script the session belongs to, derived from the caption and the demo script
    // path. restoreSessionOfLastRun compares against this later.
    ini.SetValue(kLastSessionSection, kLastSessionScriptKey, LastFileOfCaption(m_caption, demoScriptPath()));
    // A failed save is only logged, with no dialog, so it does not interrupt quitting.
    if (const auto failure = ini.Save(lastSessionPath()))
        qWarning("the options were not kept for the next start: %s", qPrintable(failure->messageText()));
}

void frmMain::restoreSessionOfLastRun()
{
    IniFile ini;
    // IniFile::Load returns a failure when it fails. A missing or unreadable file, or one without
    // the section, leaves the start-up state untouched.
    if (IniFile::Load(lastSessionPath(), ini) || !ini.HasSection(kLastSessionSection))
        return;
    const SessionState state = ReadSessionState(ini);
    // Options are always restored, while editing formatting is not restored here.
    applyOptions(state);
    // The shortcut and run tables are restored only when the same script is open as when they were
    // kept.
    if (ini.Value(kLastSessionSection, kLastSessionScriptKey) == LastFileOfCaption(m_caption, demoScriptPath()))
        applyTables(state);
}
