#include "clsScrollSpeed.h"

#include <utility>

namespace {

constexpr int kMaxSpeed = 40;

} // namespace

bool clsScrollSpeed::hasTable() const
{
    return m_speedType >= 0 && m_speedType <= 2;
}

int clsScrollSpeed::GetMaxSpeed() const
{
    return hasTable() ? kMaxSpeed : 0;
}

bool clsScrollSpeed::GetSpeed(int SpeedConst, QList<int> &OutSpeedInc, int &OutSpeedDelay) const
{
    if (!hasTable() || SpeedConst < 0 || SpeedConst > kMaxSpeed)
        return false;

    // Speed 4q + r: q pixels every frame, plus one pixel on one frame of every 4, 3 or 2.
    const int whole = SpeedConst / 4;
    const int rest = SpeedConst % 4;
    static constexpr int kCycleLength[4] = {1, 4, 3, 2};
    const int length = kCycleLength[rest];

    QList<int> steps(length + 1, whole);
    steps[0] = 0;
    if (rest != 0)
        steps[length] = whole + 1;

    OutSpeedInc = std::move(steps);
    OutSpeedDelay = 0;
    return true;
}
