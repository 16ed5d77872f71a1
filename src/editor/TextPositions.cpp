/*
 * Converts between document positions and Text positions, where each paragraph break takes two
 * characters in Text, and builds Text for a range. A block's Text start is its document position
 * plus its block number, since each earlier break adds one character. The reverse direction
 * searches blocks for that start.
 */
#include "TextPositions.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar kLineBreakInText = u'\v';
constexpr QStringView kParagraphBreakInText = u"\r\n";

// Where block number n starts in Text: its document position plus one for each earlier break.
int textStartOf(const QTextBlock &block)
{
    return block.position() + block.blockNumber();
}

QString textOfBlockPart(const QTextBlock &block, int from, int to)
{
    // from and to are document positions, so mid needs them relative to the block.
    QString part = block.text().mid(from - block.position(), to - from);
    part.replace(QChar::LineSeparator, kLineBreakInText);
    return part;
}

} // namespace

int TextPositionOf(const QTextDocument &document, int documentPosition)
{
    // The document's last position lies after its final text, so clamping keeps findBlock valid.
    // For "ab" and "cd" in two blocks, document position 4 ('d') is in block 1 and gives Text
    // position 5, as in "ab\r\ncd".
    const int clamped = std::clamp(documentPosition, 0, document.characterCount() - 1);
    return clamped + document.findBlock(clamped).blockNumber();
}

int DocumentPositionOf(const QTextDocument &document, int textPosition)
{
    if (textPosition <= 0)
        return 0;
    // The last block whose Text start is at or before textPosition.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        // Rounding up makes low move every step, so the loop ends when high is low plus one.
        const int middle = (low + high + 1) / 2;
        if (textStartOf(document.findBlockByNumber(middle)) <= textPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    // With "ab\r\ncd", Text position 3 (the LF) lies before block 1's start of 4, so it maps to
    // block 0, and the offset is clamped to 2, its end.
    const int offset = std::min(textPosition - textStartOf(block), block.length() - 1);
    return block.position() + offset;
}

int TextLength(const QTextDocument &document)
{
    return TextPositionOf(document, document.characterCount() - 1);
}

QString TextOfRange(const QTextDocument &document, int from, int to)
{
    const int end = std::clamp(to, 0, document.characterCount() - 1);
    QString text;
    for (QTextBlock block = document.findBlock(std::max(from, 0)); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int blockEnd = block.position() + block.length() - 1; // the paragraph break
        text += textOfBlockPart(block, std::max(from, block.position()), std::min(end, blockEnd));
        // The last block's break lies beyond the clamped end, so it is never appended.
        if (blockEnd < end)
            text += kParagraphBreakInText;
    }
    return text;
}

QString DocumentTextOf(const QString &text)
{
    QString result = text;
    // CR LF goes first so it becomes one paragraph break, not two.
    result.replace(u"\r\n"_s, u"\n"_s);
    result.replace(u'\r', u'\n');
    result.replace(kLineBreakInText, QChar::LineSeparator);
    return result;
}

QTextLayout *LaidOut(const QTextDocument &document, const QTextBlock &block)
{
    // The rectangle is discarded; the call only forces the block to be laid out.
    document.documentLayout()->blockBoundingRect(block);
    return block.layout();
}
