#include "frmMain.h"

#include "DemoScript.h"
#include "Dialogs.h"
#include "LanguageTable.h"
#include "RichTextBox.h"
#include "Settings.h"
#include "StartupArguments.h"
#include "StringTable.h"
#include "TranslateForm.h"
#include "frmSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kApplicationTitle = u"Korva";
constexpr QStringView kDefaultWhiteTextFont = u"Arial";
constexpr int kDefaultWhiteTextFontSize = 24;
constexpr int kClockIntervalMs = 1000;

// String numbers of the texts the start-up sequence shows.
enum : int
{
    StringOk = 84,
    StringQuitQuestion = 108,
    StringCheckingSystem = 109,
    StringDisplayBackendMissing = 110,
};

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

} // namespace

frmMain::frmMain(frmMainEnvironment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_environment(std::move(environment))
    , m_dialogs(*m_environment.dialogs)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(kApplicationTitle.toString());
    buildMenus();
    buildPanes();
    buildStatusBar();

    // The Debug Mode entry is for support sessions: shown only when asked for on the command line.
    m_mnuDebugMode->setVisible(IsDebugModeRequested(m_environment.argumentText));
    LoadSettings();
    // The action map joins here, created and loaded before the window is translated.
    SetFormFontForLocale(this);
    TranslateForm(this);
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
    // Commands join as their features are built; until then they are shown but not offered.
    action->setEnabled(false);
    return action;
}

