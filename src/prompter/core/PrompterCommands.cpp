/*
 * Turns the operator's commands into changes of the engine's ScrollState, made between frames, or
 * into calls to JumpToLine. Shortcut jumps look a marker up by its 1-based item index and go to
 * its LinePosition minus one. Speed changes have a clsScrollSpeed of the configured kind write the
 * new step sequence and delay into the state.
 */
#include "PrompterCommands.h"

#include "KeyTranslation.h"
#include "ScrollEngine.h"
#include "clsActionAssignment.h"
#include "clsMarkerCol.h"
#include "clsScrollSpeed.h"

PrompterCommands::PrompterCommands(ScrollEngine &engine, clsMarkerCol *markers, Options options)
    : m_engine(engine)
    , m_markers(markers)
    , m_options(options)
{
}

void PrompterCommands::RunCommand(const QString &command)
{
    ScrollState &state = m_engine.state();
    if (command == kEnterLeaveScroll) {
        // Clearing Prompting makes the next RunFrame return false, which ends the run.
        state.Prompting = false;
    } else if (command == u"StartStopScroll") {
        state.ScrollPaused = !state.ScrollPaused;
    } else if (command == u"PrevShortcut" || command == u"NextShortcut") {
        CycleShortcut(command == u"NextShortcut");
    } else if (command == u"IncreaseScrollSpeed" || command == u"DecreaseScrollSpeed") {
        ChangeSpeed(command == u"IncreaseScrollSpeed");
    } else if (command == u"RestartScroll") {
        // Back to the script's first line, held paused until the operator starts it again.
        m_engine.JumpToLine(0);
        state.ScrollPaused = true;
    }
}

bool PrompterCommands::KeyDown(int keyCode)
{
    const int count = m_markers ? m_markers->count() : 0;
    // Items are 1-based, and the first whose upper-cased shortcut character equals the key code
    // wins. For example, a shortcut "a" answers key code 65.
    for (int i = 1; i <= count; ++i) {
        const QString key = m_markers->Item(i)->CharShortCut().toUpper();
        if (!key.isEmpty() && key.at(0).unicode() == keyCode) {
            jumpToShortcut(i);
            return true;
        }
    }
    if (keyCode != kVkEscape)
        return false;
    m_engine.state().Prompting = false;
    return true;
}

void PrompterCommands::ChangeSpeed(bool increase)
{
    ScrollState &state = m_engine.state();
    state.ScrollPaused = false;
    clsScrollSpeed speed;
    speed.SetSpeedType(m_options.speedType);
    const int maximum = speed.GetMaxSpeed();

    // Right after a jump the text is about to move forward again, whatever it did before.
    bool &forward = state.RefillPending ? state.DirectionAfterRefill : state.ScrollForward;
    // When the current direction matches the request, the speed rises, capped at the table
    // maximum. Otherwise it falls, and dropping below zero reverses: with step 3, forward at index
    // 2, a decrease gives -1, so index 1 backward.
    if (forward == increase) {
        state.SpeedIndex = std::min(state.SpeedIndex + m_options.speedStep, maximum);
    } else {
        state.SpeedIndex -= m_options.speedStep;
        if (state.SpeedIndex < 0) {
            state.SpeedIndex = 1;
            forward = !forward;
        }
    }
    speed.GetSpeed(state.SpeedIndex, state.SpeedSteps, state.StepDelay);
}

void PrompterCommands::CycleShortcut(bool next)
{
    const int count = m_markers ? m_markers->count() : 0;
    if (count == 0)
        return;
    int index = m_markers->CurrentIndex() + (next ? 1 : -1);
    if (index <= 0)
        index = count;
    else if (index > count)
        index = 1;
    // Only cycling records the current index; a shortcut key's jump leaves it as it was.
    m_markers->SetCurrentIndex(index);
    jumpToShortcut(index);
}

void PrompterCommands::jumpToShortcut(int index)
{
    m_engine.JumpToLine(m_markers->Item(index)->LinePosition() - 1);
}
