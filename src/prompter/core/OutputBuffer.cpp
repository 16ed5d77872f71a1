/*
 * Implements the scroll buffers behind the prompter's outputs. Lines are copied into each existing
 * plane, normal and mirrored. Scroll steps move a ring origin instead of pixels, and presentation
 * reads the visible band straight from the ring in one or two slices. Band rows map to storage
 * through ringRow and rowIn, which depend on the origin and on the current blit window. A revision
 * counter and a content column range let callers skip or narrow repaints.
 */
#include "OutputBuffer.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Plane indices: outputs with the same mirroring share the plane of that index.
constexpr int kNormal = 0;
constexpr int kMirrored = 1;

int indexOf(PrompterOutput output)
{
    return int(output);
}

// A read-only view of `rows` rows of `image` from `firstRow` on.
QImage rowsOf(const QImage &image, int firstRow, int rows)
{
    // The view shares the image's memory and stride, so it is valid only while the image is
    // unchanged.
    return QImage(image.constScanLine(firstRow), image.width(), rows, image.bytesPerLine(), image.format());
}

} // namespace

// The window starts as the visible band H..2H-1 with origin 0, so band row H sits at ring row K.
OutputBuffer::OutputBuffer(QSize band, int tallestLine, QColor background, const OutputSetup &setup)
    : m_W(band.width())
    , m_H(band.height())
    , m_K(std::clamp(tallestLine + ScrollEngine::LargestStep + 1, 0, band.height()))
    , m_ringRows(band.height() + 2 * m_K)
    , m_background(background.rgb())
    , m_windowFirst(band.height())
    , m_windowEnd(2 * band.height())
{
    // The fix-up after a blit copies `step` rows within the band: it needs twice that.
    Q_ASSERT(m_H >= 2 * ScrollEngine::LargestStep);

    // Primary always gets a plane; an output left at -1 is absent.
    m_planeOfOutput[indexOf(PrompterOutput::Primary)] = setup.primaryMirrored ? kMirrored : kNormal;
    if (setup.smallWindow)
        m_planeOfOutput[indexOf(PrompterOutput::Small)] = setup.smallMirrored ? kMirrored : kNormal;
    if (setup.secondDisplay)
        m_planeOfOutput[indexOf(PrompterOutput::Second)] = setup.secondMirrored ? kMirrored : kNormal;

    for (const int plane : m_planeOfOutput) {
        // Skips absent outputs and any plane already made for another output with the same
        // mirroring.
        if (plane < 0 || m_planes[plane])
            continue;
        // The staging image holds K rows above and K below, with at least one row so it is never
        // empty when K is 0.
        m_planes[plane] = Plane{QImage(m_W, m_ringRows, QImage::Format_RGB32),
                                QImage(m_W, std::max(1, 2 * m_K), QImage::Format_RGB32)};
    }
    // QImage leaves new pixels uninitialised, so both images are filled with the background here.
    ClearBuffers();
}

bool OutputBuffer::isValid() const
{
    for (const std::optional<Plane> &plane : m_planes) {
        // A null image means its memory could not be had; unused planes do not count.
        if (plane && (plane->ring.isNull() || plane->staging.isNull()))
            return false;
    }
    return m_W > 0 && m_H > 0;
}

bool OutputBuffer::hasOutput(PrompterOutput output) const
{
    return m_planeOfOutput[indexOf(output)] >= 0;
}

bool OutputBuffer::isMirrored(PrompterOutput output) const
{
    return m_planeOfOutput[indexOf(output)] == kMirrored;
}

const OutputBuffer::Plane *OutputBuffer::planeOf(PrompterOutput output) const
{
    const int plane = m_planeOfOutput[indexOf(output)];
    return plane < 0 ? nullptr : &*m_planes[plane];
}

int OutputBuffer::ringRow(int row) const
{
    // Band row H-K sits at ring row m_origin, and C++ % keeps the sign of a negative sum, hence
    // the correction. With H = 600, K = 91 and origin 0, band row 600 maps to ring row 91.
    const int at = (row - (m_H - m_K) + m_origin) % m_ringRows;
    return at < 0 ? at + m_ringRows : at;
}

uchar *OutputBuffer::rowIn(Plane &plane, int row)
{
    // Rows in the window go through the ring. The others map into staging: rows H-K..H-1 to
    // staging rows 0..K-1, and rows 2H..2H+K-1 to K..2K-1. With H = 600 and K = 91, row 520 is
    // staging row 11 and row 1250 is 141.
    if (row >= m_windowFirst && row < m_windowEnd)
        return plane.ring.scanLine(ringRow(row));
    // Outside the blit window and never inside the visible band: a staging row.
    const int stagingRow = row < m_H ? row - (m_H - m_K) : m_K + row - 2 * m_H;
    return plane.staging.scanLine(stagingRow);
}

