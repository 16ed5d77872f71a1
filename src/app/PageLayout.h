#pragma once

#include <QRect>

#include <optional>

// The editor is a page of the prompter: as wide as the text column the prompter shows on the
// primary monitor, beside the cue marker and the small-window preview, so that lines break in the
// editor exactly where they break on the prompter. All values are twips.
struct PageLayoutInput
{
    int screenWidth = 0;  // the primary monitor's width
    int screenHeight = 0; // and height
    int cueMarkerWidth = 0;
    bool showCueMarker = false;
    bool smallWindow = false;
    int smallWindowSize = 50; // percent, 1 to 100
    bool primaryMirrored = false;
};

struct PageLayout
{
    std::optional<QRect> smallWindowPreview;
    std::optional<QRect> cueNormal;
    std::optional<QRect> cueMirror;
    int editorLeft = 0;
    int editorWidth = 0;
};

PageLayout ArrangePage(const PageLayoutInput &input);
