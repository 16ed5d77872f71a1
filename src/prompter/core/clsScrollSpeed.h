#pragma once

#include <QList>

// Turns the prompter's speed index (0 = standing still .. 40 = fastest) into the cyclic sequence of
// whole-pixel steps per frame whose average is the wanted speed. Each whole pixel per frame is
// followed by a quarter, a third and a half more: 0, 0.25, 0.33, 0.5, 1, 1.25, ... 9.5, 10.
class clsScrollSpeed final
{
public:
    // How frames are paced. Settings and session files carry the number; any other number has no
    // speed table.
    enum SpeedTypes : int
    {
        VerticalBlankSpeed = 0, // each frame waits for the vertical blank
        UnpacedSpeed = 1,       // frames follow each other at once
        UnacceleratedSpeed = 2, // the accelerated display path is off
    };
    int SpeedType() const { return m_speedType; }
    void SetSpeedType(int speedType) { m_speedType = speedType; }

    // The largest speed index: 40 for a valid SpeedType, 0 otherwise.
    int GetMaxSpeed() const;

    // Fills OutSpeedInc with entries 0..k (entry 0 is 0 and never read; entries 1..k, k = 1..4, are
    // the pixel steps, none above 10) and OutSpeedDelay with the number of extra frames each entry
    // is held (always 0). Returns false and leaves both untouched for an invalid SpeedType or a
    // SpeedConst outside 0..GetMaxSpeed().
    bool GetSpeed(int SpeedConst, QList<int> &OutSpeedInc, int &OutSpeedDelay) const;

private:
    bool hasTable() const;

    int m_speedType = 0;
};
