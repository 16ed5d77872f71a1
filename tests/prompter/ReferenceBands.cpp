#include "ReferenceBands.h"

#include <QPainter>

#include <algorithm>

ReferenceBands::ReferenceBands(QSize band, QColor background, const OutputSetup &setup)
    : m_band(band)
    , m_background(background)
{
    const QSize size(band.width(), 3 * band.height());
    m_buffers.append({PrompterOutput::Primary, setup.primaryMirrored, QImage(size, QImage::Format_RGB32)});
    if (setup.smallWindow)
        m_buffers.append({PrompterOutput::Small, setup.smallMirrored, QImage(size, QImage::Format_RGB32)});
    if (setup.secondDisplay)
        m_buffers.append({PrompterOutput::Second, setup.secondMirrored, QImage(size, QImage::Format_RGB32)});
    ClearBuffers();
}

void ReferenceBands::ClearBuffers()
{
    for (Buffer &buffer : m_buffers)
        buffer.image.fill(m_background);
}

void ReferenceBands::CopyLineToOutputs(int y, int h, const QImage &line)
{
    // The line's W × h block from its top left; a mirrored output gets it reversed left to right
    // within the band's W columns. The painter clips at the buffer's edges.
    const QImage block = line.copy(0, 0, std::min(line.width(), m_band.width()), std::min(line.height(), h));
    for (Buffer &buffer : m_buffers) {
        QPainter painter(&buffer.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (buffer.mirrored)
            painter.drawImage(QPoint(m_band.width() - block.width(), y), block.mirrored(true, false));
        else
            painter.drawImage(QPoint(0, y), block);
    }
}

void ReferenceBands::ScrollBand(int top, int bottom, int step, bool forward)
{
    // Source rows, and how far they move; a row is copied only when both its source and its
    // destination lie inside the buffer.
    const int sourceTop = forward ? top : top - step;
    const int sourceBottom = forward ? bottom : bottom - step;
    const int offset = forward ? -step : step;
    const int rows = 3 * m_band.height();
    const int first = std::max({sourceTop, 0, -offset});
    const int end = std::min({sourceBottom, rows, rows - offset});
    if (end <= first || step == 0)
        return;
    for (Buffer &buffer : m_buffers) {
        // Through a copy of the source rectangle, as a blit within one surface behaves.
        const QImage source = buffer.image.copy(0, first, m_band.width(), end - first);
        QPainter painter(&buffer.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, first + offset), source);
    }
}

QImage ReferenceBands::visibleBandImage(PrompterOutput output) const
{
    for (const Buffer &buffer : m_buffers) {
        if (buffer.output == output)
            return buffer.image.copy(0, m_band.height(), m_band.width(), m_band.height());
    }
    return {};
}
