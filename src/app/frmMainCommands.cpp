// The main window's commands: editing and formatting, documents, and the option click rules.
#include "frmMain.h"

#include "DemoScript.h"
#include "Dialogs.h"
#include "EditCommands.h"
#include "FileErrors.h"
#include "LanguageTable.h"
#include "MainToolbar.h"
#include "MainWindowStrings.h"
#include "OptionPanel.h"
#include "PrompterRunSetup.h"
#include "RichTextBox.h"
#include "ScriptFiles.h"
#include "StringTable.h"
#include "cMonitors.h"
#include "clsScrollSpeed.h"
#include "modFootPedal.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The back colour LoadDemo gives the editor, as the colour value setEditorBackColor takes.
constexpr quint32 kBlack = 0;

} // namespace

// Ties the editor to the launcher, the toolbar and the status bar. Every text or format change
// marks the script changed, so the next Go captures the lines again before prompting.
void frmMain::connectEditor()
{
    connect(m_txtPrompt, &RichTextBox::Change, this, [this] {
        m_launcher->MarkScriptChanged();
        followSelection(); // a paragraph's alignment may have changed under the caret
    });
    connect(m_txtPrompt, &RichTextBox::SelChange, this, &frmMain::followSelection);
    // The window's caption shows its unsaved mark exactly while the document counts as modified.
    connect(m_txtPrompt->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    // The typing format changes without a move of the caret (New, a format set with nothing selected).
    connect(m_txtPrompt, &QTextEdit::currentCharFormatChanged, this, &frmMain::followSelection);
    // editorKeyDown has the first look at each key. Only a key it lets through reaches the Insert
    // and Menu handling below, and setting *discard keeps the key from the editor.
    connect(m_txtPrompt, &RichTextBox::KeyDown, this, [this](QKeyEvent *event, bool *discard) {
        if (editorKeyDown(*event)) {
            *discard = true;
        } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            // Insert without modifiers switches between insert and overwrite typing, and the
            // status bar's keyboard modes are shown again to match.
            m_txtPrompt->setOverwriteMode(!m_txtPrompt->overwriteMode());
            showKeyboardModes();
        } else if (event->key() == Qt::Key_Menu) {
            // The keyboard's menu key opens the context menu at the caret, for the caret's line.
            m_contextMenu->popup(m_txtPrompt->viewport()->mapToGlobal(m_txtPrompt->cursorRect().bottomLeft()));
            *discard = true;
        }
    });
    connect(m_txtPrompt, &RichTextBox::MouseUp, this, [this](QMouseEvent *event) { editorMouseUp(*event); });
    // The editor's built-in context menu never opens; the window's own m_contextMenu is the one
    // shown, as the Menu key above does.
    m_txtPrompt->setContextMenuPolicy(Qt::NoContextMenu);
}

// Wires the option panel's controls to the window's handlers and creates the pedal timer.
void frmMain::connectOptions()
{
    OptionPanel &options = *m_options;
    connect(options.chkQuarterSize, &QCheckBox::toggled, this, &frmMain::quarterSizeToggled);
    connect(options.chkSmallWindow, &QCheckBox::toggled, this, &frmMain::smallWindowToggled);
    connect(options.chkSecondDisplay, &QCheckBox::toggled, this, &frmMain::secondDisplayToggled);
    // The vertical-blank switch changes the speed type, so the slider's range is worked out again.
    connect(options.chkUseVerticalBlank, &QCheckBox::toggled, this, &frmMain::SetupSpeedSlider);
    connect(options.chkShowCueMarker, &QCheckBox::toggled, this, &frmMain::cueMarkerToggled);
    // A switch between the two radio buttons emits toggled on both, so the layout may be arranged
    // twice for one click.
    for (QRadioButton *primary : {options.optPriNormal, options.optPriMirror})
        connect(primary, &QRadioButton::toggled, this, [this] { ArrangeMainWindow(); });
    connect(options.sldSmallWindowSize, &QSlider::valueChanged, this, [this] { ArrangeMainWindow(); });
    connect(options.cmdPedalDiagnose, &QPushButton::clicked, this, &frmMain::showPedalTest);
    // The timer is created stopped. Once running, each tick has the foot pedal collect the reports
    // it has pending.
    m_tmrPedal = new QTimer(this);
    connect(m_tmrPedal, &QTimer::timeout, this, [this] { m_footPedal->CollectReports(); });
}

