#include "modEngineVer2.h"

#include "RichTextBox.h"
#include "TextPositions.h"
#include "Twips.h"
#include "frmWait.h"
#include "modTopMostWindow.h"
#include "numbers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// How often the capture shows its progress and lets events in: often enough for the window to
// follow and a cancel to arrive at once, rarely enough to cost nothing against the capture.
constexpr qint64 kProgressIntervalMs = 25;

int textStartOf(const QTextBlock &block)
{
    return block.position() + block.blockNumber();
}

// The progress window, the event loop and the editor while a capture runs. Events come in only
// here; afterwards the capture checks whether they changed the text under it.
class CaptureSession final
{
public:
    CaptureSession(RichTextBox &txtPrompt, frmWait *progress)
        : m_txtPrompt(txtPrompt)
        , m_progress(progress)
        , m_selStart(txtPrompt.SelStart())
        , m_readOnly(txtPrompt.isReadOnly())
    {
        m_textChanged = QObject::connect(txtPrompt.document(), &QTextDocument::contentsChange,
                                         [this](int, int removed, int added) { m_changed |= removed || added; });
        // Typing during the capture would change the lines being measured.
        m_txtPrompt.setReadOnly(true);
    }
    ~CaptureSession()
    {
        QObject::disconnect(m_textChanged);
        if (m_progress) {
            SetTopMost(m_progress, false);
            QCoreApplication::processEvents();
            m_progress->hide();
            QCoreApplication::processEvents();
        }
        m_txtPrompt.setReadOnly(m_readOnly);
        m_txtPrompt.SetSelStart(m_selStart);
    }
    Q_DISABLE_COPY_MOVE(CaptureSession)

    // Shows the window topmost and gives the editor the focus, so that Escape reaches it.
    bool start()
    {
        if (m_progress) {
            m_progress->show();
            QCoreApplication::processEvents();
            SetTopMost(m_progress, true);
        }
        m_txtPrompt.setFocus();
        QCoreApplication::processEvents();
        m_clock.start();
        return !m_changed;
    }

    void setLineCount(int lines)
    {
        m_lines = lines;
        if (m_progress) {
            m_progress->pbWait().setRange(0, 2 * lines);
            m_progress->pbWait().setValue(0);
        }
    }

    // Counts line `line` (0-based) of the pass; shows it at the first line and then every
    // interval. False when the text changed meanwhile.
    bool step(QStringView pass, int line)
    {
        ++m_value;
        if (line != 0 && !m_clock.hasExpired(kProgressIntervalMs))
            return true;
        show(pass, line);
        return !m_changed;
    }

    // Shows the final count after a complete capture.
    void finish(QStringView pass) { show(pass, m_lines - 1); }

private:
    void show(QStringView pass, int line)
    {
        if (m_progress) {
            m_progress->pbWait().setValue(m_value);
            m_progress->lblWait().setText(pass % u" line "_s % QString::number(line + 1) % u" of "_s %
                                          QString::number(m_lines) % u"..."_s);
        }
        QCoreApplication::processEvents();
        m_clock.restart();
    }

    RichTextBox &m_txtPrompt;
    frmWait *m_progress;
    const int m_selStart;
    const bool m_readOnly;
    QMetaObject::Connection m_textChanged;
    bool m_changed = false;
    QElapsedTimer m_clock;
    int m_lines = 0;
    int m_value = 0;
};

// First pass: the range of every display line, block by block and line by line.
bool captureRanges(const QTextDocument &document, LineTable &table, int lines,
                   const std::function<bool()> &IsCalculatingCanceled, CaptureSession &session)
{
    int i = 0;
    for (QTextBlock block = document.begin(); block.isValid() && i < lines; block = block.next()) {
        const QTextLayout *layout = LaidOut(document, block);
        const int textStart = textStartOf(block);
        const int paragraphMark = block.length() - 1;
        const int blockLines = std::max(1, layout->lineCount());
        const QString text = blockLines > 1 ? block.text() : QString();
        for (int k = 0; k < blockLines && i < lines; ++k, ++i) {
            if (!session.step(u"Capturing", i) || IsCalculatingCanceled())
                return false;
            const QTextLine line = layout->lineAt(k);
            int end = paragraphMark;
            if (k + 1 < blockLines) {
                // A wrapped line ends where the next begins; one ended by a line break at that break.
                end = line.textStart() + line.textLength();
                if (end > line.textStart() && text.at(end - 1) == QChar::LineSeparator)
                    --end;
            }
            table.LineStarts[i] = textStart + (line.isValid() ? line.textStart() : 0);
            table.LineEnds[i] = textStart + end;
        }
    }
    return true;
}

