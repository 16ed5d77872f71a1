#pragma once

#include <QRect>

// Where a prompting run's pictures go, in pixels. H and S are the primary monitor's height and
// width, W and L the editor's width and left edge: the text column of the page model.
struct PrompterGeometryInput
{
    int H = 0;
    int S = 0;
    int W = 0;
    int L = 0;
    int firstMonitorWidth = 0;  // OldWidth
    int firstMonitorHeight = 0; // OldHeight
    QSize smallWindowImage;     // the editor's small-window preview
    bool showCueMarker = false;
    int CueMarkerWidth = 48;
    int CueMarkerHeight = 48;
    int sldMarkerPos = 5; // 1 (high) .. 9 (low)
    bool secondMirrored = false;
};

struct PrompterGeometry
{
    int PriWinWidth = 0; // the quarter-size window: half the first monitor, centred on it
    int PriWinHeight = 0;
    int PriLeft = 0;
    int PriTop = 0;
    QRect VisibleSourceRect; // rows H..2H-1 of a W × 3H band
    QRect PrimaryDestRect;
    QRect QuarterDestRect; // in the first monitor's coordinates
    QRect SmallDestRect;
    QRect SecondDestRect;
    int cueMarkerTop = 0; // the row the cue marker points at, clamped onto the screen
};

PrompterGeometry ArrangePrompter(const PrompterGeometryInput &input);
