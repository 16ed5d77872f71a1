// The main window's commands: editing and formatting, documents, and the option click rules.
#include "frmMain.h"

#include "DemoScript.h"
#include "Dialogs.h"
#include "EditCommands.h"
#include "EditorLineSource.h"
#include "GlBandView.h"
#include "LanguageTable.h"
#include "MainToolbar.h"
#include "MainWindowStrings.h"
#include "OptionPanel.h"
#include "RichTextBox.h"
#include "ScriptFiles.h"
#include "StringTable.h"
#include "cMonitors.h"
#include "clsScrollSpeed.h"
#include "frmDX2.h"
#include "modEngineVer2.h"
#include "numbers.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kBlack = 0;

// The speed table's kind for the engine switches.
int speedTypeOf(const OptionPanel &options)
{
    if (options.chkDisableDirectX->isChecked())
        return 2;
    return options.chkUseVerticalBlank->isChecked() ? 0 : 1;
}

} // namespace

void frmMain::connectEditor()
{
    connect(m_txtPrompt, &RichTextBox::Change, this, [this] {
        m_scriptChanged = true;
        followSelection(); // a paragraph's alignment may have changed under the caret
    });
    connect(m_txtPrompt, &RichTextBox::SelChange, this, &frmMain::followSelection);
    // The typing format changes without a move of the caret (New, a format set with nothing selected).
    connect(m_txtPrompt, &QTextEdit::currentCharFormatChanged, this, &frmMain::followSelection);
    connect(m_txtPrompt, &RichTextBox::KeyDown, this, [this](QKeyEvent *event, bool *discard) {
        if (event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier) {
            // The same Ctrl+V may also reach the Edit menu's Paste: that one must not paste again.
            // The mark lives for this key event only, so a later click on Edit > Paste pastes.
            m_keyPasteMark = true;
            QTimer::singleShot(0, this, [this] { m_keyPasteMark = false; });
        }
        if (editorKeyDown(*event)) {
            *discard = true;
        } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            m_txtPrompt->setOverwriteMode(!m_txtPrompt->overwriteMode());
            showKeyboardModes();
        }
    });
    connect(m_txtPrompt, &RichTextBox::MouseUp, this, [this](QMouseEvent *event) { editorMouseUp(*event); });
    m_txtPrompt->setContextMenuPolicy(Qt::NoContextMenu);
}

void frmMain::connectOptions()
{
    OptionPanel &options = *m_options;
    connect(options.chkQuarterSize, &QCheckBox::toggled, this, &frmMain::quarterSizeToggled);
    connect(options.chkSmallWindow, &QCheckBox::toggled, this, &frmMain::smallWindowToggled);
    connect(options.chkSecondDisplay, &QCheckBox::toggled, this, &frmMain::secondDisplayToggled);
    connect(options.chkUseVerticalBlank, &QCheckBox::toggled, this, &frmMain::SetupSpeedSlider);
    connect(options.chkShowCueMarker, &QCheckBox::toggled, this, &frmMain::cueMarkerToggled);
    for (QRadioButton *primary : {options.optPriNormal, options.optPriMirror})
        connect(primary, &QRadioButton::toggled, this, [this] { ArrangeMainWindow(); });
    connect(options.sldSmallWindowSize, &QSlider::valueChanged, this, [this] { ArrangeMainWindow(); });
    options.cmdPedalDiagnose->setEnabled(false);
}

void frmMain::SetupSpeedSlider()
{
    QSlider *speed = m_options->sldSpeed;
    const int remembered = speed->value();
    clsScrollSpeed table;
    table.SetSpeedType(speedTypeOf(*m_options));
    speed->setRange(1, table.GetMaxSpeed());
    speed->setValue(std::clamp(remembered, 1, std::max(1, table.GetMaxSpeed())));
    m_options->sldSens->setValue(m_options->sldSens->maximum());
}

void frmMain::quarterSizeToggled(bool checked)
{
    if (!checked)
        return;
    CheckDirectX();
    m_options->chkSmallWindow->setChecked(false);
}

