/*
 * Runs one prompter session in a modal window. RunPrompter builds the output buffers, scroll
 * engine and commands, places this window and the optional second window, hooks key strokes, then
 * drives frames from a single-shot precise timer paced by FramePacer inside a local event loop.
 * InitLinesHeight must come before RunPrompter, because the heights size the buffers and the run.
 * On each frame the engine advances, and when something changed the OpenGL view or the changed
 * region is repainted and the second window presents. Closing the window or the engine clearing
 * Prompting ends the run at the next frame, and ShutdownPrompter then keeps the last line and
 * frame-rate text and releases what was built.
 */
#include "frmDX2.h"

#include "Dialogs.h"
#include "GlBandView.h"
#include "KeyTranslation.h"
#include "KorvaError.h"
#include "PrompterPresentation.h"
#include "cDXErr.h"
#include "cMonitors.h"
#include "clsActionAssignment.h"
#include "clsActionAssignmentHandler.h"
#include "clsScrollSpeed.h"
#include "frmSecDX2.h"
#include "numbers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

using namespace Qt::StringLiterals;

// The pacer reads the window's elapsed timer, which starts only in RunPrompter.
frmDX2::frmDX2(PrompterRun run, LineSource &lines, Dialogs &dialogs, std::function<void(const QString &)> statusText,
               QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_run(std::move(run))
    , m_lines(lines)
    , m_dialogs(dialogs)
    , m_statusText(std::move(statusText))
    , m_pacer([this] { return m_clock.nsecsElapsed(); })
{
    setObjectName(u"frmDX2"_s);
    setWindowTitle(u"Quarter Size Screen"_s);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Single-shot: each frame schedules the next one itself, so a slow frame delays the following
    // one instead of letting timeouts pile up.
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &frmDX2::runFrame);
    // The frame log is optional; if its file cannot be opened, logging is switched off. Unbuffered
    // writes put each line in the file as it is written.
    if (!m_run.frameLogPath.isEmpty()) {
        m_frameLog = std::make_unique<QFile>(m_run.frameLogPath);
        if (!m_frameLog->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            m_frameLog.reset();
    }
}

frmDX2::~frmDX2()
{
    // After endRun this second call finds the pointers already null, so only the timer stop, the
    // unhook check and hide repeat.
    ShutdownPrompter();
}

void frmDX2::InitLinesHeight(const QList<int> &InLineHeight, const QList<int> &, const QList<int> &, const QList<int> &)
{
    // Ranges and widths stay with the line source, which renders from them; the scroll needs heights.
    m_lineHeights = InLineHeight;
    // Example: heights {20, 22, 0} become {20, 22}; an empty list stays empty.
    if (!m_lineHeights.isEmpty())
        m_lineHeights.removeLast(); // the table's closing entry
}

bool frmDX2::CreateOutputs()
{
    m_statusText(u"Enumerating monitors..."_s);
    // Lets the status text paint before the monitors are read.
    QCoreApplication::processEvents();
    const cMonitors monitors;
    // Each failure tears down whatever was built so far and shows the code with its message;
    // RunPrompter then returns without showing the window.
    const auto fail = [this](int code) {
        ShutdownPrompter();
        m_dialogs.showMessage(KorvaError{code, cDXErr::GetErrMessage(code)}.messageText(), Dialogs::Icon::Error);
        return false;
    };
    // The first monitor is required; the second only when the run asks for a second display.
    if (!monitors.Monitor(1))
        return fail(cDXErr::NoPrimaryMonitor);
    if (m_run.outputs.secondDisplay && !monitors.Monitor(2))
        return fail(cDXErr::NoSecondMonitor);
    const PrompterGeometryInput &g = m_run.geometry;
    if (g.W <= 0 || g.H <= 0)
        return fail(cDXErr::InvalidParams);

    m_geometry = ArrangePrompter(g);
    const qreal dpr = m_run.devicePixelRatio;
    // Converts logical sizes to device pixels with the run's ratio, so the band size, line
    // heights, spacing and blank line all share one unit.
    const auto device = [dpr](int pixels) { return RoundHalfEven(pixels * dpr); };
    QList<int> heights;
    for (const int height : m_lineHeights)
        heights.append(device(height));
    const int spacing = device(m_run.lineSpacing);
    const int blank = device(ScrollEngine::BlankLineHeight);
    m_buffers = std::make_unique<OutputBuffer>(QSize(device(g.W), device(g.H)),
                                               ScrollEngine::TallestLine(heights, spacing, blank), m_run.background,
                                               m_run.outputs);
    if (!m_buffers->isValid())
        return fail(cDXErr::OutOfMemory);
    m_engine = std::make_unique<ScrollEngine>(*m_buffers, m_lines);
    // The engine gets the same device-pixel heights that sized the buffers.
    m_engine->SetLineHeights(heights, spacing, blank);
    m_engine->setFootSensitivity(m_run.footSensitivity);
    if (m_run.pedal)
        m_engine->setPedalReader(m_run.pedal);
    m_commands = std::make_unique<PrompterCommands>(*m_engine, m_run.markers, m_run.commands);
    // The commands are created after the engine, so this lambda reads m_commands when it is
    // called, not when it is set.
    m_engine->setChangeSpeed([this](bool increase) { m_commands->ChangeSpeed(increase); });

    if (m_run.outputs.secondDisplay)
        m_second = new frmSecDX2(*m_buffers, m_run, m_geometry);
    return true;
}

void frmDX2::placeWindows()
{
    const cMonitors monitors;
    // Relies on CreateOutputs having found a first monitor, and a second one whenever m_second
    // exists; the monitors are read again here.
    const cMonitor first = *monitors.Monitor(1);
    QPalette background = palette();
    background.setColor(QPalette::Window, m_run.background);
    setPalette(background);
    if (m_run.quarterSize) {
        // Flags are set before geometry and show, because changing the flags hides a widget that
        // is already visible.
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        // Quarter size is a titled tool window at the geometry's offset inside the first monitor;
        // otherwise the frameless window covers that whole monitor.
        setGeometry(first.Left() + m_geometry.PriLeft, first.Top() + m_geometry.PriTop, m_geometry.PriWinWidth,
                    m_geometry.PriWinHeight);
    } else {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setGeometry(first.Left(), first.Top(), first.Width(), first.Height());
    }
    if (m_second) {
        const cMonitor second = *monitors.Monitor(2);
        m_second->setGeometry(second.Left(), second.Top(), second.Width(), second.Height());
        m_second->show();
    }
    show();
    // Activated and focused so that key strokes reach keyPressEvent at once.
    activateWindow();
    setFocus();
}

void frmDX2::HookStrokes()
{
    // Without an action map, no strokes are hooked and keys go straight to the commands.
    if (!m_run.actionMap)
        return;
    m_objCallback = std::make_unique<clsActionAssignmentCallback>();
    connect(m_objCallback.get(), &clsActionAssignmentCallback::StrokePressed, this, [this](const QString &stroke) {
        // A stroke can map to several commands, which run in order; nothing runs once the commands
        // are gone.
        if (!m_commands)
            return;
        for (const QString &command : m_run.actionMap->GetCommandsFromStroke(stroke, {}))
            m_commands->RunCommand(command);
    });
    m_handler = std::make_unique<clsActionAssignmentHandler>(*m_run.actionMap);
    // The key-combo timer drives the handler's timing of multi-key strokes.
    connect(&m_tmrKeyCombo, &QTimer::timeout, m_handler.get(), &clsActionAssignmentHandler::TimerTick);
    m_handler->HookForm(this, &m_tmrKeyCombo, m_objCallback.get(),
                        StrokeHookOptions::Prompter(m_run.actionMap->CurrentMultipleKeyMilisecond()));
}

void frmDX2::RunPrompter()
{
    if (!CreateOutputs())
        return;
    placeWindows();
    HookStrokes();
    // Set up after the windows are placed, so rect() already holds the final window size.
    if (m_run.glPresentation)
        presentThroughOpenGl();

    ScrollState &state = m_engine->state();
    clsScrollSpeed speed;
    state.SpeedIndex = m_run.speedIndex;
    // With the default pace type, an index outside 0..40 makes GetSpeed return false and leaves
    // the state's steps and delay as they were.
    speed.GetSpeed(state.SpeedIndex, state.SpeedSteps, state.StepDelay);
    state.ScrollForward = true;
    // The line count excludes the closing entry that InitLinesHeight removed.
    m_engine->StartRun(int(m_lineHeights.size()), m_run.cursorLine);

    // One frame per display refresh of the first monitor, or frames at once without the wait.
    const QScreen *screen = this->screen();
    // Started just before the pacer, so the pacer's first reading counts from the start of the
    // run.
    m_clock.start();
    // Without a screen the refresh rate is passed as 0.
    m_pacer.start(FramePacer::FrameInterval(screen ? screen->refreshRate() : 0.0, m_run.useVerticalBlank));
    scheduleFrame();

    // This loop blocks RunPrompter until endRun quits it; m_loop lets endRun reach it.
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

void frmDX2::presentThroughOpenGl()
{
    QList<GlBandView::Placement> placements;
    if (m_run.quarterSize) {
        placements.append({PrompterOutput::Primary, rect()});
    } else {
        placements.append({PrompterOutput::Primary, m_geometry.PrimaryDestRect});
        if (m_run.outputs.smallWindow)
            placements.append({PrompterOutput::Small, m_geometry.SmallDestRect});
    }
    const bool cue = m_run.geometry.showCueMarker && !m_run.quarterSize;
    m_glView = coverWithGlView(*this, *m_buffers, placements, m_run.background, cue ? &primaryCue() : nullptr,
                               QPoint(primaryCueLeft(), m_geometry.cueMarkerTop));
    if (m_second)
        m_second->presentThroughOpenGl();
}

void frmDX2::scheduleFrame()
{
    m_frameTimer.start(m_pacer.scheduleNextFrame());
}

void frmDX2::runFrame()
{
    // A frame that fires after shutdown, or after Prompting was cleared, ends the run instead of
    // drawing.
    if (!m_engine || !m_engine->state().Prompting) {
        endRun();
        return;
    }
    logFrame();
    // Nothing is repainted when the engine reports no change.
    if (m_engine->RunFrame()) {
        if (m_glView)
            m_glView->update();
        else
            update(frameRegion());
        if (m_second)
            m_second->presentFrame();
    }
    // Checked again because the frame itself may have ended the run.
    if (m_engine->state().Prompting)
        scheduleFrame();
    else
        endRun();
}

void frmDX2::logFrame()
{
    // One line per frame with microseconds since the run began; key presses get a "key" prefix so
    // the two kinds of line can be told apart.
    if (m_frameLog)
        m_frameLog->write(QByteArray::number(m_clock.nsecsElapsed() / 1000) + '\n');
}

void frmDX2::logKey()
{
    if (m_frameLog)
        m_frameLog->write("key " + QByteArray::number(m_clock.nsecsElapsed() / 1000) + '\n');
}

QRegion frmDX2::frameRegion() const
{
    // In quarter size the band fills the window, with no small output and no cue marker.
    if (m_run.quarterSize)
        return m_buffers->ContentTarget(rect(), PrompterOutput::Primary);
    QRegion region(m_buffers->ContentTarget(m_geometry.PrimaryDestRect, PrompterOutput::Primary));
    if (m_run.outputs.smallWindow)
        region += m_buffers->ContentTarget(m_geometry.SmallDestRect, PrompterOutput::Small);
    // The cue marker is drawn over the band, so it has to be repainted with it.
    if (m_run.geometry.showCueMarker)
        region += cueMarkerRect(primaryCueLeft(), m_geometry.cueMarkerTop, primaryCue());
    return region;
}

const QPixmap &frmDX2::primaryCue() const
{
    return m_run.outputs.primaryMirrored ? m_run.cueMirror : m_run.cueNormal;
}

int frmDX2::primaryCueLeft() const
{
    return m_run.outputs.primaryMirrored ? m_run.cueMirrorLeft : m_run.cueNormalLeft;
}

void frmDX2::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Before the buffers exist, or after shutdown, only the background is drawn.
    if (!m_buffers) {
        painter.fillRect(rect(), m_run.background);
        return;
    }
    if (m_run.quarterSize) {
        m_buffers->PresentVisibleBand(painter, rect(), PrompterOutput::Primary);
        return;
    }
    const QRect small = m_run.outputs.smallWindow ? m_geometry.SmallDestRect : QRect();
    // Background is painted only outside the band rectangles; without a small window its rectangle
    // is empty.
    fillAround(painter, event->region(), {m_geometry.PrimaryDestRect, small}, m_run.background);
    m_buffers->PresentVisibleBand(painter, m_geometry.PrimaryDestRect, PrompterOutput::Primary);
    if (m_run.outputs.smallWindow)
        m_buffers->PresentVisibleBand(painter, m_geometry.SmallDestRect, PrompterOutput::Small);
    // Drawn last so the marker lies over the band.
    if (m_run.geometry.showCueMarker)
        painter.drawPixmap(primaryCueLeft(), m_geometry.cueMarkerTop, primaryCue());
}

void frmDX2::keyPressEvent(QKeyEvent *event)
{
    if (!m_commands) {
        QWidget::keyPressEvent(event);
        return;
    }
    logKey();
    const TranslatedKey key = TranslateKeyEvent(*event);
    // The stroke handler sees the key first; a key it takes never reaches the commands.
    if (m_handler && m_handler->KeyDown(key.keyCode, key.shift))
        return;
    m_commands->KeyDown(key.keyCode);
}

void frmDX2::mouseReleaseEvent(QMouseEvent *event)
{
    // The click position is rounded to whole pixels for the handler.
    if (m_handler &&
        m_handler->MouseUp(ButtonFromQtButton(event->button()), ShiftMaskFromQtModifiers(event->modifiers()),
                           qRound(event->position().x()), qRound(event->position().y())))
        return; // taken: nothing else acts on the click
    QWidget::mouseReleaseEvent(event);
}

void frmDX2::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The operator steers the prompter with the keyboard: it keeps the focus while it runs.
    if (m_engine && m_engine->state().Prompting)
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            setFocus();
        });
}

