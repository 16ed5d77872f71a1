/*
 * Builds and runs the main editing window. The constructor assembles the editor pane with its
 * hidden preview pictures and twin editor, the tabbed lower pane, the toolbar, menus, context menu
 * and status bar, then loads settings and the action map. The heavier start-up work waits for the
 * first show and runs once from the event loop, ending with startupFinished. Geometry is worked
 * out in twips by ArrangePage and converted to pixels for each widget, and the invisible twin
 * editor is kept at the editor's width, back color and indents. The find dialog is made on first
 * use, and its findNextAvailable signal drives the F3 action; closing runs the quit checks before
 * tearing down hooks and filters.
 */
#include "frmMain.h"

#include "DemoScript.h"
#include "Dialogs.h"
#include "EditCommands.h"
#include "EditorActions.h"
#include "LanguageTable.h"
#include "LibreOfficeWordProcessor.h"
#include "MainToolbar.h"
#include "MainWindowStrings.h"
#include "OptionPanel.h"
#include "PageLayout.h"
#include "PrompterRun.h"
#include "Registry.h"
#include "RichTextBox.h"
#include "RunListPanel.h"
#include "Settings.h"
#include "ShortcutPanel.h"
#include "StartupArguments.h"
#include "StringTable.h"
#include "TranslateForm.h"
#include "Twips.h"
#include "cMonitors.h"
#include "clsActionAssignment.h"
#include "clsMarkerCol.h"
#include "frmFind.h"
#include "frmKeyMap.h"
#include "frmMargin.h"
#include "frmSettings.h"
#include "frmTextSize.h"
#include "modFootPedal.h"
#include "numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Fallbacks that applyWhiteTextFontDefaults puts in place when the stored white-text font name is
// empty or its size is 0.
constexpr QStringView kDefaultWhiteTextFont = u"Arial";
constexpr int kDefaultWhiteTextFontSize = 24;
// Period of the status bar clock timer, so date and time refresh once a second.
constexpr int kClockIntervalMs = 1000;
// The narrowest text that margins leave, in twips (half an inch).
constexpr int kNarrowestTextTwips = 720;
// Word's largest size, as the RTF reader and session files bound it.
constexpr double kLargestFontSize = 1638;

// Handles pending events so a status text set between start-up steps is painted before the next
// step runs.
void letMessagesRun()
{
    QCoreApplication::processEvents();
}

QWidget *panel(const QString &name)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    return widget;
}

QLabel *picture(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setVisible(false);
    return label;
}

// Converts each of left, top, width and height on its own axis; right and bottom follow from the
// rounded width and height rather than being converted themselves.
QRect pixelsOf(const QRect &twips)
{
    return {TwipsToPixelsX(twips.left()), TwipsToPixelsY(twips.top()), TwipsToPixelsX(twips.width()),
            TwipsToPixelsY(twips.height())};
}

// The small-window preview: a dark screen with a light frame.
QPixmap smallWindowPreview()
{
    // Drawn at 64 by 48 pixels; the label shows it scaled to whatever rectangle ArrangeMainWindow
    // gives the preview.
    QPixmap pixmap(64, 48);
    pixmap.fill(QColor(40, 44, 52));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(190, 200, 210), 2));
    painter.drawRect(pixmap.rect().adjusted(1, 1, -1, -1));
    return pixmap;
}

} // namespace

