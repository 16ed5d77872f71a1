#include "RtfReader.h"

#include "RtfDocumentBuilder.h"
#include "RtfParser.h"

#include <QTextCursor>

bool IsRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

void ReadRtf(QByteArrayView rtf, QTextCursor &cursor, const TwipScale &scale)
{
    if (cursor.isNull() || rtf.isEmpty())
        return;
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    RtfDetail::DocumentBuilder builder(cursor, scale);
    RtfDetail::Parser(rtf, builder).run();
    cursor.endEditBlock();
}
