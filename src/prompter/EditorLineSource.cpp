/*
 * Draws one prompter line into a fresh RGB32 image for the scroll engine. The image is sized in
 * device pixels while the painter works in logical pixels through the device pixel ratio.
 * RenderLine draws the table's line, or a blank line for an index outside the table.
 */
#include "EditorLineSource.h"

#include <QPainter>

#include <cmath>

// A ratio of zero or below falls back to 1, so the divisions in renderLine never divide by zero or
// flip sign.
EditorLineSource::EditorLineSource(const RichTextBox &txtPrompt, LineTable table, int width, int LineSpacing,
                                   QColor background, qreal devicePixelRatio)
    : m_txtPrompt(txtPrompt)
    , m_table(std::move(table))
    , m_width(width)
    , m_lineSpacing(LineSpacing)
    , m_background(background)
    , m_devicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
{
}

QImage EditorLineSource::renderLine(int index, int height)
{
    if (m_width <= 0 || height <= 0)
        return {};
    QImage image(m_width, height, QImage::Format_RGB32);
    image.setDevicePixelRatio(m_devicePixelRatio);
    QPainter painter(&image);
    // The logical size is rounded up to cover every device pixel: a width of 301 at ratio 2 gives
    // 151 columns.
    const int columns = int(std::ceil(m_width / m_devicePixelRatio));
    const int rows = int(std::ceil(height / m_devicePixelRatio));
    const bool inside = index >= 0 && index < m_table.lineCount();
    // An index outside the table draws a blank line covering every row except the spacing.
    const int lineHeight = inside ? m_table.LineHeights.at(index) : rows - m_lineSpacing;
    // Rows the line does not cover (asked for more than its height) are background too.
    if (rows > lineHeight + m_lineSpacing)
        painter.fillRect(QRect(0, 0, columns, rows), m_background);
    // The table's columns are read at the same index, so all of them must hold the row.
    if (inside) {
        RenderLine(painter, m_txtPrompt, m_twin, lineHeight, m_table.LineStarts.at(index), m_table.LineEnds.at(index),
                   m_table.LineWidths.at(index), m_background, false, columns, m_lineSpacing);
    } else {
        RenderLine(painter, m_txtPrompt, m_twin, lineHeight, 0, 0, 0, m_background, true, columns, m_lineSpacing);
    }
    return image;
}
