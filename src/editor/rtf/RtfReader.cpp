#include "RtfReader.h"

#include "RtfDocumentBuilder.h"
#include "RtfParser.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

qsizetype SkipBlanks(QByteArrayView data, qsizetype from)
{
    while (from < data.size() && IsBlank(data[from]))
        ++from;
    return from;
}

// Where "\rtf" stands in data that starts like an RTF document: "{", "\rtf", blanks and line
// breaks before and between them; -1 when data is no RTF.
qsizetype RtfWordPosition(QByteArrayView data)
{
    const qsizetype brace = SkipBlanks(data, 0);
    if (brace >= data.size() || data[brace] != '{')
        return -1;
    const qsizetype word = SkipBlanks(data, brace + 1);
    return data.sliced(word).startsWith("\\rtf") ? word : -1;
}

} // namespace

bool IsRtf(QByteArrayView data)
{
    return RtfWordPosition(data) >= 0;
}

namespace {

struct ReadOutcome
{
    bool endedWithParagraphMark = false;
    ReadIntegrity integrity = ReadIntegrity::Whole;
};

// Reads the RTF at the cursor; the caller holds the edit block, so that nothing is laid out while
// the document grows.
ReadOutcome ReadAtCursor(QByteArrayView rtf, QTextCursor &cursor, const TwipScale &scale)
{
    if (cursor.isNull() || rtf.isEmpty())
        return {};
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    RtfDetail::DocumentBuilder builder(cursor, scale);
    // The blanks between the document's brace and \rtf are no text of the document.
    const qsizetype rtfWord = RtfWordPosition(rtf);
    RtfDetail::Parser parser(rtfWord >= 0 ? rtf.sliced(rtfWord) : rtf, builder);
    if (rtfWord >= 0)
        parser.enterDocumentGroup();
    parser.run();
    return {parser.endedWithParagraphMark(), parser.foundDamage() ? ReadIntegrity::Damaged : ReadIntegrity::Whole};
}

} // namespace

void ReadRtf(QByteArrayView rtf, QTextCursor &cursor, const TwipScale &scale)
{
    cursor.beginEditBlock();
    ReadAtCursor(rtf, cursor, scale);
    cursor.endEditBlock();
}

ReadIntegrity ReadRtfDocument(QByteArrayView rtf, QTextDocument &document, const TwipScale &scale)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const ReadOutcome outcome = ReadAtCursor(rtf, cursor, scale);
    if (outcome.endedWithParagraphMark && document.blockCount() > 1 && document.lastBlock().length() == 1) {
        const QTextBlockFormat lastParagraph = document.lastBlock().previous().blockFormat();
        cursor.setPosition(document.characterCount() - 1);
        cursor.deletePreviousChar();
        cursor.setBlockFormat(lastParagraph);
    }
    cursor.endEditBlock();
    return outcome.integrity;
}
