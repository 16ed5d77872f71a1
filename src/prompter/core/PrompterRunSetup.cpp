/*
 * Turns the Settings tab's options and the main window's measurements into the PrompterRun a
 * prompting run starts from. SpeedTypeOf chooses the speed table's kind from the two engine
 * switches.
 */
#include "PrompterRunSetup.h"

#include "clsScrollSpeed.h"

int SpeedTypeOf(const PrompterOptions &options)
{
    // A disabled display backend overrides the vertical-blank switch.
    if (options.displayBackendDisabled)
        return clsScrollSpeed::UnacceleratedSpeed;
    return options.useVerticalBlank ? clsScrollSpeed::VerticalBlankSpeed : clsScrollSpeed::UnpacedSpeed;
}

namespace {

// Renames the desk's monitor and editor measurements to the page model's H, S, W and L.
PrompterGeometryInput geometryOf(const PrompterOptions &options, const PrompterDesk &desk)
{
    PrompterGeometryInput geometry;
    geometry.H = desk.screenHeight;
    geometry.S = desk.screenWidth;
    geometry.W = desk.editorWidth;
    geometry.L = desk.editorLeft;
    geometry.firstMonitorWidth = desk.firstMonitorWidth;
    geometry.firstMonitorHeight = desk.firstMonitorHeight;
    geometry.smallWindowImage = desk.smallWindowImage;
    geometry.showCueMarker = options.showCueMarker;
    geometry.CueMarkerWidth = desk.cueMarkerWidth;
    geometry.CueMarkerHeight = desk.cueMarkerHeight;
    geometry.sldMarkerPos = options.markerPosition;
    geometry.secondMirrored = options.secondMirrored;
    return geometry;
}

} // namespace

PrompterRun SetUpPrompterRun(const PrompterOptions &options, const PrompterDesk &desk)
{
    PrompterRun run;
    run.geometry = geometryOf(options, desk);
    // Positional: the five values fill OutputSetup's members in their declaration order.
    run.outputs = {options.primaryMirrored, options.smallWindow, options.smallMirrored, options.secondDisplay,
                   options.secondMirrored};
    run.quarterSize = options.quarterSize;
    run.background = desk.background;
    run.cueNormal = desk.cueNormal;
    run.cueMirror = desk.cueMirror;
    run.cueNormalLeft = desk.cueNormalLeft;
    run.cueMirrorLeft = desk.cueMirrorLeft;
    run.speedIndex = options.speedIndex;
    run.useVerticalBlank = options.useVerticalBlank;
    run.footSensitivity = options.footSensitivity;
    if (options.runFromCursor)
        run.cursorLine = desk.caretLine;
    run.lineSpacing = desk.lineSpacing;
    run.devicePixelRatio = desk.devicePixelRatio;
    run.glPresentation = desk.glPresentation;
    run.frameLogPath = desk.frameLogPath;
    run.actionMap = desk.actionMap;
    run.markers = desk.markers;
    // The slider is inverted into a step: sensitivity 20 of 20 gives 1 index per change, and
    // sensitivity 1 gives 20.
    run.commands = {SpeedTypeOf(options), options.sensitivityMaximum + 1 - options.sensitivity};
    return run;
}