void frmMain::buildMenus()
{
    QMenu *file = addMenu(u"mnu_File"_s, u"0"_s);
    addCommand(file, u"mnu_FileNew"_s, u"4"_s, Qt::CTRL | Qt::Key_N);
    addCommand(file, u"mnu_FileOpen"_s, u"5"_s, Qt::CTRL | Qt::Key_O);
    addCommand(file, u"mnu_FileOpenWhiteText"_s, u"6"_s, Qt::CTRL | Qt::Key_W);
    addCommand(file, u"mnu_FileSave"_s, u"7"_s, Qt::CTRL | Qt::Key_S);
    addCommand(file, u"mnu_FilePrint"_s, u"8"_s, Qt::CTRL | Qt::Key_P);
    file->addSeparator();
    addCommand(file, u"mnu_FileLoadSession"_s, u"9"_s, Qt::CTRL | Qt::Key_L);
    addCommand(file, u"mnu_FileSaveSession"_s, u"10"_s, Qt::CTRL | Qt::Key_E);
    file->addSeparator();
    QAction *settings = addCommand(file, u"mnu_FileSettings"_s, u"11"_s, Qt::CTRL | Qt::Key_T);
    addCommand(file, u"mnu_FileActionAssignment"_s, u"Action Assignment..."_s, Qt::CTRL | Qt::Key_I);
    file->addSeparator();
    m_mnuDebugMode = addCommand(file, u"mnu_DebugMode"_s, u"Debug Mode"_s);
    QAction *exit = addCommand(file, u"mnu_FileExit"_s, u"12"_s, Qt::CTRL | Qt::Key_Q);

    QMenu *edit = addMenu(u"mnu_Edit"_s, u"1"_s);
    addCommand(edit, u"mnu_EditUndo"_s, u"13"_s, Qt::CTRL | Qt::Key_Z);
    edit->addSeparator();
    addCommand(edit, u"mnu_EditCut"_s, u"14"_s, Qt::CTRL | Qt::Key_X);
    addCommand(edit, u"mnu_EditCopy"_s, u"15"_s, Qt::CTRL | Qt::Key_C);
    addCommand(edit, u"mnu_EditPaste"_s, u"16"_s, Qt::CTRL | Qt::Key_V);
    addCommand(edit, u"mnu_EditClear"_s, u"17"_s, Qt::Key_Delete);
    addCommand(edit, u"mnu_EditSelectAll"_s, u"18"_s, Qt::CTRL | Qt::Key_A);
    edit->addSeparator();
    addCommand(edit, u"mnu_EditFind"_s, u"19"_s, Qt::CTRL | Qt::Key_F);
    addCommand(edit, u"mnu_EditFindNext"_s, u"20"_s, Qt::Key_F3)->setVisible(false);

    QMenu *font = addMenu(u"mnu_Font"_s, u"2"_s);
    addCommand(font, u"mnu_FontIncrease"_s, u"21"_s, Qt::Key_F5);
    addCommand(font, u"mnu_FontDecrease"_s, u"22"_s, Qt::Key_F6);
    addCommand(font, u"mnu_FontCustom"_s, u"23"_s, Qt::Key_F7);

    // The Language menu has no entries: its title itself opens the language choice.
    QAction *language = menuBar()->addAction(u"&Language"_s);
    language->setObjectName(u"mnuLanguage"_s);
    language->setEnabled(false);

    QMenu *help = addMenu(u"mnu_Help"_s, u"3"_s);
    addCommand(help, u"mnu_HelpContent"_s, u"24"_s, Qt::Key_F1);
    addCommand(help, u"mnu_HelpContentPDF"_s, u"25"_s);
    help->addSeparator();
    addCommand(help, u"mnu_HelpAbout"_s, u"28"_s);

    for (QAction *working : {settings, m_mnuDebugMode, exit})
        working->setEnabled(true);
    connect(settings, &QAction::triggered, this, &frmMain::showSettingsDialog);
    connect(m_mnuDebugMode, &QAction::triggered, this, &frmMain::sendDebugKeystroke);
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void frmMain::buildPanes()
{
    QWidget *picText = panel(u"picText"_s);
    picText->setAutoFillBackground(true);
    picText->setPalette(QPalette(Qt::black));
    m_txtPrompt = new RichTextBox;
    m_txtPrompt->setObjectName(u"txtPrompt"_s);
    auto *textLayout = new QVBoxLayout(picText);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(m_txtPrompt);

    m_tabMain = new QTabWidget;
    m_tabMain->setObjectName(u"tabMain"_s);
    m_tabMain->addTab(panel(u"picShortCut"_s), u"41"_s);
    m_tabMain->addTab(panel(u"picRunList"_s), u"42"_s);
    QWidget *picControl = panel(u"picControl"_s);
    m_tabMain->addTab(picControl, u"43"_s);

    // Internal switch, never shown: set when the display back end is missing.
    m_chkDisableDirectX = new QCheckBox(u"Disable DirectX"_s, picControl);
    m_chkDisableDirectX->setObjectName(u"chkDisableDirectX"_s);
    m_chkDisableDirectX->setVisible(false);

    QWidget *picLower = panel(u"picLower"_s);
    auto *lowerLayout = new QVBoxLayout(picLower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(m_tabMain);
    // The twin editor lays text out like the editor but is never shown.
    m_txtPromptTemp = new RichTextBox(picLower);
    m_txtPromptTemp->setObjectName(u"txtPromptTemp"_s);
    m_txtPromptTemp->setVisible(false);

    m_splMain = new QSplitter(Qt::Vertical);
    m_splMain->setObjectName(u"splMain"_s);
    m_splMain->addWidget(picText);
    m_splMain->addWidget(picLower);
    m_splMain->setChildrenCollapsible(false);
    setCentralWidget(m_splMain);
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(u"sbrStatus"_s);
    auto addPanel = [bar](const QString &name, const QString &text, int stretch) {
        auto *label = new QLabel(text);
        label->setObjectName(name);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    m_statusText = addPanel(u"sbrPanelText"_s, QString(), 1);
    addPanel(u"sbrPanelCaps"_s, u"CAPS"_s, 0)->setEnabled(false);
    addPanel(u"sbrPanelInsert"_s, u"INS"_s, 0);
    m_statusDate = addPanel(u"sbrPanelDate"_s, QString(), 0);
    m_statusTime = addPanel(u"sbrPanelTime"_s, QString(), 0);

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

void frmMain::setStatusText(const QString &text)
{
    m_statusText->setText(text);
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
    if (!m_startupPending)
        return;
    m_startupPending = false;

    // The editor gets all the height the lower pane does not need.
    const int lowerHeight = m_tabMain->minimumSizeHint().height();
    m_splMain->setSizes({std::max(0, m_splMain->height() - lowerHeight), lowerHeight});

    setStatusText(LoadLocalizedString(StringOk));
    letMessagesRun();
    setStatusText(LoadLocalizedString(StringCheckingSystem));
    letMessagesRun();
    // A demo script that cannot be written is reported when it is loaded, not here.
    ExtractDemoScript(CurrentLanguage(), m_environment.dataFolder);
    setStatusText(LoadLocalizedString(StringOk));
    letMessagesRun();

    applyWhiteTextFontDefaults();

    const bool displayBackendPresent = CheckDirectX();
    m_chkDisableDirectX->setChecked(!displayBackendPresent);
    if (!displayBackendPresent)
        m_dialogs.showMessage(LoadLocalizedString(StringDisplayBackendMissing), Dialogs::Icon::Exclamation);

    m_layoutSuspended = false;
    m_started = true;
    emit startupFinished();
}

void frmMain::applyWhiteTextFontDefaults()
{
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
    const DisplayCapabilities capabilities = m_environment.probeDisplay();
    m_dxSupportStretch = capabilities.hardwareStretch;
    return capabilities.available;
}

void frmMain::SaveSettings()
{
    MainSettings settings;
    settings.backColor = m_txtPrompt->BackColor();
    settings.lastFile = LastFileOfCaption(windowTitle(), demoScriptPath());
    settings.openWhiteTextFontName = m_openWhiteTextFontName;
    settings.openWhiteTextFontSize = m_openWhiteTextFontSize;
    if (const Language *language = FindLanguage(CurrentLanguageCode()))
        settings.currentLanguage = language->key.toString();
    WriteMainSettings(settings);
}

void frmMain::LoadSettings()
{
    const MainSettings settings = ReadMainSettings();
    m_openWhiteTextFontName = settings.openWhiteTextFontName;
    m_openWhiteTextFontSize = settings.openWhiteTextFontSize;
    m_txtPrompt->SetBackColor(settings.backColor);
    m_txtPromptTemp->SetBackColor(m_txtPrompt->BackColor());
    m_openLastFileName = settings.lastFile;
    ChooseLanguage(settings.currentLanguage, m_environment.programFolder);
    ApplyCurrentLanguage();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_captureBusy) {
        m_isCalculatingCanceled = true;
        event->ignore();
        return;
    }
    if (!m_bypassQuit && !m_dialogs.askYesNo(LoadLocalizedString(StringQuitQuestion), Dialogs::Icon::Question)) {
        event->ignore();
        return;
    }
    event->accept();
}

void frmMain::showSettingsDialog()
{
    applyWhiteTextFontDefaults();
    frmSettings dialog(m_dialogs, m_openWhiteTextFontName, m_openWhiteTextFontSize, this);
    dialog.exec();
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
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ShiftModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}
