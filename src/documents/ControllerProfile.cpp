/*
 * Reads a controller profile's action strokes and multi-key sensitivity from an IniFile, keeping
 * whatever is valid and listing each key that is not.
 */
#include "ControllerProfile.h"

#include "IniFile.h"
#include "numbers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kSection = u"Action";
constexpr QStringView kSensitivityKey = u"MultiKeySensitivity";
constexpr int kLowest = 1;
constexpr int kHighest = 3;

} // namespace

ControllerProfile ReadControllerProfile(const IniFile &profile, const QStringList &actions,
                                        const std::function<bool(const QString &)> &isStroke)
{
    ControllerProfile read;
    // strokes keeps one entry per action, in the order of actions, with an empty string wherever
    // the key was missing or refused.
    for (const QString &action : actions) {
        const QString stroke = profile.Value(kSection, action);
        if (stroke.isEmpty()) {
            read.problems.append(action + u": missing"_s);
            read.strokes.append(QString());
        } else if (!isStroke(stroke)) {
            read.problems.append(action + u": not a stroke"_s);
            read.strokes.append(QString());
        } else {
            read.strokes.append(stroke);
        }
    }
    const QString sensitivity = profile.Value(kSection, kSensitivityKey);
    const double value = ReadNumber(sensitivity);
    // Only whole numbers from 1 to 3 pass. "2" and "2.0" give 2, while "2.5", "0" or "x" are
    // refused with the second message.
    if (!sensitivity.isEmpty() && value >= kLowest && value <= kHighest && value == double(RoundHalfEven(value)))
        read.sensitivity = RoundHalfEven(value);
    else
        read.problems.append(kSensitivityKey + (sensitivity.isEmpty() ? u": missing"_s : u": not 1, 2 or 3"_s));
    return read;
}
