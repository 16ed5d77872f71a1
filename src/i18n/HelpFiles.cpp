/*
 * Checks that the language's help file exists as a regular file before asking the desktop to open
 * it, so a missing file and a file that nothing opens give different errors.
 */
#include "HelpFiles.h"

#include "LanguageTable.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

std::optional<KorvaError> OpenHelpFile(const QString &programFolder, const Language &language, QStringView extension)
{
    const QString path = HelpFilePath(programFolder, language, extension);
    if (!QFileInfo(path).isFile())
        return KorvaError{KorvaError::FileNotFound, u"File not found: "_s + path};
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return KorvaError{KorvaError::PathFileAccessError,
                          u"Path/File access error (no program opens it here): "_s + path};
    return std::nullopt;
}
