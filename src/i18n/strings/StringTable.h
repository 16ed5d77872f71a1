#pragma once

#include <QString>

// The text of string number id in the current interface language. Every number Korva uses
// exists in all ten languages; a number missing from a language falls back to English.
QString LoadLocalizedString(int id);

// The text of string number id in the language of the given code (English for unknown codes).
QString LocalizedStringForLanguage(int languageCode, int id);