// m_dialogs is bound to the object m_environment points to, so it depends on m_environment having
// been moved in first. The foot pedal module gets a raw pointer to the pedal library, while the
// environment keeps owning it.
frmMain::frmMain(frmMainEnvironment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_environment(std::move(environment))
    , m_dialogs(*m_environment.dialogs)
    , m_mons(std::make_unique<cMonitors>())
    , m_footPedal(std::make_unique<modFootPedal>(m_environment.pedalLibrary.get()))
    , m_markers(std::make_unique<clsMarkerCol>())
    , m_wordProcessor(std::make_unique<LibreOfficeWordProcessor>(*this))
{
    setObjectName(u"frmMain"_s);
    // The panes come first because EditorActions, the launcher and the later connect steps all
    // take m_txtPrompt or the panels built with it.
    buildPanes();
    showUnchangedScript(kApplicationTitle);
    m_editorActions = new EditorActions(*m_txtPrompt, this);
    m_toolbar = new MainToolbar(*m_editorActions, this);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    // Menus need m_editorActions, so they are built only after it exists.
    buildMenus();
    // The launcher calls back into this window through these steps: probing the display backend,
    // rebuilding markers, producing the prompter run and setting the status text.
    m_launcher = std::make_unique<PrompterLauncher>(
        *this, *m_txtPrompt, *m_options, m_dialogs, m_mons,
        PrompterLauncher::WindowSteps{[this] { return CheckDirectX(); }, [this] { RebuildMarkers(); },
                                      [this] { return prompterRun(); },
                                      [this](const QString &text) { setStatusText(text); }});
    buildContextMenu();
    buildStatusBar();
    connectEditor();
    connectOptions();
    connectShortcuts();
    connectToolbar();

    // The Debug Mode entry is for support sessions: shown only when asked for on the command line.
    m_mnuDebugMode->setVisible(IsDebugModeRequested(m_environment.argumentText));
    LoadSettings();
    // Loading the action map stores its missing values, so whether this account has run Korva
    // before is told now, while the settings are still as the last run left them.
    m_settingsExisted = RegistryKeyExists(kApplicationKey);
    m_actionMap = std::make_unique<clsActionAssignment>();
    m_actionMap->LoadMapCommandAssignment();
    SetFormFontForLocale(this);
    TranslateForm(this);
    // Tabs were added as shortcuts, run list and options, so index 2 opens on the options tab.
    m_tabMain->setCurrentIndex(2);
}

frmMain::~frmMain() = default;

QMenu *frmMain::addMenu(const QString &name, const QString &title)
{
    QMenu *menu = menuBar()->addMenu(title);
    menu->setObjectName(name);
    return menu;
}

QAction *frmMain::addCommand(QMenu *menu, const QString &name, const QString &text, const QKeySequence &keys)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}

// Menus take the shared QAction from EditorActions by key, so the Edit menu and the context menu
// hold the same Cut, Copy and Paste action objects and their enabled states always match.
void frmMain::addEditorActions(QMenu *menu, std::initializer_list<QStringView> keys)
{
    for (const QStringView key : keys)
        menu->addAction(m_editorActions->action(key));
}