void OutputBuffer::ClearBuffers()
{
    // Clearing changes what every output shows, so the revision moves on.
    ++m_bandRevision;
    for (std::optional<Plane> &plane : m_planes) {
        if (!plane)
            continue;
        plane->ring.fill(m_background);
        plane->staging.fill(m_background);
    }
}

void OutputBuffer::CopyLineToOutputs(int y, int h, const QImage &line)
{
    if (h <= 0 || line.isNull())
        return;
    // A line in another format is converted into a temporary copy.
    const QImage source = line.format() == QImage::Format_RGB32 ? line : line.convertToFormat(QImage::Format_RGB32);
    // Columns beyond W are dropped; a narrower line leaves the rest of each row as it was.
    const int columns = std::min(m_W, source.width());
    // Rows outside H-K..2H+K-1 are never moved and never shown.
    const int first = std::max(y, m_H - m_K);
    // Only rows that the line has and the buffer keeps are copied.
    const int end = std::min({y + h, y + source.height(), 2 * m_H + m_K});
    // The revision moves on only when copied rows touch the visible band H..2H-1.
    if (first < 2 * m_H && end > m_H)
        ++m_bandRevision;
    if (end > first)
        widenContent(source, std::min(h, source.height()), columns);
    for (int plane = kNormal; plane <= kMirrored; ++plane) {
        if (!m_planes[plane])
            continue;
        for (int row = first; row < end; ++row) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(row - y));
            auto *to = reinterpret_cast<QRgb *>(rowIn(*m_planes[plane], row));
            if (plane == kNormal) {
                std::memcpy(to, from, size_t(columns) * sizeof(QRgb));
            } else {
                // The mirrored plane is written from the right edge leftward, so a narrower line
                // fills the rightmost columns.
                QRgb *mirrored = to + m_W - 1;
                for (int x = 0; x < columns; ++x)
                    *mirrored-- = from[x];
            }
        }
    }
}

void OutputBuffer::widenContent(const QImage &line, int rows, int columns)
{
    // An empty range starts at the line's width and 0, so any non-background pixel sets it. A
    // present range can only widen, because each scan stops at the range's current edge.
    int left = m_contentRight > m_contentLeft ? m_contentLeft : columns;
    int right = m_contentRight > m_contentLeft ? m_contentRight : 0;
    for (int row = 0; row < rows; ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(line.constScanLine(row));
        for (int x = 0; x < left; ++x) {
            if (pixels[x] != m_background) {
                left = x;
                break;
            }
        }
        for (int x = columns - 1; x >= right; --x) {
            if (pixels[x] != m_background) {
                right = x + 1;
                break;
            }
        }
    }
    // A line that is all background leaves the range as it was.
    if (right > left) {
        m_contentLeft = left;
        m_contentRight = right;
    }
}

QRect OutputBuffer::ContentTarget(const QRect &target, PrompterOutput output) const
{
    if (m_contentRight <= m_contentLeft || !hasOutput(output))
        return {};
    const bool mirrored = isMirrored(output);
    // Mirroring flips the range: columns 10..50 of W = 200 become 150..190.
    const int left = mirrored ? m_W - m_contentRight : m_contentLeft;
    const int right = mirrored ? m_W - m_contentLeft : m_contentRight;
    // Scaled to the target and widened by a pixel either side, so that a stretched band's
    // sampling of the edge columns is covered too.
    const qreal scale = qreal(target.width()) / m_W;
    // With W = 200, a target 100 wide at x = 0 and content 10..50, the scale is 0.5. That gives a
    // rectangle from x = 4, 22 wide.
    const int from = std::max(target.left(), target.left() + int(std::floor(left * scale)) - 1);
    const int to = std::min(target.left() + target.width(), target.left() + int(std::ceil(right * scale)) + 1);
    return QRect(from, target.top(), to - from, target.height());
}

