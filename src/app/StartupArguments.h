#pragma once

#include <QString>
#include <QStringList>

// The argument text of the command line: the program's arguments joined with single blanks and
// trimmed, a leading and then a trailing double quote dropped. The whole text names one file; a
// relative name is taken from startingFolder (the folder Korva was started in), since Korva works
// in its program folder afterwards.
QString ArgumentText(const QStringList &arguments, const QString &startingFolder = {});

// True when the last blank-separated word of the argument text is "-DEBUGMODE" (any case).
bool IsDebugModeRequested(const QString &argumentText);

// The file the argument text names: the text without a trailing "-DEBUGMODE".
QString FileNameOfArgumentText(const QString &argumentText);
