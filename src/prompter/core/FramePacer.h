#pragma once

#include <QtGlobal>

#include <functional>

// When the prompter's next frame is due. The raster path has no blocking swap to wait on, so a run
// paces its frames to the screen's refresh rate, one frame per refresh; without the wait (vertical
// blank off) frames follow each other at once.
class FramePacer final
{
public:
    using Clock = std::function<qint64()>; // a steady clock, in nanoseconds

    explicit FramePacer(Clock clock);
    Q_DISABLE_COPY_MOVE(FramePacer)

    // The time between frames on a screen of `refreshRate` hertz (60 when the screen does not tell),
    // in nanoseconds; 0 when frames do not wait for the vertical blank.
    static qint64 FrameInterval(double refreshRate, bool useVerticalBlank);

    // Starts the schedule at the clock's present time.
    void start(qint64 frameIntervalNs);
    // Moves the schedule on to the next frame, one interval after the previous one, and returns the
    // wait until it in whole milliseconds (what the frame timer takes). A run that fell more than an
    // interval behind starts the schedule again from now rather than catching up in a burst of frames.
    int scheduleNextFrame();

private:
    Clock m_clock;
    qint64 m_intervalNs = 0;
    qint64 m_nextFrameNs = 0;
};
