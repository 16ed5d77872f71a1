#pragma once

#include "OutputBuffer.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>

// The prompter's band model taken literally, to check OutputBuffer against: for every output of
// the run a W × 3H image; the scroll blit copies its source rectangle to its destination
// rectangle within the image, and every other row stays as it was.
class ReferenceBands final : public ScrollBuffers
{
public:
    ReferenceBands(QSize band, QColor background, const OutputSetup &setup);

    int BandHeight() const override { return m_band.height(); }
    void ClearBuffers() override;
    void CopyLineToOutputs(int y, int h, const QImage &line) override;
    void ScrollBand(int top, int bottom, int step, bool forward) override;

    // Rows H..2H-1 of the output's buffer; null for an output the run does not have.
    QImage visibleBandImage(PrompterOutput output) const;

private:
    struct Buffer
    {
        PrompterOutput output;
        bool mirrored;
        QImage image;
    };

    QSize m_band;
    QColor m_background;
    QList<Buffer> m_buffers;
};
