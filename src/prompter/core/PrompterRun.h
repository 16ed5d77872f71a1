#pragma once

#include "OutputBuffer.h"
#include "PedalState.h"
#include "PrompterCommands.h"
#include "PrompterGeometry.h"

#include <QColor>
#include <QPixmap>

#include <functional>
#include <optional>

class clsActionAssignment;
class clsMarkerCol;

// What a prompting run takes from the main window when it starts.
struct PrompterRun
{
    PrompterGeometryInput geometry;
    OutputSetup outputs;
    bool quarterSize = false;
    QColor background = Qt::black;
    QPixmap cueNormal; // the cue marker pictures, pointing right and left
    QPixmap cueMirror;
    int cueNormalLeft = 0; // where the editor shows them beside its text column, in pixels
    int cueMirrorLeft = 0;
    int speedIndex = 1;
    bool useVerticalBlank = true;
    int footSensitivity = 1;
    std::function<PedalState()> pedal; // read once a frame; empty when there is no pedal
    std::optional<int> cursorLine;     // Run From Selected Cursor: the caret's display line
    int lineSpacing = 0;
    // The first monitor's device pixels per pixel. The bands, line heights and steps are device
    // pixels, so text stays crisp on a scaled screen; the line source must render at this ratio.
    qreal devicePixelRatio = 1.0;
    // Present through OpenGL (a hardware renderer) rather than the raster path.
    bool glPresentation = false;
    // Where to write the time of every frame and key, for the benchmarks; empty for nowhere.
    QString frameLogPath;
    // The operator's strokes; without a map only the shortcut keys and Escape steer the run.
    const clsActionAssignment *actionMap = nullptr;
    clsMarkerCol *markers = nullptr; // the shortcuts to jump to; may be null
    PrompterCommands::Options commands;
};
