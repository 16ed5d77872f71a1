#pragma once

#include "LineTable.h"

#include <QPointer>
#include <QTextDocument>
#include <QtGlobal>

#include <functional>

class QColor;
class QPainter;
class QTextBlock;
class RichTextBox;
class frmWait;

// The bridge between the script editor txtPrompt and the prompter: the prompter never lays text
// out itself. Before a run CaptureLines records the editor's display lines (the lines of its own
// layout at its wrap width), and during the run RenderLine draws one of them as the editor shows
// it. Positions are Text positions (a paragraph break counts two).

// Fills `table` with the editor's display lines: for each, its range, its height in pixels by
// CapturedLineHeight over the characters LineStarts..LineEnds (the one at LineEnds included) and
// the editor's client width in twips. Runs in two passes, "Capturing" the ranges and "Parsing"
// the heights, counting `progress` (if any) up to twice the line count. `IsCalculatingCanceled`
// is asked once per line and once per run of equal format; it can only turn true while events are
// let in, which happens about every 25 ms. While it runs the progress window stands topmost over
// the desktop and the editor is read-only; afterwards the window is hidden and the editor's
// selection collapses to its start.
// Returns true when the table is complete; false on cancel, or when the text changed while events
// were let in; the rows not reached then keep 0 and the table is unusable.
bool CaptureLines(RichTextBox &txtPrompt, LineTable &table, const std::function<bool()> &IsCalculatingCanceled,
                  frmWait *progress);
// The same with a progress window of its own over the editor's window, deleted before it returns.
bool CaptureLines(RichTextBox &txtPrompt, LineTable &table, const std::function<bool()> &IsCalculatingCanceled);

// The width the capture records for the editor as it is now: its client width in twips.
int CaptureWidthTwips(const RichTextBox &txtPrompt);
// True when `table` holds the editor's display lines as they are laid out now: captured at the
// editor's present width. A change of the text or its formats is the caller's to track.
bool IsCapturedAtPresentWidth(const LineTable &table, const RichTextBox &txtPrompt);

// The height of a line whose tallest character has a font of `textHeight` pixels: the text
// height rounded, plus 20 % of that rounded (both halves to even), so 29 gives 35.
int CapturedLineHeight(qreal textHeight);

// The editor's hidden twin for RenderLine: the paragraphs of a captured line are laid out here
// again, on their own, at the width the line was captured at, so that the prompter shows each
// line as the capture measured it whatever the editor's own layout has become since. It keeps the
// paragraphs it laid out last, as the lines of one paragraph come one after another, until they
// or the source document change.
class LineTwin final
{
public:
    LineTwin();
    ~LineTwin();
    Q_DISABLE_COPY_MOVE(LineTwin)

    // The blocks first..last of `source` laid out at widthPixels, all centred when asked; a
    // position p of the source is p - first.position() here.
    const QTextDocument &layOut(const QTextDocument &source, const QTextBlock &first, const QTextBlock &last,
                                int widthPixels, bool centred);

private:
    void forget();

    QTextDocument m_document;
    QPointer<const QTextDocument> m_source;
    QMetaObject::Connection m_sourceChanged;
    int m_firstBlock = -1;
    int m_lastBlock = -1;
    int m_widthPixels = -1;
    bool m_centred = false;
};

// Draws one display line for the prompter into `target` (in its logical pixels): the background
// over (0, 0) to (ScreenWidth, height + LineSpacing), then, unless `blank`, the lines covering Text
// positions start..end (end -1: to the end of the text) of their paragraphs as the twin lays them
// out at `width` twips, with their top-left at (0, 0), clipped to `width` twips and `height`
// pixels. When the range spans paragraphs of different alignment, its lines are centred.
void RenderLine(QPainter &target, const RichTextBox &txtPrompt, LineTwin &txtPromptTemp, int height, int start, int end,
                int width, const QColor &background, bool blank, int ScreenWidth, int LineSpacing);