void frmDX2::closeEvent(QCloseEvent *event)
{
    if (m_engine)
        m_engine->state().Prompting = false;
    // Closing only clears Prompting; runFrame then calls endRun, which hides the window.
    event->ignore(); // the run ends at its next frame
}

void frmDX2::endRun()
{
    ShutdownPrompter();
    if (m_loop)
        m_loop->quit();
}

void frmDX2::ShutdownPrompter()
{
    // Stopping the timer first keeps any frame from running on objects that are being destroyed.
    m_frameTimer.stop();
    if (m_handler)
        m_handler->UnHookForm();
    m_handler.reset();
    m_objCallback.reset();
    if (m_engine) {
        // The last line and frame-rate text are read before StopRun and before the engine is
        // released.
        m_scrollPosLineUpper = m_engine->state().ScrollPosLineUpper;
        m_frameRateText = m_engine->state().FrameRateText;
        m_engine->StopRun();
        m_statusText(m_frameRateText);
    }
    // The GL view is deleted before the buffers it draws from; the guarded pointer becomes null,
    // so a later call deletes nothing.
    delete m_glView;
    m_commands.reset();
    m_engine.reset();
    m_buffers.reset();
    // Deleted through a guarded pointer, so a second shutdown finds it null.
    delete m_second;
    hide();
}
