#pragma once

#include "DisplayBackend.h"

#include <QMainWindow>

#include <functional>

class Dialogs;
class QCheckBox;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class RichTextBox;

// What the main window is given by its owner: the dialogs to ask through, the command line's
// argument text, where help pages and the demo script live, and the display back end's probe.
struct frmMainEnvironment
{
    Dialogs *dialogs = nullptr;
    QString argumentText;
    QString programFolder;
    QString dataFolder;
    std::function<DisplayCapabilities()> probeDisplay = ProbeDisplayBackend;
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
    bool BypassQuit() const { return m_bypassQuit; }
    void SetBypassQuit(bool bypass) { m_bypassQuit = bypass; }
    // Set while the line capture runs: a close request then cancels the capture instead.
    void SetCaptureBusy(bool busy) { m_captureBusy = busy; }
    bool IsCalculatingCanceled() const { return m_isCalculatingCanceled; }
    // True once the start-up sequence has run to its end.
    bool IsStarted() const { return m_started; }

    QString OpenWhiteTextFontName() const { return m_openWhiteTextFontName; }
    int OpenWhiteTextFontSize() const { return m_openWhiteTextFontSize; }
    QString OpenLastFileName() const { return m_openLastFileName; }
    bool DXSupportStretch() const { return m_dxSupportStretch; }

    // Writes the five "Init" settings from the window's current state.
    void SaveSettings();
    // Reads them back into the window and chooses the interface language.
    void LoadSettings();
    // True when the prompter's display back end can run here; refreshes DXSupportStretch.
    bool CheckDirectX();

signals:
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QMenu *addMenu(const QString &name, const QString &title);
    QAction *addCommand(QMenu *menu, const QString &name, const QString &text, const QKeySequence &keys = {});
    void buildPanes();
    void buildStatusBar();
    void showClock();

    void runStartupSequence();
    void setStatusText(const QString &text);
    void applyWhiteTextFontDefaults();
    QString demoScriptPath() const;

    void showSettingsDialog();
    void sendDebugKeystroke();

    frmMainEnvironment m_environment;
    Dialogs &m_dialogs;

    bool m_startupPending = true;
    bool m_layoutSuspended = true;
    bool m_started = false;
    bool m_bypassQuit = false;
    bool m_captureBusy = false;
    bool m_isCalculatingCanceled = false;
    bool m_dxSupportStretch = false;

    QString m_openWhiteTextFontName;
    int m_openWhiteTextFontSize = 0;
    QString m_openLastFileName;

    QSplitter *m_splMain = nullptr;
    RichTextBox *m_txtPrompt = nullptr;
    RichTextBox *m_txtPromptTemp = nullptr;
    QTabWidget *m_tabMain = nullptr;
    QCheckBox *m_chkDisableDirectX = nullptr;
    QAction *m_mnuDebugMode = nullptr;
    QLabel *m_statusText = nullptr;
    QLabel *m_statusDate = nullptr;
    QLabel *m_statusTime = nullptr;
};
