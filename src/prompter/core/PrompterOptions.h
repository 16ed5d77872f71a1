#pragma once

// The prompter's options as the operator left them on the Settings tab, read when a run starts.
struct PrompterOptions
{
    bool primaryMirrored = false;
    bool quarterSize = false;
    bool smallWindow = false;
    bool smallMirrored = false;
    bool secondDisplay = false;
    bool secondMirrored = false;
    bool showCueMarker = false;
    int markerPosition = 5; // 1 (high) .. 9 (low)
    int speedIndex = 1;
    int sensitivity = 20; // 1 .. sensitivityMaximum: the higher, the finer a speed change
    int sensitivityMaximum = 20;
    int footSensitivity = 1;
    bool runFromCursor = false;
    // The engine switches, kept with the session but never shown.
    bool useVerticalBlank = true;
    bool displayBackendDisabled = false;
};
