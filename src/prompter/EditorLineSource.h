#pragma once

#include "LineTable.h"
#include "ScrollEngine.h"
#include "modEngineVer2.h"

#include <QColor>

class RichTextBox;

// The prompter's lines drawn from the script editor: line i of the captured table as RenderLine
// draws it, at the output's device pixel ratio so that text stays crisp on scaled screens.
class EditorLineSource final : public LineSource
{
public:
    // `width` is the band's width W in device pixels; the table, LineSpacing and the text in
    // logical pixels. The editor must keep its text while the source is used.
    EditorLineSource(const RichTextBox &txtPrompt, LineTable table, int width, int LineSpacing, QColor background,
                     qreal devicePixelRatio = 1.0);
    Q_DISABLE_COPY_MOVE(EditorLineSource)

    // An RGB32 image of W × height device pixels.
    QImage renderLine(int index, int height) override;

private:
    const RichTextBox &m_txtPrompt;
    const LineTable m_table;
    const int m_width;
    const int m_lineSpacing;
    const QColor m_background;
    const qreal m_devicePixelRatio;
    LineTwin m_twin;
};
