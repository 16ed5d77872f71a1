#pragma once

#include <QString>

class ScrollEngine;
class clsMarkerCol;

// What the operator's actions do to a running prompter: the seven actions of the action map, the
// shortcut keys, and the speed change that the foot pedal shares. Commands change the scroll state
// between frames; the next frame shows their effect.
class PrompterCommands final
{
public:
    struct Options
    {
        int speedType = 0; // the speed table's kind (clsScrollSpeed::SetSpeedType)
        int speedStep = 1; // speed indexes per change: the sensitivity slider's maximum + 1 - its value
    };

    // markers may be null: a run without shortcuts.
    PrompterCommands(ScrollEngine &engine, clsMarkerCol *markers, Options options);

    // Carries out an action of the action map by its name; other names do nothing.
    void RunCommand(const QString &command);
    // The keys the prompter handles itself once the stroke handler has left a key alone: a
    // shortcut's key jumps to its line, else Escape ends the run. True when the key was used.
    bool KeyDown(int keyCode);

    // The speed as a signed velocity: increase means more forward. Any change also resumes.
    void ChangeSpeed(bool increase);
    // To the next or previous shortcut, wrapping at either end.
    void CycleShortcut(bool next);

private:
    void jumpToShortcut(int index);

    ScrollEngine &m_engine;
    clsMarkerCol *m_markers;
    Options m_options;
};
