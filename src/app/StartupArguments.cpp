/*
 * Turns the command-line arguments into one argument text, tells whether it ends with the debug
 * switch, and finds the file name it names. ArgumentText uses FileNameOfArgumentText to resolve a
 * relative file against the starting folder.
 */
#include "StartupArguments.h"

#include <QDir>

QString ArgumentText(const QStringList &arguments, const QString &startingFolder)
{
    QString text = arguments.join(u' ').trimmed();
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    const QString fileName = FileNameOfArgumentText(text);
    if (fileName.isEmpty() || startingFolder.isEmpty() || QDir::isAbsolutePath(fileName))
        return text;
    // The file name is the start of the text; what follows it (a switch) stays as it is.
    return QDir::cleanPath(QDir(startingFolder).absoluteFilePath(fileName)) + text.mid(fileName.size());
}

bool IsDebugModeRequested(const QString &argumentText)
{
    const QStringList words = argumentText.split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() && words.last().toUpper() == u"-DEBUGMODE";
}

QString FileNameOfArgumentText(const QString &argumentText)
{
    if (!IsDebugModeRequested(argumentText))
        return argumentText;
    // With no blank, lastIndexOf gives -1 and left(0) is empty, so a lone "-DEBUGMODE" names no
    // file.
    return argumentText.left(argumentText.lastIndexOf(u' ') + 1).trimmed();
}
