#pragma once

#include <QString>
#include <QStringList>

#include <span>

// One interface language of Korva.
struct Language
{
    QStringView key;         // stored in the settings as CurrentLanguage
    QStringView displayName; // shown in the language list and the About box
    int code;                // Korva's internal language code
    int offset;              // where the language's block starts in the string numbering
    QStringView helpCode;    // part of the help file name Korva_<helpCode>.html
    QStringView qtLocale;    // the locale of Qt's own texts (standard buttons, common dialogs)
    bool rightToLeft;
};

// The ten languages in the order of the language list; English first.
std::span<const Language> Languages();
const Language &EnglishLanguage();

// The row of a language code, or nullptr for any other code.
const Language *FindLanguage(int code);
// The row of a language code; English for any other code.
const Language &LanguageOfCode(int code);
// The row whose key equals key without regard to case, or nullptr.
const Language *LanguageOfKey(QStringView key);

// The process's interface language. The name always follows the code.
int CurrentLanguageCode();
QString CurrentLanguageName();
void SetCurrentLanguageCode(int code);
const Language &CurrentLanguage();

// The help page of a language in folder (which may or may not exist), or its PDF ("pdf").
QString HelpFilePath(const QString &folder, const Language &language, QStringView extension = u"html");

// The language list: element 0 empty, then for each language whose help page is in folder, in
// table order, the display name, 100 blanks and the key.
QStringList GetAvailableLanguages(const QString &folder);
// The key held in a language-list entry: its last 50 characters, trimmed and upper-cased.
QString LanguageKeyOfEntry(const QString &entry);

// Makes the application follow the current language: Qt's own texts in that language, and the
// layout right to left for Arabic.
void ApplyCurrentLanguage();

// Chooses the interface language from the CurrentLanguage setting: its language when that
// language's help page is installed in folder, else English.
void ChooseLanguage(const QString &setting, const QString &folder);