// Text heights by character format, measured once per format and per font.
class HeightCache final
{
public:
    explicit HeightCache(const QTextDocument &document)
        : m_defaultFont(document.defaultFont())
    {
    }

    int height(int formatIndex, const QTextCharFormat &format)
    {
        if (const auto found = m_byFormat.constFind(formatIndex); found != m_byFormat.cend())
            return *found;
        const QFont font = format.font().resolve(m_defaultFont);
        auto byFont = m_byFont.constFind(font);
        if (byFont == m_byFont.cend())
            byFont = m_byFont.insert(font, CapturedLineHeight(QFontMetricsF(font).height()));
        m_byFormat.insert(formatIndex, *byFont);
        return *byFont;
    }

private:
    const QFont m_defaultFont;
    QHash<int, int> m_byFormat;
    QHash<QFont, int> m_byFont;
};

// A stretch of one block's characters in one format, in positions of the block.
struct Run
{
    int from;
    int to; // exclusive
    int height;
};

// The runs of a block, its paragraph mark last. The mark measures as the text it ends, the place
// where typing at the end of the paragraph goes on; an empty paragraph's as the paragraph itself.
void runsOf(const QTextBlock &block, HeightCache &heights, std::vector<Run> &runs)
{
    runs.clear();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int from = fragment.position() - block.position();
        runs.push_back(
            {from, from + fragment.length(), heights.height(fragment.charFormatIndex(), fragment.charFormat())});
    }
    const int mark = block.length() - 1;
    const int markHeight =
        runs.empty() ? heights.height(block.charFormatIndex(), block.charFormat()) : runs.back().height;
    runs.push_back({mark, mark + 1, markHeight});
}

// Second pass: the height and width of every line, from the ranges of the first.
bool captureHeights(const QTextDocument &document, LineTable &table, int lines, int widthTwips,
                    const std::function<bool()> &IsCalculatingCanceled, CaptureSession &session)
{
    HeightCache heights(document);
    std::vector<Run> runs;
    QTextBlock block;
    int textStart = 0;
    size_t first = 0; // the first run not wholly before the line
    for (int i = 0; i < lines; ++i) {
        if (!session.step(u"Parsing", i) || IsCalculatingCanceled())
            return false;
        const int lineStart = table.LineStarts[i];
        if (!block.isValid() || lineStart > textStart + block.length() - 1) {
            block = block.isValid() ? block.next() : document.begin();
            while (block.isValid() && lineStart > textStartOf(block) + block.length() - 1)
                block = block.next();
            if (!block.isValid())
                return false;
            textStart = textStartOf(block);
            runsOf(block, heights, runs);
            first = 0;
        }
        const int from = lineStart - textStart;
        const int last = table.LineEnds[i] - textStart; // measured too
        while (first + 1 < runs.size() && runs[first].to <= from)
            ++first;
        int height = 0;
        for (size_t r = first; r < runs.size() && runs[r].from <= last; ++r) {
            if (IsCalculatingCanceled())
                return false;
            height = std::max(height, runs[r].height);
        }
        table.LineHeights[i] = height;
        table.LineWidths[i] = widthTwips;
    }
    return true;
}

// The horizontal alignment the editor shows for a paragraph.
Qt::Alignment horizontalAlignmentOf(const QTextBlock &block)
{
    return block.blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
}

// Copies the blocks first..last with their formats and text into `twin`, which is emptied first.
// List and frame references of the source mean nothing in the twin and are dropped.
void copyBlocks(const QTextBlock &first, const QTextBlock &last, QTextDocument &twin, bool centred)
{
    twin.clear();
    QTextCursor cursor(&twin);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setObjectIndex(-1);
        if (centred)
            format.setAlignment(Qt::AlignHCenter);
        if (block == first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(block.charFormat());
        } else {
            cursor.insertBlock(format, block.charFormat());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            cursor.insertText(it.fragment().text(), it.fragment().charFormat());
        if (block == last)
            break;
    }
}

} // namespace

bool CaptureLines(RichTextBox &txtPrompt, LineTable &table, const std::function<bool()> &IsCalculatingCanceled,
                  frmWait *progress)
{
    const QTextDocument &document = *txtPrompt.document();
    CaptureSession session(txtPrompt, progress);
    if (!session.start())
        return false;
    const int lines = txtPrompt.GetLineCount();
    table.resize(lines);
    session.setLineCount(lines);
    if (!captureRanges(document, table, lines, IsCalculatingCanceled, session))
        return false;
    if (!captureHeights(document, table, lines, CaptureWidthTwips(txtPrompt), IsCalculatingCanceled, session))
        return false;
    session.finish(u"Parsing");
    return true;
}

bool CaptureLines(RichTextBox &txtPrompt, LineTable &table, const std::function<bool()> &IsCalculatingCanceled)
{
    const auto progress = std::make_unique<frmWait>(txtPrompt.window());
    return CaptureLines(txtPrompt, table, IsCalculatingCanceled, progress.get());
}

