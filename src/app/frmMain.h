#pragma once

#include "DisplayBackend.h"
#include "PedalState.h"
#include "PrompterLauncher.h"
#include "RtfReader.h"
#include "ScriptFiles.h"
#include "SessionState.h"
#include "ShortcutRules.h"

#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <memory>

class Dialogs;
class EditorActions;
class MainToolbar;
class OptionPanel;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class RichTextBox;
class RunListPanel;
class frmFind;
class IniFile;
class WordProcessor;
struct KorvaError;
class ShortcutPanel;
class cMonitors;
class QKeyEvent;
class QMouseEvent;
class QPrinter;
class QTimer;
class PieHid;
class clsActionAssignment;
class clsActionAssignmentCallback;
class clsActionAssignmentHandler;
class modFootPedal;
class clsMarkerCol;

// What the main window is given by its owner: the dialogs to ask through, the command line's
// argument text, where help pages and the demo script live, the display back end's probe and the
// switches read from the environment at start-up.
// What a main window rebuilt in another language takes over from the one it replaces: the script
// as it stands, unsaved changes included, and everything a session state file holds.
struct CarriedWork
{
    QByteArray scriptRtf;
    bool modified = false;
    QString caption;
    bool wordDocumentOverwriteAllowed = false;
    QByteArray sessionState;
    int selStart = 0;
};

struct frmMainEnvironment
{
    Dialogs *dialogs = nullptr;
    QString argumentText;
    // Switches for measuring and testing: the prompter's frame log and its presentation path.
    QString frameLogPath;
    Presentation presentation = Presentation::Automatic;
    QString programFolder;
    QString dataFolder;
    std::function<DisplayCapabilities()> probeDisplay = ProbeDisplayBackend;
    // One print job of the script on the printer (the editor's SelPrint unless a test looks on).
    std::function<std::optional<KorvaError>(const RichTextBox &, QPrinter &)> printJob;
    // The foot pedal's HID library; none: no pedal.
    std::shared_ptr<PieHid> pedalLibrary;
    // The work of the window this one replaces; none: start-up opens the first document.
    std::shared_ptr<const CarriedWork> carriedWork;
};

// The operator's desk. It lives for the whole run of the program and owns the working state.
class frmMain final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmMain)

public:
    explicit frmMain(frmMainEnvironment environment, QWidget *parent = nullptr);
    ~frmMain() override;

    // Closing skips the quit question while set (a language change restarts the window).
    void SetBypassQuit(bool bypass) { m_bypassQuit = bypass; }
    // Set while the line capture runs: a close request then cancels the capture instead.
    void SetCaptureBusy(bool busy) { m_launcher->SetCaptureBusy(busy); }
    bool IsCalculatingCanceled() const { return m_launcher->IsCalculatingCanceled(); }
    // Set by every change of the script's text or formats; the next prompting run captures the
    // lines again (as it does when the editor's width changed since the last capture).
    bool ScriptChanged() const { return m_launcher->ScriptChanged(); }

    // The window's caption: "Korva", or "Korva - " and the open file. The window shows it with a
    // mark while the script has changes that are not saved.
    const QString &Caption() const { return m_caption; }
    const frmMainEnvironment &Environment() const { return m_environment; }
    // The work the window that replaces this one takes over; none for an untitled script without
    // changes (the demo: the new window loads it in its own language).
    std::shared_ptr<const CarriedWork> CarryWork();

    const QString &OpenWhiteTextFontName() const { return m_openWhiteTextFontName; }
    int OpenWhiteTextFontSize() const { return m_openWhiteTextFontSize; }
    const QString &OpenLastFileName() const { return m_openLastFileName; }
    // The primary monitor's width in pixels.
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    // The prompter's extra pixels between lines.
    int LineSpacing() const { return m_lineSpacing; }
    // The stroke-to-action map every window that handles strokes shares.
    clsActionAssignment &ActionMap() const { return *m_actionMap; }

    RichTextBox &txtPrompt() const { return *m_txtPrompt; }
    RichTextBox &txtPromptTemp() const { return *m_txtPromptTemp; }
    OptionPanel &Options() const { return *m_options; }
    MainToolbar &Toolbar() const { return *m_toolbar; }
    // The Shortcut List tab with the shortcut table, the master copy of the shortcuts.
    ShortcutPanel &ShortCuts() const { return *m_picShortCut; }
    // The Run List tab: the scripts of a show.
    RunListPanel &RunList() const { return *m_runList; }
    // The markers the prompter jumps by, derived from the shortcut table by RebuildMarkers.
    clsMarkerCol &Markers() const { return *m_markers; }

    // Writes the five "Init" settings from the window's current state.
    void SaveSettings();
    // Reads them back into the window and chooses the interface language.
    void LoadSettings();
    // True when the prompter's display back end can run here; notes whether it renders in hardware.
    bool CheckDirectX();

    // Lays the editor out as a page of the prompter. Ignored while start-up is under way, unless
    // forced.
    void ArrangeMainWindow(bool force = false);
    // An empty script in the default format, sized for the primary monitor.
    void ResetDocument();
    // The speed slider's range for the current engine switches; the sensitivity at its maximum.
    void SetupSpeedSlider();

    // A fresh, empty marker collection (CurrentIndex 0) and an empty shortcut table.
    void ResetShortcuts();
    // Makes Markers one record per shortcut row, in table order.
    void RebuildMarkers();
    // The position cells of a shortcut at the editor's caret.
    ShortcutPosition CaptureShortcutPosition() const;

    // The file the caption names; empty for an untitled script.
    QString CurrentFileName() const;
    // File > New: offers to save unsaved changes, else asks before discarding text.
    void NewDocument();
    // Opens a script of any kind by its ending, as white text on black when asked; asks for the file
    // when none is given. Offers to save unsaved changes first; a file that cannot be read leaves
    // the script as it was.
    void OpenScript(const QString &fileName, bool asWhiteText);
    // Saves the script: to the current file by its kind unless a name is asked for (always, or when
    // the script is untitled). True when it was written.
    bool SaveScript(bool askFileName);
    // Every character of the script one point larger, one smaller (not below 1), or of the given
    // size; the caret back where the selection started, nothing selected.
    void ChangeGlobalFontSize(bool isCustom, bool isIncrement, int otherSize);
    // The find dialog, once Ctrl+F has opened it.
    frmFind *FindDialog() const { return m_find; }
    // File > Print: the print dialog, then one job per copy of the whole script, the caret at 0.
    void PrintScript();
    // Writes the recovery copy when the script has unsaved changes (every 30 s while Korva runs,
    // outside prompting runs).
    void KeepRecoveryCopy();
    // The demo script of the interface language, with the program's version in it.
    void LoadDemo();
    // Writes the session state file (".kvs" added unless the name ends so); asks for the name
    // when none is given, and then tells when it is saved.
    void SaveSessionState(const QString &fileName);
    // Reads a session state file into the editor's selection, the options and the tables; asks
    // for the file when none is given, and then tells when it is loaded.
    void LoadSessionState(const QString &fileName);

    // Go: checks that a run is possible, captures the script's lines when it changed, prompts, and
    // afterwards puts the caret at the line that was at the top of the prompter.
    void StartPrompting();
    const LineTable &Lines() const { return m_launcher->Lines(); }

    // Listens for the stroke that enters scroll mode, on the multiple-key window of this moment.
    void HookStrokes();
    void UnHookStrokes();

