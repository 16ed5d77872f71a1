#pragma once

#include <QStringView>

// What the foot pedal reports in one frame of a run.
enum class PedalState
{
    NoPedal, // no pedal connected: the frame leaves the pedal state alone
    None,    // connected, nothing pressed (a read error counts as this too)
    Left,
    Center,
    Right,
};

// The state of one poll of a connected pedal ("LEFT", "CENTER", "RIGHT"; anything else, a
// disconnection included, is no pedal pressed).
inline PedalState PedalStateOfReading(QStringView reading)
{
    if (reading == u"LEFT")
        return PedalState::Left;
    if (reading == u"CENTER")
        return PedalState::Center;
    if (reading == u"RIGHT")
        return PedalState::Right;
    return PedalState::None;
}