void OutputBuffer::ScrollBand(int top, int bottom, int step, bool forward)
{
    if (step <= 0)
        return;
    // The rows the blit reads or writes, kept within the band; the scroll loop's window always
    // spans the visible band and lies within the kept rows.
    const int first = std::clamp(top - step, m_H - m_K, m_H);
    const int end = std::clamp(bottom, 2 * m_H, 2 * m_H + m_K);
    // A window no taller than the step has nothing to move.
    if (end - first <= step)
        return;
    ++m_bandRevision;
    // The window is set before the origin moves, because setWindow maps rows with the current
    // origin.
    setWindow(first, end);
    if (forward) {
        // Every row of the window now shows the row `step` below it; the last `step` rows are only
        // read by the blit and keep their rows, found `step` rows up.
        m_origin = (m_origin + step) % m_ringRows;
        copyRingRows(end - 2 * step, end - step, step);
    } else {
        m_origin = (m_origin - step % m_ringRows + m_ringRows) % m_ringRows;
        // After the origin moves back, band row first+step holds what row first held. Copying from
        // there onto first.. restores the top step rows, which the blit only reads.
        copyRingRows(first + step, first, step);
    }
}

void OutputBuffer::setWindow(int first, int end)
{
    if (first == m_windowFirst && end == m_windowEnd)
        return;
    const size_t rowBytes = size_t(m_W) * sizeof(QRgb);
    for (std::optional<Plane> &plane : m_planes) {
        if (!plane)
            continue;
        // Rows that leave the window keep their pixels in the staging image, rows that enter it
        // bring theirs; the visible band is in every window, so both lie outside it.
        auto moveRow = [&](int row, bool intoRing) {
            uchar *ring = plane->ring.scanLine(ringRow(row));
            const int stagingRow = row < m_H ? row - (m_H - m_K) : m_K + row - 2 * m_H;
            uchar *staging = plane->staging.scanLine(stagingRow);
            if (intoRing)
                std::memcpy(ring, staging, rowBytes);
            else
                std::memcpy(staging, ring, rowBytes);
        };
        // The kept rows map one to one onto the ring's H + 2K rows. Saving leaving rows and
        // loading entering ones therefore never overwrite each other.
        for (int row = m_windowFirst; row < first; ++row)
            moveRow(row, false);
        for (int row = end; row < m_windowEnd; ++row)
            moveRow(row, false);
        for (int row = first; row < m_windowFirst; ++row)
            moveRow(row, true);
        for (int row = m_windowEnd; row < end; ++row)
            moveRow(row, true);
    }
    m_windowFirst = first;
    m_windowEnd = end;
}

void OutputBuffer::copyRingRows(int from, int to, int count)
{
    // The copy goes row by row through ringRow, because the rows may wrap round the ring's end.
    const size_t rowBytes = size_t(m_W) * sizeof(QRgb);
    for (std::optional<Plane> &plane : m_planes) {
        if (!plane)
            continue;
        for (int row = 0; row < count; ++row)
            std::memcpy(plane->ring.scanLine(ringRow(to + row)), plane->ring.constScanLine(ringRow(from + row)),
                        rowBytes);
    }
}

BandSlices OutputBuffer::visibleBand(PrompterOutput output) const
{
    const Plane *plane = planeOf(output);
    if (!plane)
        return {};
    // With H = 600, K = 91 and origin 100, row 600 is ring row 191 and 591 rows fit before the
    // end. The lower slice then holds the last 9.
    const int first = ringRow(m_H);
    const int upperRows = std::min(m_H, m_ringRows - first);
    BandSlices slices;
    slices.upper = rowsOf(plane->ring, first, upperRows);
    if (upperRows < m_H)
        slices.lower = rowsOf(plane->ring, 0, m_H - upperRows);
    return slices;
}

void OutputBuffer::PresentVisibleBand(QPainter &painter, const QRect &target, PrompterOutput output) const
{
    const BandSlices band = visibleBand(output);
    if (band.upper.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.translate(target.topLeft());
    // One scale for both slices, so that a wrapped band is sampled as one image would be.
    if (target.size() != QSize(m_W, m_H))
        painter.scale(qreal(target.width()) / m_W, qreal(target.height()) / m_H);
    // The lower slice goes directly under the upper one, in the same scaled space.
    painter.drawImage(QPoint(0, 0), band.upper);
    if (!band.lower.isNull())
        painter.drawImage(QPoint(0, band.upper.height()), band.lower);
    painter.restore();
}

QImage OutputBuffer::visibleBandImage(PrompterOutput output) const
{
    const BandSlices band = visibleBand(output);
    if (band.upper.isNull())
        return {};
    QImage image(m_W, m_H, QImage::Format_RGB32);
    int row = 0;
    // A null lower slice has height 0 and adds no rows.
    for (const QImage &slice : {band.upper, band.lower}) {
        for (int sliceRow = 0; sliceRow < slice.height(); ++sliceRow, ++row)
            std::memcpy(image.scanLine(row), slice.constScanLine(sliceRow), size_t(m_W) * sizeof(QRgb));
    }
    return image;
}