void frmMain::smallWindowToggled(bool checked)
{
    if (checked) {
        CheckDirectX();
        m_options->chkQuarterSize->setChecked(false);
    }
    ArrangeMainWindow();
}

void frmMain::secondDisplayToggled(bool checked)
{
    if (!checked)
        return;
    QCheckBox *box = m_options->chkSecondDisplay;
    if (m_mons->DisplayMonitorCount() <= 1) {
        box->setChecked(false);
        m_dialogs.showMessage(LoadLocalizedString(StringNoSecondDisplay), Dialogs::Icon::Information);
    } else if (!m_mons->AllMonitorsSame()) {
        box->setChecked(false);
        m_dialogs.showMessage(LoadLocalizedString(StringDisplaysDiffer), Dialogs::Icon::Information);
    }
}

void frmMain::connectToolbar()
{
    RichTextBox &editor = *m_txtPrompt;
    MainToolbar &toolbar = *m_toolbar;
    const auto on = [this, &toolbar](const QString &key, auto &&command) {
        connect(toolbar.button(key), &QAction::triggered, this, command);
    };
    on(u"New"_s, [this] { NewDocument(); });
    on(u"Cut"_s, [&editor] { editor.cut(); });
    on(u"Copy"_s, [&editor] { editor.copy(); });
    on(u"Paste"_s, [&editor] { editor.paste(); });
    on(u"Undo"_s, [&editor] { editor.undo(); });
    on(u"Font"_s, [this, &editor] { ChooseSelectionFont(editor, m_dialogs); });
    on(u"BackColor"_s, [this] { chooseBackColor(); });
    on(u"Bold"_s, [&editor](bool checked) { editor.SetSelBold(checked); });
    on(u"Italic"_s, [&editor](bool checked) { editor.SetSelItalic(checked); });
    on(u"Underline"_s, [&editor](bool checked) { editor.SetSelUnderline(checked); });
    on(u"LeftAlignment"_s, [&editor] { editor.SetSelAlignment(RichTextBox::AlignLeft); });
    on(u"Centered"_s, [&editor] { editor.SetSelAlignment(RichTextBox::AlignCenter); });
    on(u"RightAlignment"_s, [&editor] { editor.SetSelAlignment(RichTextBox::AlignRight); });
    on(u"LoadDemo"_s, [this] { LoadDemo(); });
    on(u"Go"_s, [this] { StartPrompting(); });
}

void frmMain::chooseBackColor()
{
    if (const auto color = ChooseBackColor(*m_txtPrompt, m_dialogs)) {
        setEditorBackColor(*color);
        SaveSettings();
    }
}

void frmMain::pasteFromEditMenu()
{
    if (!m_keyPasteMark)
        m_txtPrompt->paste();
    m_keyPasteMark = false;
}

void frmMain::followSelection()
{
    m_toolbar->followSelection(StyleOfSelection(*m_txtPrompt));
}

void frmMain::showContextMenu()
{
    const bool hasSelection = m_txtPrompt->textCursor().hasSelection();
    findChild<QAction *>(u"mnu_ContextCut"_s)->setEnabled(hasSelection);
    findChild<QAction *>(u"mnu_ContextCopy"_s)->setEnabled(hasSelection);
    m_contextMenu->popup(QCursor::pos());
}

void frmMain::NewDocument()
{
    if (!m_txtPrompt->Text().isEmpty() &&
        !m_dialogs.askYesNo(LoadLocalizedString(StringCreateNewDocument), Dialogs::Icon::Question))
        return;
    ResetDocument();
    ResetShortcuts();
    SetupSpeedSlider();
    SaveSettings();
}

