#include "PrompterLauncher.h"

#include "Dialogs.h"
#include "EditorLineSource.h"
#include "MainWindowStrings.h"
#include "OptionPanel.h"
#include "PrompterRun.h"
#include "RichTextBox.h"
#include "StringTable.h"
#include "cMonitors.h"
#include "frmDX2.h"
#include "modEngineVer2.h"
#include "numbers.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

PrompterLauncher::PrompterLauncher(QWidget &window, RichTextBox &editor, OptionPanel &options, Dialogs &dialogs,
                                   std::unique_ptr<cMonitors> &monitors, WindowSteps steps)
    : m_window(window)
    , m_editor(editor)
    , m_options(options)
    , m_dialogs(dialogs)
    , m_monitors(monitors)
    , m_steps(std::move(steps))
{
}

int PrompterLauncher::SecondDisplayRefusal(const cMonitors &monitors)
{
    if (monitors.DisplayMonitorCount() <= 1)
        return StringNoSecondDisplay;
    return monitors.AllMonitorsSame() ? 0 : StringDisplaysDiffer;
}

bool PrompterLauncher::CancelCapture()
{
    if (!m_captureBusy)
        return false;
    m_isCalculatingCanceled = true;
    return true;
}

void PrompterLauncher::Go()
{
    // Go while a capture or a run is under way (a second F8, the tool bar, the enter stroke, all
    // let in while either yields to the message loop) does nothing.
    if (m_underWay)
        return;
    const QScopedValueRollback underWay(m_underWay, true);
    if (!mayRun())
        return;
    m_steps.rebuildMarkers();

    m_isCalculatingCanceled = false;
    captureWhenMoved();
    m_editor.hide();
    int topLine = 0;
    if (m_isCalculatingCanceled)
        m_scriptChanged = true; // the next Go captures again
    else
        topLine = runPrompter();
    returnToEditor(topLine);
    m_monitors = std::make_unique<cMonitors>();
}

bool PrompterLauncher::mayRun()
{
    const auto refuse = [this](int stringId, Dialogs::Icon icon) {
        m_dialogs.showMessage(LoadLocalizedString(stringId), icon);
        return false;
    };
    if (m_editor.Text().isEmpty())
        return refuse(StringEmptyText, Dialogs::Icon::Information);
    if (!m_steps.checkDisplayBackend())
        return refuse(StringDisplayBackendMissing, Dialogs::Icon::Exclamation);
    const PrompterOptions options = m_options.prompterOptions();
    if (options.secondDisplay) {
        if (const int refusal = SecondDisplayRefusal(*m_monitors)) {
            const QSignalBlocker quiet(m_options.chkSecondDisplay); // the refusal below is the message
            m_options.chkSecondDisplay->setChecked(false);
            return refuse(refusal, Dialogs::Icon::Information);
        }
    }
    if (options.quarterSize && options.smallWindow)
        return refuse(StringQuarterAndSmall, Dialogs::Icon::Information);
    return true;
}

void PrompterLauncher::captureWhenMoved()
{
    // A layout-only change (the small window, the cue marker, the page width) moves the line
    // breaks as surely as an edit does.
    if (!m_scriptChanged && IsCapturedAtPresentWidth(m_lineTable, m_editor))
        return;
    m_captureBusy = true;
    // A capture that did not finish (cancelled, or the text changed under it) starts no run.
    if (!CaptureLines(m_editor, m_lineTable, [this] { return m_isCalculatingCanceled; }))
        m_isCalculatingCanceled = true;
    m_scriptChanged = false;
    m_captureBusy = false;
}

int PrompterLauncher::runPrompter()
{
    const PrompterRun run = m_steps.prompterRun();
    EditorLineSource lines(m_editor, m_lineTable, RoundHalfEven(run.geometry.W * run.devicePixelRatio), run.lineSpacing,
                           run.background, run.devicePixelRatio);
    frmDX2 prompter(run, lines, m_dialogs, m_steps.statusText, &m_window);
    prompter.InitLinesHeight(m_lineTable.LineHeights, m_lineTable.LineStarts, m_lineTable.LineEnds,
                             m_lineTable.LineWidths);
    prompter.RunPrompter();
    return prompter.ScrollPosLineUpper();
}

void PrompterLauncher::returnToEditor(int topLine)
{
    m_editor.Refresh();
    m_editor.SetSelStart(std::max(0, m_editor.GetLineIndex(std::max(0, topLine))));
    m_editor.show();
    m_editor.ensureCursorVisible();
    m_window.activateWindow();
    m_editor.setFocus();
}
