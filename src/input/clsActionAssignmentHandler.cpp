/*
 * Collects single strokes from one window's key-downs, mouse-ups and wheel notches and hands each
 * finished full stroke to the callback. KeyDown, MouseUp and the wheel signal all pass through
 * AddSingleStroke, which builds the single stroke with the action map, appends it and starts the
 * timer; TimerTick joins what was collected and emits it. HookForm must come first, because with
 * no callback every input is dropped. ResetStrokes stops the timer and clears the collected
 * strokes and their mode together.
 */
#include "clsActionAssignmentHandler.h"

#include "CMouseWheel.h"
#include "clsActionAssignment.h"

#include <QTimer>

namespace {

constexpr int kMaximumSingleStrokes = 2;

} // namespace

clsActionAssignmentHandler::clsActionAssignmentHandler(const clsActionAssignment &actionMap, QObject *parent)
    : QObject(parent)
    , m_actionMap(actionMap)
{
}

clsActionAssignmentHandler::~clsActionAssignmentHandler()
{
    UnHookForm();
}

StrokeHookOptions StrokeHookOptions::MainWindow(int intervalMilisecond)
{
    return {intervalMilisecond, false, {kEnterLeaveScroll}, true};
}

StrokeHookOptions StrokeHookOptions::Prompter(int intervalMilisecond)
{
    return {intervalMilisecond, true, {}, false};
}

void clsActionAssignmentHandler::HookForm(QObject *objForm, QTimer *objTimer, clsActionAssignmentCallback *Callback,
                                          const StrokeHookOptions &options)
{
    // Unhooking first drops any strokes collected under the previous options before the new ones
    // take effect.
    UnHookForm();
    if (!options.DisableScrollWheel) {
        m_mouseWheel = std::make_unique<CMouseWheel>();
        m_mouseWheel->setForm(objForm);
        connect(m_mouseWheel.get(), &CMouseWheel::MouseWheel, this,
                [this](int lDelta) { AddSingleStroke(kMouseStrokeMode, 0, 0, lDelta, 0); });
        m_mouseWheel->SubClassHookForm();
    }
    m_timer = objTimer;
    if (m_timer) {
        m_timer->stop();
        // Single-shot: one tick per window, which the next first stroke starts again.
        m_timer->setSingleShot(true);
        m_timer->setInterval(options.IntervalMilisecond);
    }
    m_callback = Callback;
    m_isPreemptiveCheck = options.IsPreemptiveCheck;
    m_onlyDetectCommands = options.OnlyDetectCommands;
    ResetStrokes();
}

void clsActionAssignmentHandler::UnHookForm()
{
    m_mouseWheel.reset(); // unhooks the window
    ResetStrokes();
    m_timer = nullptr;
    m_callback = nullptr;
}

bool clsActionAssignmentHandler::KeyDown(int KeyCode, int Shift)
{
    return AddSingleStroke(kKeyboardStrokeMode, KeyCode, 0, 0, Shift);
}

bool clsActionAssignmentHandler::MouseUp(int Button, int Shift, int, int)
{
    return AddSingleStroke(kMouseStrokeMode, 0, Button, 0, Shift);
}

void clsActionAssignmentHandler::TimerTick()
{
    // Built before the reset, which clears the lists it reads.
    const QString stroke = m_actionMap.ConstructFullStroke(m_strokeMode, m_strokes);
    ResetStrokes();
    if (!stroke.isEmpty() && m_callback)
        m_callback->RaiseStrokePressed(stroke);
}

bool clsActionAssignmentHandler::AddSingleStroke(const QString &mode, int keyCode, int button, int lDelta, int shift)
{
    if (!m_callback)
        return false; // not hooked
    const QString single = m_actionMap.ConstructSingleStroke(mode, keyCode, button, lDelta, shift);
    if (single.isEmpty())
        return false;
    // A stroke that cannot join the one collected finishes it now rather than being lost: after a
    // typed word the Escape that follows at once still counts.
    if (!m_strokes.isEmpty() && !canJoin(mode))
        TimerTick();
    if (m_strokes.isEmpty()) {
        m_strokeMode = mode;
        // Set only by the first stroke, so canJoin refuses any second stroke after a notch.
        m_collectedWheelNotch = lDelta != 0;
    }
    m_strokes.append(single);

    // A single that belongs to a two-stroke assignment waits for the timer, so that its partner
    // can still join.
    if (m_isPreemptiveCheck && !m_actionMap.IsStrokeExistInMultiKey(single)) {
        const QString full = m_actionMap.ConstructFullStroke(m_strokeMode, m_strokes);
        if (full.isEmpty())
            return false;
        if (!m_actionMap.GetCommandFromStroke(full, m_onlyDetectCommands).isEmpty()) {
            ResetStrokes();
            m_callback->RaiseStrokePressed(full);
            return true;
        }
    }
    // Started only when idle: the window runs from the first stroke, and a second stroke does not
    // extend it.
    if (m_timer && !m_timer->isActive())
        m_timer->start();
    return false;
}

bool clsActionAssignmentHandler::canJoin(const QString &mode) const
{
    // A wheel notch stands alone.
    return m_strokes.size() < kMaximumSingleStrokes && m_strokeMode == mode && !m_collectedWheelNotch;
}

void clsActionAssignmentHandler::ResetStrokes()
{
    if (m_timer)
        m_timer->stop();
    m_strokes.clear();
    m_strokeMode.clear();
}