int CaptureWidthTwips(const RichTextBox &txtPrompt)
{
    return RoundHalfEven(txtPrompt.viewport()->width() * ScreenTwipScale().horizontal);
}

bool IsCapturedAtPresentWidth(const LineTable &table, const RichTextBox &txtPrompt)
{
    return table.lineCount() > 0 && table.LineWidths.at(0) == CaptureWidthTwips(txtPrompt);
}

int CapturedLineHeight(qreal textHeight)
{
    const int v = RoundHalfEven(textHeight);
    const int w = RoundHalfEven(0.2 * v);
    return v + w;
}

LineTwin::LineTwin()
{
    m_document.setUndoRedoEnabled(false); // it is only ever replaced
}

LineTwin::~LineTwin()
{
    QObject::disconnect(m_sourceChanged);
}

void LineTwin::forget()
{
    m_source = nullptr;
    QObject::disconnect(m_sourceChanged);
}

const QTextDocument &LineTwin::layOut(const QTextDocument &source, const QTextBlock &first, const QTextBlock &last,
                                      int widthPixels, bool centred)
{
    if (m_source == &source && m_firstBlock == first.blockNumber() && m_lastBlock == last.blockNumber() &&
        m_widthPixels == widthPixels && m_centred == centred)
        return m_document;
    forget();
    m_document.setDefaultFont(source.defaultFont());
    m_document.setDefaultTextOption(source.defaultTextOption());
    m_document.setDocumentMargin(source.documentMargin());
    m_document.setIndentWidth(source.indentWidth());
    copyBlocks(first, last, m_document, centred);
    m_document.setTextWidth(widthPixels);
    m_source = &source;
    m_sourceChanged = QObject::connect(&source, &QTextDocument::contentsChange, [this] { forget(); });
    m_firstBlock = first.blockNumber();
    m_lastBlock = last.blockNumber();
    m_widthPixels = widthPixels;
    m_centred = centred;
    return m_document;
}

void RenderLine(QPainter &target, const RichTextBox &txtPrompt, LineTwin &txtPromptTemp, int height, int start, int end,
                int width, const QColor &background, bool blank, int ScreenWidth, int LineSpacing)
{
    target.fillRect(QRect(0, 0, ScreenWidth, height + LineSpacing), background);
    if (blank)
        return;
    const QTextDocument &document = *txtPrompt.document();
    const int length = end == -1 ? TextLength(document) + 1 - start : end - start;
    if (length <= 0)
        return;
    int from = DocumentPositionOf(document, start);
    int to = DocumentPositionOf(document, start + length);
    if (to <= from)
        return;

    const QTextBlock firstBlock = document.findBlock(from);
    const QTextBlock lastBlock = document.findBlock(to - 1);
    bool mixed = false;
    for (QTextBlock block = firstBlock.next(); block.isValid() && !mixed && block.position() <= lastBlock.position();
         block = block.next())
        mixed = horizontalAlignmentOf(block) != horizontalAlignmentOf(firstBlock);

    const qreal widthPixels = width / ScreenTwipScale().horizontal;
    const QTextDocument &twin = txtPromptTemp.layOut(document, firstBlock, lastBlock, qRound(widthPixels), mixed);
    from -= firstBlock.position();
    to -= firstBlock.position();
    const QTextBlock twinFirst = twin.findBlock(from);
    const QTextBlock twinLast = twin.findBlock(to - 1);
    const QTextLayout *firstLayout = LaidOut(twin, twinFirst);
    const QTextLine firstLine = firstLayout->lineForTextPosition(from - twinFirst.position());
    if (!firstLine.isValid())
        return;
    const qreal top = firstLayout->position().y() + firstLine.y();

    target.save();
    target.setClipRect(QRectF(0, 0, widthPixels, height), Qt::IntersectClip);
    target.setPen(txtPrompt.palette().color(QPalette::Text));
    for (QTextBlock block = twinFirst; block.isValid() && block.position() <= twinLast.position();
         block = block.next()) {
        const QTextLayout *layout = LaidOut(twin, block);
        const int firstIndex = block == twinFirst ? firstLine.lineNumber() : 0;
        const int lastIndex = block == twinLast ? layout->lineForTextPosition(to - 1 - block.position()).lineNumber()
                                                : layout->lineCount() - 1;
        const QPointF origin = layout->position() - QPointF(0, top);
        for (int k = firstIndex; k <= lastIndex; ++k) {
            const QTextLine line = layout->lineAt(k);
            if (line.y() + origin.y() >= height)
                break;
            line.draw(&target, origin);
        }
    }
    target.restore();
}
