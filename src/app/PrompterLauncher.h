#pragma once

#include "LineTable.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class Dialogs;
class OptionPanel;
class QString;
class QWidget;
class RichTextBox;
class cMonitors;
struct PrompterRun;

// Go: checks that a prompting run is possible, captures the script's lines when they may have
// moved, prompts, and afterwards puts the caret at the line that was at the top of the prompter.
class PrompterLauncher final
{
    Q_DISABLE_COPY_MOVE(PrompterLauncher)

public:
    // The main window's own steps that Go takes.
    struct WindowSteps
    {
        std::function<bool()> checkDisplayBackend; // true when the display back end can run here
        std::function<void()> rebuildMarkers;
        std::function<PrompterRun()> prompterRun; // asked for once the lines are captured
        std::function<void(const QString &)> statusText;
    };

    // Every Go that gets past the checks ends with a fresh list in `monitors`.
    PrompterLauncher(QWidget &window, RichTextBox &editor, OptionPanel &options, Dialogs &dialogs,
                     std::unique_ptr<cMonitors> &monitors, WindowSteps steps);

    void Go();
    // From Go until the editor is back after the run.
    bool UnderWay() const { return m_underWay; }

    // The string of why the second display cannot be used now, 0 when it can.
    static int SecondDisplayRefusal(const cMonitors &monitors);

    // The script's text or formats changed: the next Go captures the lines again.
    void MarkScriptChanged() { m_scriptChanged = true; }
    bool ScriptChanged() const { return m_scriptChanged; }
    // Set while the line capture runs.
    void SetCaptureBusy(bool busy) { m_captureBusy = busy; }
    // Cancels the line capture under way; false when none is.
    bool CancelCapture();
    bool IsCalculatingCanceled() const { return m_isCalculatingCanceled; }
    const LineTable &Lines() const { return m_lineTable; }

private:
    // Shows why a run cannot start, if it cannot; true when it can.
    bool mayRun();
    void captureWhenMoved();
    // The line at the top of the prompter when the run ended.
    int runPrompter();
    void returnToEditor(int topLine);

    QWidget &m_window;
    RichTextBox &m_editor;
    OptionPanel &m_options;
    Dialogs &m_dialogs;
    std::unique_ptr<cMonitors> &m_monitors;
    const WindowSteps m_steps;
    LineTable m_lineTable;
    bool m_underWay = false; // from Go until the editor is back after the run
    bool m_captureBusy = false;
    bool m_isCalculatingCanceled = false;
    bool m_scriptChanged = false;
};
