#pragma once

#include "ScrollEngine.h"

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <array>
#include <optional>

class QPainter;
class QRect;

// The outputs of a prompting run.
enum class PrompterOutput
{
    Primary, // the first monitor, full screen or the quarter-size window; always on
    Small,   // the small window in the top-left corner of the primary screen
    Second,  // the second monitor
};

// Which outputs a run has and which of them show the text mirrored left to right.
struct OutputSetup
{
    bool primaryMirrored = false;
    bool smallWindow = false;
    bool smallMirrored = false;
    bool secondDisplay = false;
    bool secondMirrored = false;
};

// The visible band of an output as rows of the buffer, without copying: `upper` holds the band's
// first rows and `lower`, when the band wraps round the end of the buffer, the rest (null
// otherwise). Valid until the buffer next changes.
struct BandSlices
{
    QImage upper;
    QImage lower;
};

// The buffers of a run's outputs. Every frame each output shows exactly rows H..2H-1 of a band
// W wide and 3H high in which lines are copied in at any row and the scroll blit moves a window of
// rows (ScrollBuffers) while every other row stays put, but no frame moves the band in memory.
// Everything is in device pixels: W, H and the rows of lines drawn at the screen's pixel ratio.
//
// How: only rows H-K..2H+K-1 are kept, with K = the tallest line + LargestStep + 1 (at most H),
// because the scroll loop's blit window never reaches further (it runs from H - TopLineHeight -
// ScrollStep to 2H + 11 + BottomLineHeight): a row outside is never moved and never shown. Of
// those, the rows of the latest blit window live in a ring (an image H + 2K rows high read from a
// moving origin row) and the others in a staging image at fixed places. A blit moves the ring's
// origin by the step; the `step` rows that the blit only reads get their old content back by a
// copy of `step` rows, and rows that enter or leave the window when it changes size (a frontier
// line of another height) are copied between the ring and the staging image. The kept rows
// therefore always equal those of the full band, row for row.
//
// A frame costs one copy of the visible band per output for presentation; per buffer it adds the
// line drawn (if any), the `step` rows (at most 10) that keep what the blit only reads and, when a
// frontier line of another height comes in, the rows by which the window grows or shrinks.
// Outputs with the same mirroring share one buffer, so at most two are kept, each of
// (H + 4K) × W pixels.
class OutputBuffer final : public ScrollBuffers
{
public:
    // `band` is W × H; every line height h(i) of the run is at most `tallestLine` (see
    // ScrollEngine::TallestLine). The buffers start filled with the background.
    OutputBuffer(QSize band, int tallestLine, QColor background, const OutputSetup &setup);
    Q_DISABLE_COPY_MOVE(OutputBuffer)

    // False when the memory for the buffers could not be had.
    bool isValid() const;
    int BandWidth() const { return m_W; }
    int BandHeight() const override { return m_H; }
    bool hasOutput(PrompterOutput output) const;
    bool isMirrored(PrompterOutput output) const;

    void ClearBuffers() override;
    // `line` is drawn at the band's resolution; Format_RGB32 is copied as it is, other formats are
    // converted first. A line narrower than W fills its own columns only (the right-hand ones
    // on a mirrored output).
    void CopyLineToOutputs(int y, int h, const QImage &line) override;
    void ScrollBand(int top, int bottom, int step, bool forward) override;

    // Changes whenever the visible band of an output may have changed: a window that has shown a
    // revision need not present it again (a paused or standing run).
    quint64 bandRevision() const { return m_bandRevision; }

    // The part of `target` (where the output's band is presented) outside of which every line drawn
    // so far is background: a frame only changes this part. Empty while no line has content.
    QRect ContentTarget(const QRect &target, PrompterOutput output) const;

    // The output's visible band; both slices are null for an output the run does not have.
    BandSlices visibleBand(PrompterOutput output) const;
    // Draws the output's visible band into `target` of the painter, stretched to its size without
    // smoothing, as one image would be drawn. On a device with a pixel ratio, a target of
    // W × H device pixels (the logical rectangle W/ratio × H/ratio) is a plain copy.
    void PresentVisibleBand(QPainter &painter, const QRect &target, PrompterOutput output) const;
    // The output's visible band as one W × H image (a copy).
    QImage visibleBandImage(PrompterOutput output) const;

private:
    struct Plane
    {
        QImage ring;    // band row H-K + i at ring row (m_origin + i) mod (H + 2K); current in the blit window
        QImage staging; // rows H-K..H-1, then 2H..2H+K-1
    };

    const Plane *planeOf(PrompterOutput output) const;
    void widenContent(const QImage &line, int rows, int columns);
    int ringRow(int row) const;
    uchar *rowIn(Plane &plane, int row);
    void setWindow(int first, int end);
    void copyRingRows(int from, int to, int count);

    const int m_W;
    const int m_H;
    const int m_K;        // rows kept above and below the visible band
    const int m_ringRows; // H + 2K
    const QRgb m_background;
    std::array<std::optional<Plane>, 2> m_planes; // normal, mirrored
    std::array<int, 3> m_planeOfOutput{-1, -1, -1};
    int m_origin = 0;      // ring row of band row H - K
    int m_windowFirst = 0; // the band rows held by the ring: m_windowFirst..m_windowEnd-1
    int m_windowEnd = 0;
    quint64 m_bandRevision = 0;
    // The columns m_contentLeft..m_contentRight-1 hold every pixel of the lines drawn so far that
    // is not background (of the lines as drawn, before any mirroring).
    int m_contentLeft = 0;
    int m_contentRight = 0;
};
