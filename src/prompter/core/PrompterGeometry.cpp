/*
 * Places a run's pictures: the quarter window centred on the first monitor, each output's
 * rectangles and the cue marker's row.
 */
#include "PrompterGeometry.h"

#include "numbers.h"

#include <algorithm>

PrompterGeometry ArrangePrompter(const PrompterGeometryInput &in)
{
    PrompterGeometry g;
    // Half the first monitor, kept even so the centring offsets are whole: width 1919 gives 2 ×
    // 480 = 960.
    g.PriWinWidth = RoundHalfEven(in.firstMonitorWidth / 4.0) * 2;
    g.PriWinHeight = RoundHalfEven(in.firstMonitorHeight / 4.0) * 2;
    g.PriLeft = RoundHalfEven(in.firstMonitorWidth / 2.0 - g.PriWinWidth / 2.0);
    g.PriTop = RoundHalfEven(in.firstMonitorHeight / 2.0 - g.PriWinHeight / 2.0);

    g.VisibleSourceRect = QRect(0, in.H, in.W, in.H);
    g.PrimaryDestRect = QRect(in.L, 0, in.W, in.H);
    g.QuarterDestRect = QRect(g.PriLeft, g.PriTop, g.PriWinWidth, g.PriWinHeight);
    g.SmallDestRect = QRect(QPoint(0, 0), in.smallWindowImage);
    int secondLeft = 0;
    if (in.showCueMarker)
        secondLeft = in.secondMirrored ? in.S - in.CueMarkerWidth - in.W : in.CueMarkerWidth;
    g.SecondDestRect = QRect(secondLeft, 0, in.W, in.H);

    // Eighths of H: with H 1080 and position 5, 135 × 4 − 24 = 516.
    const int u = RoundHalfEven(in.H / 8.0);
    const int top = u * (in.sldMarkerPos - 1) - in.CueMarkerHeight / 2;
    g.cueMarkerTop = std::max(0, std::min(top, in.H - in.CueMarkerHeight));
    return g;
}
