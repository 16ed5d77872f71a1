/*
 * Packs a script's RTF and a session file into one length-prefixed container and splits such bytes
 * apart again. Parsing checks each length against the data before any part is copied, and reports
 * failures as KorvaError values that name the file.
 */
#include "DocumentContainer.h"

#include <QDir>
#include <QtEndian>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kLengthSize = 4;

void AppendLength(QByteArray &data, qsizetype length)
{
    // BuildDocumentContainer keeps each length within qint32, so the cast loses nothing.
    const auto value = qToLittleEndian(qint32(length));
    data.append(reinterpret_cast<const char *>(&value), kLengthSize);
}

// The length at offset, or empty when the data ends before it.
std::optional<qint64> LengthAt(QByteArrayView data, qsizetype offset)
{
    // This also holds when the data is shorter than four bytes, because size - 4 is then negative.
    if (offset > data.size() - kLengthSize)
        return std::nullopt;
    return qFromLittleEndian<qint32>(data.data() + offset);
}

KorvaError Failure(int number, const char *what, const QString &path)
{
    return {number, QString::fromLatin1(what) + u": "_s + QDir::toNativeSeparators(path)};
}

} // namespace

std::optional<QByteArray> BuildDocumentContainer(QByteArrayView rtf, QByteArrayView session)
{
    constexpr qsizetype kMaxPart = std::numeric_limits<qint32>::max();
    if (rtf.size() > kMaxPart || session.size() > kMaxPart)
        return std::nullopt;
    QByteArray data;
    data.reserve(2 * kLengthSize + rtf.size() + session.size());
    AppendLength(data, rtf.size());
    data.append(rtf);
    AppendLength(data, session.size());
    data.append(session);
    return data;
}

std::variant<DocumentContainer, KorvaError> ParseDocumentContainer(QByteArrayView data, const QString &path)
{
    const std::optional<qint64> rtfLength = LengthAt(data, 0);
    // A missing first length is not caught here; it leaves sessionLength empty, and the container
    // is then reported as cut short below.
    if (rtfLength && *rtfLength <= 0)
        return Failure(KorvaError::InvalidFileFormat, "Invalid file format (no script in the container)", path);
    const qint64 sessionOffset = kLengthSize + rtfLength.value_or(0);
    // Example: with 10 bytes and N = 3, the second length sits at offset 7 but needs bytes 7 to
    // 10, so it is empty and the container is cut short.
    const std::optional<qint64> sessionLength =
        rtfLength && sessionOffset <= data.size() ? LengthAt(data, qsizetype(sessionOffset)) : std::nullopt;
    if (sessionLength && *sessionLength < 0)
        return Failure(KorvaError::InvalidFileFormat, "Invalid file format (a negative length)", path);
    if (!sessionLength || sessionOffset + kLengthSize + *sessionLength > data.size())
        return Failure(KorvaError::InputPastEndOfFile, "Input past end of file (the container is cut short)", path);
    return DocumentContainer{
        data.sliced(kLengthSize, qsizetype(*rtfLength)).toByteArray(),
        data.sliced(qsizetype(sessionOffset + kLengthSize), qsizetype(*sessionLength)).toByteArray()};
}
