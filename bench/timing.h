#pragma once

// Timing helpers of Korva's benchmarks.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Runs work `runs` times; the times in milliseconds, sorted.
inline std::vector<double> TimesMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times;
}

// The median of sorted times.
inline double Median(const std::vector<double> &sorted)
{
    return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}
