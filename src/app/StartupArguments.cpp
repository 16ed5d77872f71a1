#include "StartupArguments.h"

QString ArgumentText(const QStringList &arguments)
{
    QString text = arguments.join(u' ').trimmed();
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

bool IsDebugModeRequested(const QString &argumentText)
{
    const QStringList words = argumentText.split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() && words.last().toUpper() == u"-DEBUGMODE";
}
