#pragma once

#include <QString>
#include <QStringList>

// The argument text of the command line: the program's arguments joined with single blanks and
// trimmed, a leading and then a trailing double quote dropped. The whole text names one file.
QString ArgumentText(const QStringList &arguments);

// True when the last blank-separated word of the argument text is "-DEBUGMODE" (any case).
bool IsDebugModeRequested(const QString &argumentText);
