#pragma once

#include "KorvaError.h"

#include <QByteArray>

#include <optional>
#include <variant>

// A document container (.kvd): a script's RTF and a session state file in one file. It holds N, the
// N bytes of the RTF, M and the M bytes of the session file, the lengths as 32-bit signed
// little-endian integers; there is no signature.
struct DocumentContainer
{
    QByteArray rtf;
    QByteArray session;
};

// The container's bytes; empty when a part is too long for its length field (2 GiB).
std::optional<QByteArray> BuildDocumentContainer(QByteArrayView rtf, QByteArrayView session);

// The two parts of a container's bytes, or the failure in the error form (path names the file): a
// first length of 0 or less, a negative second length, or lengths beyond the data. Nothing is
// allocated before the lengths are known to fit.
std::variant<DocumentContainer, KorvaError> ParseDocumentContainer(QByteArrayView data, const QString &path);