void frmMain::buildMenus()
{
    QMenu *file = addMenu(u"mnu_File"_s, u"0"_s);
    connect(addCommand(file, u"mnu_FileNew"_s, u"4"_s, Qt::CTRL | Qt::Key_N), &QAction::triggered, this,
            &frmMain::NewDocument);
    connect(addCommand(file, u"mnu_FileOpen"_s, u"5"_s, Qt::CTRL | Qt::Key_O), &QAction::triggered, this,
            [this] { OpenScript({}, false); });
    connect(addCommand(file, u"mnu_FileOpenWhiteText"_s, u"6"_s, Qt::CTRL | Qt::Key_W), &QAction::triggered, this,
            [this] { OpenScript({}, true); });
    connect(addCommand(file, u"mnu_FileSave"_s, u"7"_s, Qt::CTRL | Qt::Key_S), &QAction::triggered, this,
            [this] { SaveScript(true); });
    connect(addCommand(file, u"mnu_FilePrint"_s, u"8"_s, Qt::CTRL | Qt::Key_P), &QAction::triggered, this,
            &frmMain::PrintScript);
    file->addSeparator();
    connect(addCommand(file, u"mnu_FileLoadSession"_s, u"9"_s, Qt::CTRL | Qt::Key_L), &QAction::triggered, this,
            [this] { LoadSessionState({}); });
    connect(addCommand(file, u"mnu_FileSaveSession"_s, u"10"_s, Qt::CTRL | Qt::Key_E), &QAction::triggered, this,
            [this] { SaveSessionState({}); });
    file->addSeparator();
    connect(addCommand(file, u"mnu_FileSettings"_s, u"11"_s, Qt::CTRL | Qt::Key_T), &QAction::triggered, this,
            &frmMain::showSettingsDialog);
    connect(addCommand(file, u"mnu_FileActionAssignment"_s, u"Action Assignment..."_s, Qt::CTRL | Qt::Key_I),
            &QAction::triggered, this, &frmMain::showActionAssignmentDialog);
    file->addSeparator();
    // Added without a shortcut; the constructor then shows it only when the argument text ends
    // with the debug switch.
    m_mnuDebugMode = addCommand(file, u"mnu_DebugMode"_s, u"Debug Mode"_s);
    connect(m_mnuDebugMode, &QAction::triggered, this, &frmMain::sendDebugKeystroke);
    connect(addCommand(file, u"mnu_FileExit"_s, u"12"_s, Qt::CTRL | Qt::Key_Q), &QAction::triggered, this,
            &QWidget::close);

    QMenu *edit = addMenu(u"mnu_Edit"_s, u"1"_s);
    addEditorActions(edit, {u"Undo"});
    edit->addSeparator();
    addEditorActions(edit, {u"Cut", u"Copy", u"Paste"});
    connect(addCommand(edit, u"mnu_EditClear"_s, u"17"_s, Qt::Key_Delete), &QAction::triggered, this,
            [this] { ClearSelection(*m_txtPrompt); });
    connect(addCommand(edit, u"mnu_EditSelectAll"_s, u"18"_s, Qt::CTRL | Qt::Key_A), &QAction::triggered, this,
            [this] { SelectAll(*m_txtPrompt); });
    edit->addSeparator();
    connect(addCommand(edit, u"mnu_EditFind"_s, u"19"_s, Qt::CTRL | Qt::Key_F), &QAction::triggered, this,
            &frmMain::showFindDialog);
    // Find Next is in no menu, only on F3 (Qt disables a hidden menu item); it is enabled after a
    // successful search, until one fails or the find dialog closes.
    auto *findNext = new QAction(u"20"_s, this);
    findNext->setObjectName(u"mnu_EditFindNext"_s);
    findNext->setShortcut(Qt::Key_F3);
    findNext->setEnabled(false);
    addAction(findNext);
    // m_find is null until showFindDialog first runs, so F3 does nothing before that.
    connect(findNext, &QAction::triggered, this, [this] {
        if (m_find)
            m_find->FindNext();
    });

    QMenu *font = addMenu(u"mnu_Font"_s, u"2"_s);
    connect(addCommand(font, u"mnu_FontIncrease"_s, u"21"_s, Qt::Key_F5), &QAction::triggered, this,
            [this] { ChangeGlobalFontSize(false, true, 0); });
    connect(addCommand(font, u"mnu_FontDecrease"_s, u"22"_s, Qt::Key_F6), &QAction::triggered, this,
            [this] { ChangeGlobalFontSize(false, false, 0); });
    connect(addCommand(font, u"mnu_FontCustom"_s, u"23"_s, Qt::Key_F7), &QAction::triggered, this,
            &frmMain::showTextSizeDialog);

    // The Language menu has no entries: its title itself opens the language choice.
    QAction *language = menuBar()->addAction(QString::number(StringLanguageMenu));
    language->setObjectName(u"mnuLanguage"_s);
    connect(language, &QAction::triggered, this, &frmMain::ChangeLanguage);

    QMenu *help = addMenu(u"mnu_Help"_s, u"3"_s);
    connect(addCommand(help, u"mnu_HelpContent"_s, u"24"_s, Qt::Key_F1), &QAction::triggered, this,
            [this] { showHelp(u"html"); });
    connect(addCommand(help, u"mnu_HelpContentPDF"_s, u"25"_s), &QAction::triggered, this,
            [this] { showHelp(u"pdf"); });
    help->addSeparator();
    connect(addCommand(help, u"mnu_HelpAbout"_s, u"28"_s), &QAction::triggered, this, &frmMain::showAbout);
}