void frmMain::OpenScript(const QString &fileName, bool asWhiteText)
{
    switch (ClassifyScriptPath(fileName)) {
    case ScriptFileType::RichText:
    case ScriptFileType::PlainText:
        ResetDocument();
        ResetShortcuts();
        if (const auto failure = m_txtPrompt->LoadFile(fileName)) {
            ShowError(m_dialogs, *failure);
            return;
        }
        break;
    case ScriptFileType::WordDocument: // read through the word processor, which is still to come
    case ScriptFileType::Container:    // and the document container
    case ScriptFileType::Unsupported:
        m_dialogs.showMessage(LoadLocalizedString(StringFormatNotSupported) + u" - "_s + fileName,
                              Dialogs::Icon::Exclamation);
        return;
    }
    if (asWhiteText) {
        SelectAll(*m_txtPrompt);
        m_txtPrompt->SetSelColor(kWhite);
        m_txtPrompt->SetSelFontName(m_openWhiteTextFontName);
        m_txtPrompt->SetSelFontSize(m_openWhiteTextFontSize);
        m_txtPrompt->SetSelStart(0);
        setEditorBackColor(kBlack);
    }
    SetupSpeedSlider();
    setWindowTitle(u"Korva - "_s + fileName);
    SaveSettings();
}

void frmMain::LoadDemo()
{
    ExtractDemoScript(CurrentLanguage(), m_environment.dataFolder);
    ResetDocument();
    ResetShortcuts();
    RebuildMarkers();
    SetupSpeedSlider();
    if (const auto failure = m_txtPrompt->LoadFile(demoScriptPath())) {
        ShowError(m_dialogs, *failure);
        return;
    }
    const QString version = kDemoScriptVersionStringToBeReplaced.toString();
    if (m_txtPrompt->Find(version, 0, int(m_txtPrompt->Text().size())) >= 0)
        m_txtPrompt->SetSelText(kAppVersionNumber.toString());

    m_options->chkShowCueMarker->setChecked(true);
    m_txtPrompt->SetSelStart(1);
    m_txtPrompt->SetSelLength(int(m_txtPrompt->Text().size()));
    setEditorIndents(0, 0);
    m_lineSpacing = 0;
    m_txtPrompt->SetSelStart(1);
    setEditorBackColor(kBlack);
    m_options->sldSpeed->setValue(1);
    m_options->sldSens->setValue(m_options->sldSens->maximum());
    SaveSettings();
}

PrompterRun frmMain::prompterRun() const
{
    const OptionPanel &options = *m_options;
    PrompterRun run;
    PrompterGeometryInput &geometry = run.geometry;
    geometry.H = m_screenHeight;
    geometry.S = m_screenWidth;
    geometry.W = m_txtPrompt->width();
    geometry.L = m_txtPrompt->x();
    if (const auto first = m_mons->Monitor(1)) {
        geometry.firstMonitorWidth = first->Width();
        geometry.firstMonitorHeight = first->Height();
        if (const QScreen *screen = first->hMonitor())
            run.devicePixelRatio = screen->devicePixelRatio();
    }
    geometry.smallWindowImage = m_imgSmallWindow->size();
    geometry.showCueMarker = options.chkShowCueMarker->isChecked();
    geometry.CueMarkerWidth = m_cueMarkerWidth;
    geometry.CueMarkerHeight = m_cueMarkerHeight;
    geometry.sldMarkerPos = options.sldMarkerPos->value();
    geometry.secondMirrored = options.optSecMirror->isChecked();

    run.outputs = {options.optPriMirror->isChecked(), options.chkSmallWindow->isChecked(),
                   options.optSmallMirror->isChecked(), options.chkSecondDisplay->isChecked(),
                   options.optSecMirror->isChecked()};
    run.quarterSize = options.chkQuarterSize->isChecked();
    run.background = ColorOfValue(m_txtPrompt->BackColor());
    run.cueNormal = m_imgCueNormal->pixmap();
    run.cueMirror = m_imgCueMirror->pixmap();
    run.cueNormalLeft = m_imgCueNormal->x();
    run.cueMirrorLeft = m_imgCueMirror->x();
    run.speedIndex = options.sldSpeed->value();
    run.useVerticalBlank = options.chkUseVerticalBlank->isChecked();
    run.footSensitivity = options.sldFootSens->value();
    if (options.chkRunFromCursor->isChecked())
        run.cursorLine = m_txtPrompt->GetLineFromChar(m_txtPrompt->SelStart());
    run.lineSpacing = m_lineSpacing;
    run.glPresentation = UseGlPresentation(m_dxSupportStretch, m_environment.presentation);
    run.frameLogPath = m_environment.frameLogPath;
    run.actionMap = m_actionMap.get();
    run.markers = m_markers.get();
    const QSlider &sensitivity = *options.sldSens;
    run.commands = {speedTypeOf(options), sensitivity.maximum() + 1 - sensitivity.value()};
    return run;
}