// Builds a scroll-speed table for the current switches only to learn its maximum speed, then keeps
// the operator's speed inside the new range.
void frmMain::SetupSpeedSlider()
{
    QSlider *speed = m_options->sldSpeed;
    const int remembered = speed->value();
    clsScrollSpeed table;
    table.SetSpeedType(SpeedTypeOf(m_options->prompterOptions()));
    speed->setRange(1, table.GetMaxSpeed());
    // The operator's speed is kept within the new range: a remembered speed of 40 with a new
    // maximum of 25 becomes 25. The std::max keeps the upper bound at least 1, as std::clamp
    // needs, even if the table's maximum is below 1.
    speed->setValue(std::clamp(remembered, 1, std::max(1, table.GetMaxSpeed())));
    m_options->sldSens->setValue(m_options->sldSens->maximum());
}

// Quarter size and the small window exclude each other: checking one unchecks the other.
// Unchecking quarter size does nothing, and CheckDirectX is called only for what it notes, its
// result unused.
void frmMain::quarterSizeToggled(bool checked)
{
    if (!checked)
        return;
    CheckDirectX();
    m_options->chkSmallWindow->setChecked(false);
}

// Unchecking quarter size from here re-enters quarterSizeToggled with false, which returns at
// once. The editor is laid out again whichever way the box went.
void frmMain::smallWindowToggled(bool checked)
{
    if (checked) {
        CheckDirectX();
        m_options->chkQuarterSize->setChecked(false);
    }
    ArrangeMainWindow();
}

// A nonzero refusal is the string id of why the monitors cannot give a second display. The box is
// then unchecked, which re-enters here with false and returns, and the reason is shown.
void frmMain::secondDisplayToggled(bool checked)
{
    if (!checked)
        return;
    if (const int refusal = PrompterLauncher::SecondDisplayRefusal(*m_mons)) {
        m_options->chkSecondDisplay->setChecked(false);
        m_dialogs.showMessage(LoadLocalizedString(refusal), Dialogs::Icon::Information);
    }
}

void frmMain::connectToolbar()
{
    RichTextBox &editor = *m_txtPrompt;
    MainToolbar &toolbar = *m_toolbar;
    // Connects the triggered signal of the toolbar action named by key to a command.
    const auto on = [this, &toolbar](const QString &key, auto &&command) {
        connect(toolbar.button(key), &QAction::triggered, this, command);
    };
    on(u"New"_s, [this] { NewDocument(); });
    on(u"Open"_s, [this] { OpenScript({}, false); });
    on(u"Save"_s, [this] { SaveScript(false); });
    on(u"Print"_s, [this] { PrintScript(); });
    on(u"Margin"_s, [this] { showMarginDialog(); });
    on(u"Font"_s, [this, &editor] { ChooseSelectionFont(editor, m_dialogs); });
    on(u"BackColor"_s, [this] { chooseBackColor(); });
    on(u"LoadDemo"_s, [this] { LoadDemo(); });
    on(u"Go"_s, [this] { StartPrompting(); });
}

// A chosen colour is applied and written to the settings at once. A cancelled choice changes
// nothing.
void frmMain::chooseBackColor()
{
    if (const auto color = ChooseBackColor(*m_txtPrompt, m_dialogs)) {
        setEditorBackColor(*color);
        SaveSettings();
    }
}

// The toolbar's style buttons are set from the style of the current selection.
void frmMain::followSelection()
{
    m_toolbar->followSelection(StyleOfSelection(*m_txtPrompt));
}

