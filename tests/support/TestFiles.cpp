/*
 * Reads and writes whole files for tests; a read failure gives empty bytes, and a write failure
 * ends the program.
 */
#include "TestFiles.h"

#include <QFile>

QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString WriteWholeFile(const QString &path, QByteArrayView content)
{
    QFile file(path);
    // A short write fails just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), content.size()) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
