#pragma once

#include "WordProcessor.h"

class QWidget;

// Word documents through LibreOffice: each conversion runs as its own process while a progress
// window names the file and offers Cancel; the main window keeps repainting meanwhile. A
// conversion that takes longer than the time limit (the setting WordConversionTimeLimit, in
// seconds, 300 by default) is ended with a message.
class LibreOfficeWordProcessor final : public WordProcessor
{
public:
    explicit LibreOfficeWordProcessor(QWidget &window);

    std::variant<QByteArray, KorvaError> ToRtf(const QString &path) override;
    std::optional<KorvaError> FromRtf(QByteArrayView rtf, const QString &path) override;

private:
    std::variant<QByteArray, KorvaError> convert(const QString &path, QByteArrayView document, bool toRtf);

    QWidget &m_window;
};
