/*
 * Turns Qt file failures into KorvaError values and wraps whole-file reads and writes so that each
 * failure comes back in that form. FileError looks at the path on disk first, then at the device's
 * error code. When neither fits, it falls back to number 75 with Qt's own error text.
 */
#include "FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace {

KorvaError describe(int number, const char *what, const QString &path)
{
    return {number, QString::fromLatin1(what) + u": "_s + QDir::toNativeSeparators(path)};
}

} // namespace

KorvaError FileError(const QFileDevice &file, const QString &path)
{
    const QFileInfo info(path);
    // A missing parent folder wins over any device error and gives 76.
    if (!info.absoluteDir().exists())
        return describe(KorvaError::PathNotFound, "Path not found", path);
    switch (file.error()) {
    case QFileDevice::OpenError:
        // Reading a file that is not there gives 53; opening for writing may create the file, so
        // its absence is no error then.
        if (!info.exists() && !file.openMode().testFlag(QIODevice::WriteOnly))
            return describe(KorvaError::FileNotFound, "File not found", path);
        // For an existing file, being unreadable, or unwritable when writing, gives 70; for a new
        // file, an unwritable folder does.
        if (info.exists() ? !info.isReadable() || (file.openMode().testFlag(QIODevice::WriteOnly) && !info.isWritable())
                          : !QFileInfo(info.absolutePath()).isWritable())
            return describe(KorvaError::PermissionDenied, "Permission denied", path);
        break;
    case QFileDevice::PermissionsError:
        return describe(KorvaError::PermissionDenied, "Permission denied", path);
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        // Only a volume with no bytes left counts as full; other write failures fall through to
        // 75.
        if (QStorageInfo(info.absolutePath()).bytesAvailable() == 0)
            return describe(KorvaError::DiskFull, "Disk full", path);
        break;
    default:
        break;
    }
    return {KorvaError::PathFileAccessError,
            u"Path/File access error: "_s + QDir::toNativeSeparators(path) + u" ("_s + file.errorString() + u')'};
}

std::optional<KorvaError> ReadFileBytes(const QString &path, QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileError(file, path);
    content = file.readAll();
    // readAll can fail after a good open, which the device's error then shows.
    if (file.error() != QFileDevice::NoError)
        return FileError(file, path);
    return std::nullopt;
}

std::optional<KorvaError> WriteFileBytes(const QString &path, QByteArrayView content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), content.size()) != content.size() ||
        !file.commit())
        return FileError(file, path);
    return std::nullopt;
}
