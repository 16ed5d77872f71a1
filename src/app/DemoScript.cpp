/*
 * Copies the demo script of a language out of the program's resources into a folder as two files,
 * the enciphered bytes first and the deciphered script second, each through writeWhole, which
 * replaces a file only once all its bytes are written.
 */
#include "DemoScript.h"

#include "DemoCipher.h"
#include "FileErrors.h"
#include "LanguageTable.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

std::optional<KorvaError> writeWhole(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return std::nullopt;
    return FileError(file, path);
}

} // namespace

std::optional<KorvaError> ExtractDemoScript(const Language &language, const QString &folder)
{
    QFile resource(u":/demo/"_s + language.key + u".dat"_s);
    // A resource that cannot be opened yields empty bytes rather than an error, and both files are
    // still written.
    const QByteArray enciphered = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    const QDir dir(folder);
    // Korva.dat goes first; if it fails, Demo.rtf is left as it was.
    if (auto failure = writeWhole(dir.filePath(kDemoDataFileName.toString()), enciphered))
        return failure;
    return writeWhole(dir.filePath(kDemoScriptFileName.toString()), ApplyDemoCipher(enciphered));
}