void frmMain::buildContextMenu()
{
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(u"mnu_Context"_s);
    // Creates a named context-menu action wired to a slot and returns it, so a caller such as Go
    // can add a shortcut.
    const auto add = [this](const QString &name, const QString &text, auto &&slot) {
        QAction *action = m_contextMenu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addEditorActions(m_contextMenu, {u"Cut", u"Copy", u"Paste"});
    m_contextMenu->addSeparator();
    add(u"mnu_ContextCreateShortcut"_s, u"29"_s, [this] { addShortcut(); });
    m_contextMenu->addSeparator();
    add(u"mnu_ContextFont"_s, u"30"_s, [this] { ChooseSelectionFont(*m_txtPrompt, m_dialogs); });
    add(u"mnu_ContextBackColor"_s, u"31"_s, [this] { chooseBackColor(); });
    m_contextMenu->addSeparator();
    addEditorActions(m_contextMenu, {u"Bold", u"Italic", u"Underline"});
    m_contextMenu->addSeparator();
    addEditorActions(m_contextMenu, {u"LeftAlignment", u"Centered", u"RightAlignment"});
    m_contextMenu->addSeparator();
    QAction *go = add(u"mnu_ContextGo"_s, u"38"_s, [this] { StartPrompting(); });
    go->setShortcut(Qt::Key_F8);
    addAction(go); // F8 works while the menu is closed
}

void frmMain::buildPanes()
{
    m_picText = panel(u"picText"_s);
    m_picText->setAutoFillBackground(true);
    m_picText->setPalette(QPalette(Qt::black));
    // The filter watches this panel's resizes, so the editor and pictures are placed again
    // whenever the splitter or window changes size.
    m_picText->installEventFilter(this);
    m_txtPrompt = new RichTextBox(m_picText);
    m_txtPrompt->setObjectName(u"txtPrompt"_s);
    m_imgCueNormal = picture(u"imgCueNormal"_s, m_picText);
    m_imgCueNormal->setPixmap(SvgIcon(u":/cue/cue_normal.svg"_s, m_cueMarkerWidth).pixmap(m_cueMarkerWidth));
    m_imgCueMirror = picture(u"imgCueMirror"_s, m_picText);
    m_imgCueMirror->setPixmap(SvgIcon(u":/cue/cue_mirror.svg"_s, m_cueMarkerWidth).pixmap(m_cueMarkerWidth));
    m_imgSmallWindow = picture(u"imgSmallWindow"_s, m_picText);
    m_imgSmallWindow->setPixmap(smallWindowPreview());
    m_imgSmallWindow->setScaledContents(true);

    m_tabMain = new QTabWidget;
    m_tabMain->setObjectName(u"tabMain"_s);
    m_picShortCut = new ShortcutPanel(m_dialogs);
    m_tabMain->addTab(m_picShortCut, u"41"_s);
    m_runList = new RunListPanel(m_dialogs);
    m_tabMain->addTab(m_runList, u"42"_s);
    connect(m_runList, &RunListPanel::openRequested, this, [this](const QString &path) { OpenScript(path, false); });
    m_options = new OptionPanel;
    m_tabMain->addTab(m_options, u"43"_s);
    // Switching tabs runs the layout again, which also arranges the shortcut and run-list panels.
    connect(m_tabMain, &QTabWidget::currentChanged, this, [this] { ArrangeMainWindow(); });

    QWidget *picLower = panel(u"picLower"_s);
    auto *lowerLayout = new QVBoxLayout(picLower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_tabMain);
    // The twin editor lays text out like the editor but is never shown.
    m_txtPromptTemp = new RichTextBox(picLower);
    m_txtPromptTemp->setObjectName(u"txtPromptTemp"_s);
    m_txtPromptTemp->setVisible(false);

    // Pane 0, the editor, takes all the stretch, so resizing the window grows the editor while the
    // lower pane keeps its size; neither pane can collapse.
    m_splMain = new QSplitter(Qt::Vertical);
    m_splMain->setObjectName(u"splMain"_s);
    m_splMain->addWidget(m_picText);
    m_splMain->addWidget(picLower);
    m_splMain->setChildrenCollapsible(false);
    m_splMain->setStretchFactor(0, 1);
    setCentralWidget(m_splMain);
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(u"sbrStatus"_s);
    auto addPanel = [bar](const QString &name, int stretch) {
        auto *label = new QLabel;
        label->setObjectName(name);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    m_statusText = addPanel(u"sbrPanelText"_s, 1);
    m_statusCaps = addPanel(u"sbrPanelCaps"_s, 0);
    m_statusInsert = addPanel(u"sbrPanelInsert"_s, 0);
    m_statusDate = addPanel(u"sbrPanelDate"_s, 0);
    m_statusTime = addPanel(u"sbrPanelTime"_s, 0);
    m_statusCaps->setText(u"CAPS"_s);
    showKeyboardModes();
    // closeEvent removes this filter again; previewKey also sees every key press through it.
    qApp->installEventFilter(this); // Caps Lock is pressed wherever the focus is

    showClock();
    auto *clock = new QTimer(this);
    clock->setInterval(kClockIntervalMs);
    connect(clock, &QTimer::timeout, this, &frmMain::showClock);
    clock->start();
}

void frmMain::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    m_statusDate->setText(locale.toString(now.date(), QLocale::ShortFormat));
    m_statusTime->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

void frmMain::showKeyboardModes()
{
    // m_capsLock is not read from the keyboard. eventFilter flips it on each Caps Lock press it
    // sees, and the CAPS panel is greyed out while it is false.
    m_statusCaps->setEnabled(m_capsLock);
    m_statusInsert->setText(m_txtPrompt->overwriteMode() ? u"OVR"_s : u"INS"_s);
}

void frmMain::setStatusText(const QString &text)
{
    m_statusText->setText(text);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the text panel places the editor and previews again through ArrangeMainWindow.
    if (watched == m_picText && event->type() == QEvent::Resize) {
        ArrangeMainWindow();
    } else if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // The application-wide filter may see one press several times as it is delivered to the
        // window and then propagated to parents. Counting it only at the focus widget toggles the
        // flag once per press.
        if (key.key() == Qt::Key_CapsLock && watched == QApplication::focusWidget()) {
            m_capsLock = !m_capsLock;
            showKeyboardModes();
        }
        // A key that previewKey handles is consumed here and never reaches its target.
        if (previewKey(watched, key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up sequence runs once the window is on screen, from the event loop.
    if (m_startupPending)
        QTimer::singleShot(0, this, &frmMain::runStartupSequence);
}

void frmMain::runStartupSequence()
{
    // Several shows before the queued call runs would queue it several times; the flag lets only
    // the first one proceed.
    if (!m_startupPending)
        return;
    m_startupPending = false;

    // The monitor list is made afresh here, replacing the one created with the window.
    m_mons = std::make_unique<cMonitors>();
    m_toolbar->StyleToolbar();
    ResetDocument();
    ResetShortcuts();
    RebuildMarkers();
    SetupSpeedSlider();

    // The editor gets all the height the lower pane does not need.
    const int lowerHeight = m_tabMain->sizeHint().height();
    // For example, a 700-pixel splitter with a 250-pixel lower hint gets sizes {450, 250}; a
    // splitter shorter than the hint gives the editor 0.
    m_splMain->setSizes({std::max(0, m_splMain->height() - lowerHeight), lowerHeight});
    // force bypasses m_layoutSuspended, which this sequence clears only near its end.
    ArrangeMainWindow(true);

    setStatusText(LoadLocalizedString(StringOk));
    letMessagesRun();
    HookStrokes();
    setStatusText(LoadLocalizedString(StringCheckingSystem));
    letMessagesRun();
    // A demo script that cannot be written is reported when it is loaded, not here.
    ExtractDemoScript(CurrentLanguage(), m_environment.dataFolder);
    setStatusText(LoadLocalizedString(StringOk));
    letMessagesRun();

    // With several monitors that are all alike, output to the second display is turned on by
    // default.
    if (m_mons->DisplayMonitorCount() > 1 && m_mons->AllMonitorsSame())
        m_options->chkSecondDisplay->setChecked(true);
    applyWhiteTextFontDefaults();
    // Carried work replaces the usual first document, session restore and recovery offer.
    if (m_environment.carriedWork) {
        takeOverWork(*m_environment.carriedWork);
    } else {
        openFirstDocument();
        restoreSessionOfLastRun();
        offerRecoveredScript();
    }
    startRecoveryCopies();

    // CheckDirectX also records whether the backend can stretch in hardware; the option box shows
    // the backend as disabled when it is missing.
    const bool displayBackendPresent = CheckDirectX();
    m_options->chkDisableDirectX->setChecked(!displayBackendPresent);
    if (!displayBackendPresent)
        m_dialogs.showMessage(LoadLocalizedString(StringDisplayBackendMissing), Dialogs::Icon::Exclamation);

    // From here on, resizes and tab changes lay the window out again without force.
    m_layoutSuspended = false;
    ArrangeMainWindow();
    // The foot pedal opens last, after the first document and the layout are in place.
    openFootPedal();
    emit startupFinished();
}

void frmMain::openFirstDocument()
{
    // A file named on the command line wins over the last file in the settings; a lone debug
    // switch names none and falls through.
    const QString fileName = FileNameOfArgumentText(m_environment.argumentText);
    if (!fileName.isEmpty()) {
        OpenScript(fileName, false);
        return;
    }
    // Settings are read again only when this account had them before the run.
    if (m_settingsExisted)
        LoadSettings();
    // The demo is untitled: it is loaded afresh, never reopened as a file.
    if (!m_settingsExisted || m_openLastFileName.isEmpty() || m_openLastFileName == demoScriptPath())
        LoadDemo();
    else
        OpenScript(m_openLastFileName, false);
}

void frmMain::applyWhiteTextFontDefaults()
{
    // An empty name or a size of 0 means the settings held none, so Arial at 24 is used.
    if (m_openWhiteTextFontName.isEmpty())
        m_openWhiteTextFontName = kDefaultWhiteTextFont.toString();
    if (m_openWhiteTextFontSize == 0)
        m_openWhiteTextFontSize = kDefaultWhiteTextFontSize;
}

QString frmMain::demoScriptPath() const
{
    return QDir(m_environment.dataFolder).filePath(kDemoScriptFileName.toString());
}

bool frmMain::CheckDirectX()
{
    // Only two fields of the probe are kept: stretch support goes to m_dxSupportStretch and
    // availability is returned.
    const DisplayCapabilities capabilities = m_environment.probeDisplay();
    m_dxSupportStretch = capabilities.hardwareStretch;
    return capabilities.available;
}

void frmMain::SaveSettings()
{
    MainSettings settings;
    settings.backColor = m_txtPrompt->BackColor();
    // The last file is derived from the window caption, with the demo script's path passed
    // alongside.
    settings.lastFile = LastFileOfCaption(m_caption, demoScriptPath());
    settings.openWhiteTextFontName = m_openWhiteTextFontName;
    settings.openWhiteTextFontSize = m_openWhiteTextFontSize;
    // The language key is written only when FindLanguage finds the current language code.
    if (const Language *language = FindLanguage(CurrentLanguageCode()))
        settings.currentLanguage = language->key.toString();
    WriteMainSettings(settings);
}

void frmMain::LoadSettings()
{
    const MainSettings settings = ReadMainSettings();
    m_openWhiteTextFontName = settings.openWhiteTextFontName;
    m_openWhiteTextFontSize = settings.openWhiteTextFontSize;
    // setEditorBackColor keeps the twin editor's color in step.
    setEditorBackColor(settings.backColor);
    m_openLastFileName = settings.lastFile;
    // Chooses the stored language, with the program folder given, then applies it.
    ChooseLanguage(settings.currentLanguage, m_environment.programFolder);
    ApplyCurrentLanguage();
}

void frmMain::setEditorBackColor(quint32 colorValue)
{
    m_txtPrompt->SetBackColor(colorValue);
    // The twin copies the color the editor reports after setting it, so both agree even if
    // SetBackColor adjusts the value it is given.
    m_txtPromptTemp->SetBackColor(m_txtPrompt->BackColor());
}

void frmMain::ArrangeMainWindow(bool force)
{
    // Without force, layout waits while m_layoutSuspended is set; the start-up sequence clears it.
    if (!force && m_layoutSuspended)
        return;
    // All three pictures are hidden first; place shows again only those for which ArrangePage
    // returned a rectangle.
    m_imgSmallWindow->hide();
    m_imgCueNormal->hide();
    m_imgCueMirror->hide();

    // Screen size and cue width go in as twips along with the option-panel choices, so the page is
    // computed in twips and converted back for each widget.
    const PageLayout page =
        ArrangePage({PixelsToTwipsX(m_screenWidth), PixelsToTwipsY(m_screenHeight), PixelsToTwipsX(m_cueMarkerWidth),
                     m_options->chkShowCueMarker->isChecked(), m_options->chkSmallWindow->isChecked(),
                     m_options->sldSmallWindowSize->value(), m_options->optPriMirror->isChecked()});
    const auto place = [](QWidget *widget, const std::optional<QRect> &twips) {
        if (!twips)
            return;
        widget->setGeometry(pixelsOf(*twips));
        widget->show();
    };
    place(m_imgSmallWindow, page.smallWindowPreview);
    place(m_imgCueNormal, page.cueNormal);
    place(m_imgCueMirror, page.cueMirror);
    // The editor takes the page's horizontal placement and the panel's full height; a negative
    // width becomes 0.
    m_txtPrompt->setGeometry(TwipsToPixelsX(page.editorLeft), 0, std::max(0, TwipsToPixelsX(page.editorWidth)),
                             m_picText->height());
    m_picShortCut->ArrangePanel();
    m_runList->ArrangePanel();
    // The twin lays lines out at the same width; it is never shown.
    m_txtPromptTemp->resize(m_txtPrompt->width(), m_txtPromptTemp->height());
}

void frmMain::ResetDocument()
{
    // Monitors are numbered from 1. The first primary one gives the screen size, and without one
    // the previous size stays.
    for (int index = 1; index <= m_mons->MonitorCount(); ++index) {
        const cMonitor monitor = *m_mons->Monitor(index);
        if (monitor.IsPrimary()) {
            m_screenWidth = monitor.Width();
            m_screenHeight = monitor.Height();
            break;
        }
    }
    // The cue marker is reset to 48 by 48 pixels for each new document.
    m_cueMarkerWidth = 48;
    m_cueMarkerHeight = 48;

    // The new document starts in 18-point Tahoma, plain and left aligned, with zero indents and
    // line spacing.
    m_txtPrompt->clear();
    QFont font(u"Tahoma"_s);
    font.setPointSize(18);
    m_txtPrompt->document()->setDefaultFont(font);
    m_txtPrompt->SetSelFontName(font.family());
    m_txtPrompt->SetSelFontSize(font.pointSizeF());
    m_txtPrompt->SetSelBold(false);
    m_txtPrompt->SetSelItalic(false);
    m_txtPrompt->SetSelUnderline(false);
    m_txtPrompt->SetSelStrikeThru(false);
    // Text typed into the new script must show on the editor's background (and on the prompter).
    m_txtPrompt->SetSelColor(ContrastColorValue(m_txtPrompt->BackColor()));
    // Goes through setIndentsOfAll so the twin editor gets the same indents.
    setIndentsOfAll(0, 0);
    m_lineSpacing = 0;
    m_txtPrompt->SetSelAlignment(RichTextBox::AlignLeft);
    showUnchangedScript(kApplicationTitle);
}

void frmMain::showUnchangedScript(const QString &caption)
{
    // The caption is kept as given: for "a[*]b.rtf", m_caption stays "a[*]b.rtf" while the title
    // becomes "a[*][*]b.rtf[*]".
    m_caption = caption;
    // "[*]" is where Qt shows the changed mark; one in a file name is written twice to stay text.
    setWindowTitle(QString(caption).replace(u"[*]"_s, u"[*][*]"_s) + u"[*]"_s);
    m_txtPrompt->document()->setModified(false);
}

void frmMain::setIndentsOfAll(int left, int right, std::optional<int> firstLine)
{
    // Negative indents count as 0.
    left = std::max(0, left);
    right = std::max(0, right);
    // At least half an inch of text stays between the indents.
    const int room = std::max(0, RoundHalfEven(m_txtPrompt->viewport()->width() * ScreenTwipScale().horizontal) -
                                     kNarrowestTextTwips);
    // When the indents leave less than the narrowest text, both shrink in proportion. With room
    // 7200 and indents 6000 and 3000, shrink is 0.8, giving 4800 and 2400.
    if (left + right > room) {
        const double shrink = double(room) / double(left + right);
        left = RoundHalfEven(left * shrink);
        right = RoundHalfEven(right * shrink);
    }
    // Both editors get the same indents so the twin lays lines out as the editor does; firstLine
    // is neither clamped nor scaled.
    for (RichTextBox *editor : {m_txtPrompt, m_txtPromptTemp})
        editor->SetIndentsOfAll(left, right, firstLine);
}

void frmMain::setLineSpacing(int pixels)
{
    // Kept between 0 and the screen height: on a 1080-pixel screen, 1500 becomes 1080 and -5
    // becomes 0.
    m_lineSpacing = std::clamp(pixels, 0, std::max(0, m_screenHeight));
}

bool frmMain::shortcutsPlaced() const
{
    const QList<ShortcutRow> rows = m_picShortCut->Rows();
    // Any row with a nonzero line position counts; the result is handed to the margin dialog.
    return std::any_of(rows.cbegin(), rows.cend(),
                       [](const ShortcutRow &row) { return ReadInteger(row.linePosition) != 0; });
}

void frmMain::showMarginDialog()
{
    RichTextBox &editor = *m_txtPrompt;
    // An indent the editor reports without a value is shown as 0.
    const frmMargin::Margins current{double(editor.IndentOfAll().value_or(0)),
                                     double(editor.RightIndentOfAll().value_or(0)),
                                     double(editor.FirstLineIndentOfAll().value_or(0)), m_lineSpacing};
    frmMargin dialog(m_dialogs, current, shortcutsPlaced(), this);
    // A canceled dialog changes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const frmMargin::Margins &chosen = dialog.Result();
    editor.SetSelStart(editor.SelStart());
    // The dialog's values are rounded half to even, then clamped and scaled by setIndentsOfAll.
    setIndentsOfAll(RoundHalfEven(chosen.left), RoundHalfEven(chosen.right), RoundHalfEven(chosen.firstLine));
    setLineSpacing(chosen.lineSpacing);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // When CancelCapture reports true, this close attempt is used up and the window stays open.
    if (m_launcher->CancelCapture()) {
        event->ignore();
        return;
    }
    // m_bypassQuit skips the save or quit question.
    if (!m_bypassQuit && !mayQuit()) {
        event->ignore();
        return;
    }
    // The session is kept and the recovery copy removed only once the close is certain; the
    // monitor list, foot pedal, keystroke hook and application filter are released after that.
    keepSessionForNextStart();
    removeRecoveryCopy();
    m_mons.reset();
    closeFootPedal();
    UnHookStrokes();
    qApp->removeEventFilter(this);
    event->accept();
}

bool frmMain::mayQuit()
{
    // With unsaved changes the question is whether to save them; else the quit question.
    if (m_txtPrompt->document()->isModified())
        return offerToSaveChanges();
    return m_dialogs.askYesNo(LoadLocalizedString(StringQuitQuestion), Dialogs::Icon::Question);
}

void frmMain::showFindDialog()
{
    // Made once and kept; its findNextAvailable signal enables and disables the F3 action.
    if (!m_find) {
        m_find = new frmFind(*m_txtPrompt, m_dialogs, this);
        QAction *findNext = findChild<QAction *>(u"mnu_EditFindNext"_s);
        connect(m_find, &frmFind::findNextAvailable, findNext, &QAction::setEnabled);
    }
    // Prepare runs only when the dialog is not already open, so Ctrl+F on an open dialog keeps its
    // find text and mode and just brings it forward.
    if (!m_find->isVisible()) {
        m_find->Prepare();
        m_find->show();
    }
    m_find->raise();
    m_find->activateWindow();
}

void frmMain::showActionAssignmentDialog()
{
    frmKeyMap dialog(*m_actionMap, m_dialogs, this);
    dialog.exec();
}

void frmMain::showTextSizeDialog()
{
    frmTextSize dialog(m_dialogs, this);
    if (dialog.exec() == QDialog::Accepted)
        ChangeGlobalFontSize(true, false, dialog.TextSize());
}

void frmMain::ChangeGlobalFontSize(bool isCustom, bool isIncrement, int otherSize)
{
    setStatusText(u"Changing Text Size, Please Wait..."_s);
    // User input is held back while pending events run, so the status text shows before the change
    // starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const int start = m_txtPrompt->SelStart();
    // Custom keeps a size when otherSize is 0. Increment stops at kLargestFontSize, so 1638 stays
    // 1638. Decrement leaves sizes of 1 or less alone, so 12 becomes 11 and 1 stays 1.
    m_txtPrompt->ChangeEveryFontSize([=](double size) {
        if (isCustom)
            return otherSize != 0 ? double(otherSize) : size;
        if (isIncrement)
            return std::min(size + 1, kLargestFontSize);
        return size > 1 ? size - 1 : size;
    });
    // The selection start is put back to its value from before the change.
    m_txtPrompt->SetSelStart(start);
    setStatusText(LoadLocalizedString(StringOk));
}

void frmMain::showSettingsDialog()
{
    // Defaults come first, so the dialog never shows an empty font name or a size of 0.
    applyWhiteTextFontDefaults();
    frmSettings dialog(m_dialogs, m_openWhiteTextFontName, m_openWhiteTextFontSize, this);
    dialog.exec();
    // Nothing is stored when canceled; otherwise the choice is saved with the other main settings
    // at once.
    if (dialog.Canceled())
        return;
    m_openWhiteTextFontName = dialog.FontName();
    m_openWhiteTextFontSize = dialog.FontSize();
    SaveSettings();
}

void frmMain::sendDebugKeystroke()
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    // A Shift+End press and release go straight to the focused widget; with sendEvent, both are
    // handled before this returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ShiftModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}
