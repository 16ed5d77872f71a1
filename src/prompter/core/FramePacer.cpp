/*
 * Keeps a schedule of frame times on an injected steady clock. start puts the first frame at the
 * present time. Each scheduleNextFrame moves the schedule on by one interval and returns the
 * remaining wait.
 */
#include "FramePacer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
constexpr qint64 kNanosecondsPerMillisecond = 1'000'000;
constexpr double kDefaultRefreshRate = 60.0;

} // namespace

FramePacer::FramePacer(Clock clock)
    : m_clock(std::move(clock))
{
}

qint64 FramePacer::FrameInterval(double refreshRate, bool useVerticalBlank)
{
    if (!useVerticalBlank)
        return 0;
    // A rate of 1 Hz or less counts as unknown: 144 Hz gives 6,944,444 ns, and an unknown rate
    // gives 16,666,666 ns.
    const double rate = refreshRate > 1 ? refreshRate : kDefaultRefreshRate;
    return qint64(kNanosecondsPerSecond / rate);
}

void FramePacer::start(qint64 frameIntervalNs)
{
    m_intervalNs = frameIntervalNs;
    m_nextFrameNs = m_clock();
}

int FramePacer::scheduleNextFrame()
{
    m_nextFrameNs += m_intervalNs;
    const qint64 now = m_clock();
    const qint64 waitNs = m_nextFrameNs - now;
    // A frame up to one interval late keeps the schedule, so later waits shrink to catch up; later
    // than that, the schedule restarts from now.
    if (waitNs < -m_intervalNs)
        m_nextFrameNs = now;
    return int(std::max<qint64>(0, waitNs) / kNanosecondsPerMillisecond);
}
