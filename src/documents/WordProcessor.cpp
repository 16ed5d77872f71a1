/*
 * A WordProcessor that never converts: both ToRtf and FromRtf fail at once with error 429, which
 * names the path with native separators. FromRtf ignores the RTF and never touches the file.
 * MissingWordProcessor returns one as an owned pointer.
 */
#include "WordProcessor.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// The classic number for a word processor that cannot be started.
constexpr int kCannotCreateObject = 429;

KorvaError Unavailable(const QString &path)
{
    return {kCannotCreateObject,
            u"No word processor for Word documents is available: "_s + QDir::toNativeSeparators(path)};
}

class Missing final : public WordProcessor
{
public:
    std::variant<QByteArray, KorvaError> ToRtf(const QString &path) override { return Unavailable(path); }
    std::optional<KorvaError> FromRtf(QByteArrayView, const QString &path) override { return Unavailable(path); }
};

} // namespace

std::unique_ptr<WordProcessor> MissingWordProcessor()
{
    return std::make_unique<Missing>();
}