int frmMain::runPrompter()
{
    const PrompterRun run = prompterRun();
    EditorLineSource lines(*m_txtPrompt, m_lineTable, RoundHalfEven(run.geometry.W * run.devicePixelRatio),
                           m_lineSpacing, run.background, run.devicePixelRatio);
    frmDX2 prompter(
        run, lines, m_dialogs, [this](const QString &text) { setStatusText(text); }, this);
    prompter.InitLinesHeight(m_lineTable.LineHeights, m_lineTable.LineStarts, m_lineTable.LineEnds,
                             m_lineTable.LineWidths);
    prompter.RunPrompter();
    return prompter.ScrollPosLineUpper();
}

void frmMain::StartPrompting()
{
    // Go while a capture or a run is under way (a second F8, the tool bar, the enter stroke, all
    // let in while either yields to the message loop) does nothing.
    if (m_goUnderWay)
        return;
    const QScopedValueRollback underWay(m_goUnderWay, true);
    OptionPanel &options = *m_options;
    const auto refuse = [this](int stringId, Dialogs::Icon icon) {
        m_dialogs.showMessage(LoadLocalizedString(stringId), icon);
    };
    if (m_txtPrompt->Text().isEmpty())
        return refuse(StringEmptyText, Dialogs::Icon::Information);
    if (!CheckDirectX())
        return refuse(StringDisplayBackendMissing, Dialogs::Icon::Exclamation);
    if (options.chkSecondDisplay->isChecked()) {
        const int refusal = m_mons->DisplayMonitorCount() <= 1 ? StringNoSecondDisplay
                            : !m_mons->AllMonitorsSame()       ? StringDisplaysDiffer
                                                               : 0;
        if (refusal) {
            const QSignalBlocker quiet(options.chkSecondDisplay); // the refusal below is the message
            options.chkSecondDisplay->setChecked(false);
            return refuse(refusal, Dialogs::Icon::Information);
        }
    }
    if (options.chkQuarterSize->isChecked() && options.chkSmallWindow->isChecked())
        return refuse(StringQuarterAndSmall, Dialogs::Icon::Information);
    RebuildMarkers();

    m_isCalculatingCanceled = false;
    // A layout-only change (the small window, the cue marker, the page width) moves the line
    // breaks as surely as an edit does.
    if (m_scriptChanged || !IsCapturedAtPresentWidth(m_lineTable, *m_txtPrompt)) {
        m_captureBusy = true;
        // A capture that did not finish (cancelled, or the text changed under it) starts no run.
        if (!CaptureLines(*m_txtPrompt, m_lineTable, [this] { return m_isCalculatingCanceled; }))
            m_isCalculatingCanceled = true;
        m_scriptChanged = false;
        m_captureBusy = false;
    }
    m_txtPrompt->hide();
    int topLine = 0;
    if (m_isCalculatingCanceled)
        m_scriptChanged = true; // the next Go captures again
    else
        topLine = runPrompter();

    m_txtPrompt->Refresh();
    m_txtPrompt->SetSelStart(std::max(0, m_txtPrompt->GetLineIndex(std::max(0, topLine))));
    m_txtPrompt->show();
    m_txtPrompt->ensureCursorVisible();
    activateWindow();
    m_txtPrompt->setFocus();
    m_mons = std::make_unique<cMonitors>();
}