// Offers to save first. The demo file of the current language is then extracted, and the document,
// shortcuts, markers and speed slider are reset before it loads. A file that cannot be loaded is
// reported, and the demo look below is skipped.
void frmMain::LoadDemo()
{
    if (!offerToSaveChanges())
        return;
    ExtractDemoScript(CurrentLanguage(), m_environment.dataFolder);
    ResetDocument();
    ResetShortcuts();
    RebuildMarkers();
    SetupSpeedSlider();
    if (const auto failure = m_txtPrompt->LoadFile(demoScriptPath()).failure) {
        ShowError(m_dialogs, *failure);
        return;
    }
    // Only when the placeholder text is found is the selection replaced with the program's version
    // number.
    const QString version = kDemoScriptVersionStringToBeReplaced.toString();
    if (m_txtPrompt->Find(version, 0, int(m_txtPrompt->Text().size())) >= 0)
        m_txtPrompt->SetSelText(kAppVersionNumber.toString());

    // The demo's fixed look: cue marker on, no indents, no extra line spacing, the caret at 1, a
    // black background, the slowest speed and full sensitivity.
    m_options->chkShowCueMarker->setChecked(true);
    setIndentsOfAll(0, 0);
    m_lineSpacing = 0;
    m_txtPrompt->SetSelStart(1);
    setEditorBackColor(kBlack);
    m_options->sldSpeed->setValue(1);
    m_options->sldSens->setValue(m_options->sldSens->maximum());
    // The version written into the demo is part of the script as loaded, not an edit to undo.
    m_txtPrompt->document()->clearUndoRedoStacks();
    // The demo, version included, counts as unchanged under the caption as it stands.
    showUnchangedScript(m_caption);
    SaveSettings();
}

// Takes a snapshot of the desk for one run: screen and editor geometry, the first monitor's size
// and pixel ratio, the cue marker images and where they sit, colours, the caret's line, the
// presentation path and the shared stroke and marker tables. Without a first monitor, those fields
// keep the desk's defaults.
PrompterRun frmMain::prompterRun() const
{
    PrompterDesk desk;
    desk.screenWidth = m_screenWidth;
    desk.screenHeight = m_screenHeight;
    desk.editorLeft = m_txtPrompt->x();
    desk.editorWidth = m_txtPrompt->width();
    if (const auto first = m_mons->Monitor(1)) {
        desk.firstMonitorWidth = first->Width();
        desk.firstMonitorHeight = first->Height();
        if (const QScreen *screen = first->hMonitor())
            desk.devicePixelRatio = screen->devicePixelRatio();
    }
    desk.smallWindowImage = m_imgSmallWindow->size();
    desk.cueMarkerWidth = m_cueMarkerWidth;
    desk.cueMarkerHeight = m_cueMarkerHeight;
    desk.cueNormal = m_imgCueNormal->pixmap();
    desk.cueMirror = m_imgCueMirror->pixmap();
    desk.cueNormalLeft = m_imgCueNormal->x();
    desk.cueMirrorLeft = m_imgCueMirror->x();
    desk.background = ColorOfValue(m_txtPrompt->BackColor());
    desk.caretLine = m_txtPrompt->GetLineFromChar(m_txtPrompt->SelStart());
    desk.lineSpacing = m_lineSpacing;
    desk.glPresentation = UseGlPresentation(m_dxSupportStretch, m_environment.presentation);
    desk.frameLogPath = m_environment.frameLogPath;
    desk.actionMap = m_actionMap.get();
    desk.markers = m_markers.get();
    PrompterRun run = SetUpPrompterRun(m_options->prompterOptions(), desk);
    // The pedal source is added after SetUpPrompterRun has built the run from the options and the
    // desk.
    run.pedal = pedalForRun();
    return run;
}

void frmMain::StartPrompting()
{
    m_launcher->Go();
}
