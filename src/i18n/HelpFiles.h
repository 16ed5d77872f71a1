#pragma once

#include "KorvaError.h"

#include <QString>

#include <optional>

struct Language;

// Opens the help file of a language ("html" or "pdf") from the program folder with the desktop's
// open action (a file URL, never a shell); a file that is not there, or that nothing opens, is
// the failure returned.
std::optional<KorvaError> OpenHelpFile(const QString &programFolder, const Language &language, QStringView extension);
