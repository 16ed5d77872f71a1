#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class CMouseWheel;
class QTimer;
class clsActionAssignment;

// Tells the window that hooked a handler which stroke was made.
class clsActionAssignmentCallback final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(clsActionAssignmentCallback)

public:
    explicit clsActionAssignmentCallback(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    void RaiseStrokePressed(const QString &Stroke) { emit StrokePressed(Stroke); }

signals:
    void StrokePressed(const QString &Stroke);
};

// How a window listens for strokes.
struct StrokeHookOptions
{
    int IntervalMilisecond = 0; // the multiple-key window
    // Deliver a single stroke at once when no two-stroke assignment contains it and it names an
    // action (of OnlyDetectCommands, all when empty).
    bool IsPreemptiveCheck = false;
    QStringList OnlyDetectCommands;
    bool DisableScrollWheel = false;

    // The main window listens only for the stroke that enters scroll mode, never to the wheel.
    static StrokeHookOptions MainWindow(int intervalMilisecond);
    // The prompter answers every assigned stroke at once, the wheel's too.
    static StrokeHookOptions Prompter(int intervalMilisecond);
};

// Turns one window's key-downs, mouse-ups and wheel notches into finished strokes of the action
// map. A second single stroke of the same kind that comes within the multiple-key window (the
// window's timer, started by the first) joins the first; the timer's tick delivers the stroke. A
// stroke that cannot join (a third, one of the other kind, any after a wheel notch) delivers the
// collected stroke at once and starts a new window. With
// the preemptive check a single stroke that no two-stroke assignment contains and that names an
// action is delivered at once, so the prompter answers a key without waiting for the window.
class clsActionAssignmentHandler final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(clsActionAssignmentHandler)

public:
    explicit clsActionAssignmentHandler(const clsActionAssignment &actionMap, QObject *parent = nullptr);
    ~clsActionAssignmentHandler() override;

    // Starts listening for objForm. objTimer belongs to the window, which calls TimerTick from its
    // timeout.
    void HookForm(QObject *objForm, QTimer *objTimer, clsActionAssignmentCallback *Callback,
                  const StrokeHookOptions &options);
    // Stops listening and lets go of the wheel, the timer and the callback.
    void UnHookForm();

    // True when the key or click was delivered as a stroke at once: the window then discards it.
    // Shift is the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
    bool KeyDown(int KeyCode, int Shift);
    bool MouseUp(int Button, int Shift, int X, int Y);
    // Ends a multiple-key stroke: the window's timer ran out.
    void TimerTick();

    // The single strokes collected so far in the current window, in arrival order.
    QStringList Strokes() const { return m_strokes; }

private:
    bool AddSingleStroke(const QString &mode, int keyCode, int button, int lDelta, int shift);
    // True when a single stroke of this mode may become the second of the stroke collected.
    bool canJoin(const QString &mode) const;
    void ResetStrokes();

    const clsActionAssignment &m_actionMap;
    QPointer<QTimer> m_timer;
    QPointer<clsActionAssignmentCallback> m_callback;
    bool m_isPreemptiveCheck = false;
    QStringList m_onlyDetectCommands;
    std::unique_ptr<CMouseWheel> m_mouseWheel;
    QString m_strokeMode;
    QStringList m_strokes;
    bool m_collectedWheelNotch = false; // the first collected stroke is a wheel notch
};
