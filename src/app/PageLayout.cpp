/*
 * Computes the editor page's horizontal layout from the primary screen's size and the display
 * options: half the usable width scales the small-window preview, then the cue marker goes left of
 * the editor or, when mirrored, at the right edge.
 */
#include "PageLayout.h"

#include "numbers.h"

namespace {

// The gap between the small-window preview and what stands right of it.
constexpr int kPreviewGap = 60;

} // namespace

PageLayout ArrangePage(const PageLayoutInput &input)
{
    PageLayout page;
    const int width = input.screenWidth;
    const int cue = input.cueMarkerWidth;
    // The cue marker's width is taken off before halving; half-even rounding makes a width of 1001
    // with no marker give 500.
    const int half = RoundHalfEven(input.showCueMarker ? (width - cue) / 2.0 : width / 2.0);

    int left = 0;
    if (input.smallWindow) {
        // Example: width 10000, cue 400 shown, size 50 gives half 4800 and left 2460, a 2400-wide
        // preview and, unmirrored, the editor at 2860 and 7140 wide.
        left = RoundHalfEven(input.smallWindowSize / 100.0 * half + kPreviewGap);
        const int previewWidth = left - kPreviewGap;
        // The preview keeps the screen's aspect ratio; a zero width gives height 0 rather than
        // dividing by zero.
        const int previewHeight = width > 0 ? RoundHalfEven(double(previewWidth) / width * input.screenHeight) : 0;
        page.smallWindowPreview = QRect(0, 0, previewWidth, previewHeight);
    }
    if (!input.primaryMirrored) {
        if (input.showCueMarker) {
            page.cueNormal = QRect(left, 0, cue, cue);
            left += cue;
        }
        page.editorLeft = left;
        page.editorWidth = width - left;
    } else {
        page.editorLeft = left;
        page.editorWidth = width - left - (input.showCueMarker ? cue : 0);
        if (input.showCueMarker)
            page.cueMirror = QRect(width - cue, 0, cue, cue);
    }
    return page;
}
