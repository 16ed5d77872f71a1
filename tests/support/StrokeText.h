#pragma once

#include <QString>
#include <QStringList>

// Strokes written readably in tests: '|' stands for the mode separator, '&' for the multi-key
// separator and '^' for the modifier separator. No key label uses these characters.
inline QString enc(QString readable)
{
    return readable.replace(u'|', QChar(0xFE)).replace(u'&', QChar(0xFD)).replace(u'^', QChar(0xFC));
}

inline QStringList enc(const QStringList &readable)
{
    QStringList strokes;
    for (const QString &entry : readable)
        strokes.append(enc(entry));
    return strokes;
}

inline QString readable(QString stroke)
{
    return stroke.replace(QChar(0xFE), u'|').replace(QChar(0xFD), u'&').replace(QChar(0xFC), u'^');
}
