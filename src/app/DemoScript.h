#pragma once

#include "KorvaError.h"

#include <QString>

#include <optional>

struct Language;

inline constexpr QStringView kDemoScriptFileName = u"Demo.rtf";
inline constexpr QStringView kDemoDataFileName = u"Korva.dat";

// The version the stored demo scripts carry, and the version Load Demo puts in its place.
inline constexpr QStringView kDemoScriptVersionStringToBeReplaced = u"2.33";
inline constexpr QStringView kAppVersionNumber = u"2.4";

// Writes the demo script of a language into folder: its enciphered bytes as Korva.dat, then
// the deciphered script as Demo.rtf, replacing both. Returns the failure, if any.
std::optional<KorvaError> ExtractDemoScript(const Language &language, const QString &folder);
