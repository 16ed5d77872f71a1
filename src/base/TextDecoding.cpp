/*
 * Decodes bytes of unknown origin by trying a byte order mark, then strict UTF-8, then
 * Windows-1252.
 */
#include "TextDecoding.h"

#include <QStringDecoder>

QString DecodeText(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.sliced(3));
    if (data.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(data.sliced(2));
    if (data.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(data.sliced(2));
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString text = utf8(data);
    // hasError reports any invalid sequence in the whole input, so one bad byte sends all of it to
    // the fallback.
    if (!utf8.hasError())
        return text;
    auto windows1252 = QStringDecoder("windows-1252");
    return windows1252.isValid() ? QString(windows1252(data)) : QString::fromLatin1(data);
}
