#pragma once

#include "KorvaError.h"

#include <QByteArray>

#include <optional>
#include <variant>

// The word processor that turns Word documents (.doc, .docx) into RTF and back, an outside program.
class WordProcessor
{
public:
    virtual ~WordProcessor() = default;

    // The document at path as RTF, or the failure (KorvaError::UserInterrupt when the user
    // cancelled); the file itself is left alone.
    virtual std::variant<QByteArray, KorvaError> ToRtf(const QString &path) = 0;
    // Writes the RTF as a Word document at path, in the format its ending names; a failure leaves
    // an existing file as it was.
    virtual std::optional<KorvaError> FromRtf(QByteArrayView rtf, const QString &path) = 0;
};