signals:
    void startupFinished();
    // The interface language changed: the window is to be rebuilt in it (MainWindowHost).
    void restartRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildMenus();
    QMenu *addMenu(const QString &name, const QString &title);
    QAction *addCommand(QMenu *menu, const QString &name, const QString &text, const QKeySequence &keys = {});
    // Adds the shared editor actions of these tool bar keys to a menu.
    void addEditorActions(QMenu *menu, std::initializer_list<QStringView> keys);
    void buildContextMenu();
    void buildPanes();
    void buildStatusBar();
    void connectEditor();
    void connectOptions();
    void connectShortcuts();
    void showClock();
    void showKeyboardModes();

    void runStartupSequence();
    void openFirstDocument();
    void setStatusText(const QString &text);
    // Shows the caption, and the script as it now stands as the unchanged one.
    void showUnchangedScript(const QString &caption);
    void applyWhiteTextFontDefaults();
    QString demoScriptPath() const;
    void setEditorBackColor(quint32 colorValue);
    // Indents for every paragraph of the script and of its hidden twin, bounded so that the text
    // keeps room: none below 0, left and right together less than the editor's width.
    void setIndentsOfAll(int left, int right, std::optional<int> firstLine = std::nullopt);
    // The prompter's extra pixels between lines, 0 to the screen's height.
    void setLineSpacing(int pixels);
    bool shortcutsPlaced() const;
    void showMarginDialog();

    void connectToolbar();
    void chooseBackColor();
    void followSelection();
    void quarterSizeToggled(bool checked);
    void smallWindowToggled(bool checked);
    void secondDisplayToggled(bool checked);
    void cueMarkerToggled();
    void addShortcut();
    void showShortcutLine(int index, const ShortcutRow &row);

    // True when the key, on its way to a widget of this window, is to be discarded.
    bool previewKey(QObject *receiver, const QKeyEvent &event);
    // The editor's own look at a key the window let through; true to discard it.
    bool editorKeyDown(const QKeyEvent &event);
    void editorMouseUp(const QMouseEvent &event);
    void caretToRightClick(QPoint viewportPosition);
    void strokePressed(const QString &stroke);

    PrompterRun prompterRun() const;
    void showSettingsDialog();
    void showActionAssignmentDialog();
    void ChangeLanguage();
    void showHelp(QStringView extension);
    void showAbout();
    void takeOverWork(const CarriedWork &work);
    // The foot pedal: opened at the end of start-up and polled by tmrPedal, closed at the end.
    void openFootPedal();
    void closeFootPedal();
    void showPedalTest();
    std::function<PedalState()> pedalForRun() const;
    void showTextSizeDialog();
    // Ctrl+F: opens the find dialog, or brings the open one forward as it stands.
    void showFindDialog();

    SessionState currentSessionState();
    // The session state as a file of its own: what containers, the next start and a rebuilt
    // window are given.
    IniFile currentSessionFile();
    void applyEditing(const SessionState::Editing &editing);
    // The General, Display and Settings sections.
    void applyOptions(const SessionState &state);
    // The shortcut table and the run list.
    void applyTables(const SessionState &state);
    // A session file's content applied: editing formats, options and tables.
    void applySession(const IniFile &ini);
    // A script with its session state, as a container or a rebuilt window holds them: the text
    // first, since the session's editing formats act on the caret of the new script.
    ReadIntegrity loadScriptWithSession(QByteArrayView rtf, QByteArrayView session);
    // Before the script is replaced or Korva quits: saves, discards or cancels as the operator
    // chooses; true when it may go on.
    bool offerToSaveChanges();
    // Shows a failure in the error form, unless the user cancelled.
    void showFailure(const KorvaError &failure);
    bool mayOverwriteWordDocument();
    bool mayQuit();
    // Reads the script of a path into the editor; empty when it could not be read (then reported,
    // and the editor unchanged).
    std::optional<ReadIntegrity> loadScript(const QString &fileName);
    std::optional<ReadIntegrity> readDocumentContainer(const QString &fileName);
    // Writes the script to path as type; reports a failure and returns false.
    bool writeScript(const QString &path, ScriptFileType type);
    std::optional<KorvaError> writeDocumentContainer(const QString &path);
    QString recoveryCopyPath() const;
    void startRecoveryCopies();
    void removeRecoveryCopy();
    // After a run that ended with unsaved changes: offers the recovery copy back.
    void offerRecoveredScript();
    // At quit the session is kept in the settings folder; the next start brings back its options,
    // and its tables too when it reopens the same script.
    void keepSessionForNextStart();
    void restoreSessionOfLastRun();
    void sendDebugKeystroke();

    frmMainEnvironment m_environment;
    Dialogs &m_dialogs;
    std::unique_ptr<cMonitors> m_mons;
    std::unique_ptr<clsActionAssignment> m_actionMap;
    std::unique_ptr<modFootPedal> m_footPedal;
    QTimer *m_tmrPedal = nullptr;
    std::unique_ptr<clsMarkerCol> m_markers;
    clsActionAssignmentHandler *m_strokeHandler = nullptr; // from the first Activate on
    clsActionAssignmentCallback *m_strokeCallback = nullptr;
    QTimer *m_tmrSensitivity = nullptr;
    std::unique_ptr<PrompterLauncher> m_launcher;

    bool m_settingsExisted = false; // the settings store held Korva's key when the window loaded
    bool m_startupPending = true;
    bool m_layoutSuspended = true;
    bool m_bypassQuit = false;
    bool m_capsLock = false;
    bool m_dxSupportStretch = false;

    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_cueMarkerWidth = 48;
    int m_cueMarkerHeight = 48;
    int m_lineSpacing = 0;

    QString m_openWhiteTextFontName;
    int m_openWhiteTextFontSize = 0;
    QString m_openLastFileName;
    QString m_caption;

    EditorActions *m_editorActions = nullptr;
    MainToolbar *m_toolbar = nullptr;
    QSplitter *m_splMain = nullptr;
    QWidget *m_picText = nullptr;
    RichTextBox *m_txtPrompt = nullptr;
    RichTextBox *m_txtPromptTemp = nullptr;
    QLabel *m_imgCueNormal = nullptr;
    QLabel *m_imgCueMirror = nullptr;
    QLabel *m_imgSmallWindow = nullptr;
    QTabWidget *m_tabMain = nullptr;
    ShortcutPanel *m_picShortCut = nullptr;
    RunListPanel *m_runList = nullptr;
    frmFind *m_find = nullptr; // from the first Ctrl+F on
    std::unique_ptr<WordProcessor> m_wordProcessor;
    bool m_wordDocumentOverwriteAllowed = false; // the current Word document may be saved over
    int m_recoveryCopyRevision = -1;             // the script's revision in the recovery copy
    OptionPanel *m_options = nullptr;
    QMenu *m_contextMenu = nullptr;
    QAction *m_mnuDebugMode = nullptr;
    QLabel *m_statusText = nullptr;
    QLabel *m_statusCaps = nullptr;
    QLabel *m_statusInsert = nullptr;
    QLabel *m_statusDate = nullptr;
    QLabel *m_statusTime = nullptr;
};
