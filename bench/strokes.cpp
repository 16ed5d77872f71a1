// How fast the action map names the action of a stroke: GetCommandFromStroke on the default map,
// over the seven default strokes, unassigned keys, a click and a two-key stroke.
#include "clsActionAssignment.h"
#include "timing.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    clsActionAssignment map;
    for (const QString &command : map.CommandNames())
        map.SetMapAssignment(command, map.GetMapDefaultAssigment(command)); // the defaults, not stored

    QStringList strokes = map.DefaultAssignments();
    const QString keyboard = u"KEYBOARD"_s + map.ExtractSeparator();
    strokes << keyboard + u"Q"_s << keyboard + u"Ctrl"_s + map.ShiftSeparator() + u"Up Arrow"_s
            << keyboard + u"A"_s + map.MultiKeySeparator() + u"B"_s
            << u"MOUSE"_s + map.ExtractSeparator() + u"Left Click"_s;

    constexpr int kLookups = 1'000'000;
    int found = 0;
    const auto times = TimesMs(5, [&] {
        for (int i = 0; i < kLookups; ++i)
            found += !map.GetCommandFromStroke(strokes[i % strokes.size()], {}).isEmpty();
    });
    QTextStream out(stdout);
    out << "GetCommandFromStroke on the default map, " << strokes.size() << " different strokes, " << kLookups
        << " lookups per run, median of 5:\n"
        << "  " << Qt::fixed << qSetRealNumberPrecision(2) << Median(times) << " ms, " << qSetRealNumberPrecision(2)
        << kLookups / Median(times) / 1000.0 << " million lookups per second"
        << " (" << found / 5 << " of each run's lookups named an action)\n";
    return 0;
}
