/*
 * Holds the fixed table of interface languages, lookups by code and by key, the process-wide
 * current language, and the language list built from the help pages found in a folder.
 * ChooseLanguage sets the current code from a setting. ApplyCurrentLanguage then installs Qt's own
 * translations and the layout direction for that language.
 */
#include "LanguageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Row order is the list order, and English must stay first because EnglishLanguage takes the front
// row; every lookup scans the rows in order, so the first match wins.
constexpr std::array<Language, 10> kLanguages{{
    {u"ENGLISH", u"English", 1033, 0, u"EN", u"en", false},
    {u"SPANISH", u"Spanish", 1034, 3000, u"ES", u"es", false},
    {u"GERMAN", u"Deutsch", 1031, 6000, u"DE", u"de", false},
    {u"FRENCH", u"French", 1036, 9000, u"FR", u"fr", false},
    {u"JAPANESE", u"Japanese", 1041, 15000, u"JA", u"ja", false},
    {u"ITALIAN", u"Italian", 1040, 12000, u"IT", u"it", false},
    {u"ARABIC", u"Arabic", 1025, 18000, u"AR", u"ar", true},
    {u"RUSSIAN", u"Russian", 1049, 21000, u"RU", u"ru", false},
    {u"PORTUGUESE", u"Portuguese", 1070, 24000, u"PT", u"pt_BR", false},
    {u"CHINESE", u"Chinese", 2052, 27000, u"CN", u"zh_CN", false},
}};

// An entry is name, 100 blanks and key, so its last 50 characters hold only blanks and the key:
// "Deutsch" + 100 blanks + "GERMAN" gives 44 blanks and "GERMAN", trimmed to "GERMAN".
constexpr qsizetype kEntryPadding = 100;
constexpr qsizetype kEntryKeyLength = 50;

// 0 matches no row, so until a code is set CurrentLanguage resolves to English.
int g_currentLanguageCode = 0;

} // namespace

std::span<const Language> Languages()
{
    return kLanguages;
}

const Language &EnglishLanguage()
{
    return kLanguages.front();
}

const Language *FindLanguage(int code)
{
    for (const Language &language : kLanguages) {
        if (language.code == code)
            return &language;
    }
    return nullptr;
}

const Language &LanguageOfCode(int code)
{
    const Language *language = FindLanguage(code);
    return language ? *language : EnglishLanguage();
}

const Language *LanguageOfKey(QStringView key)
{
    for (const Language &language : kLanguages) {
        if (key.compare(language.key, Qt::CaseInsensitive) == 0)
            return &language;
    }
    return nullptr;
}

int CurrentLanguageCode()
{
    return g_currentLanguageCode;
}

QString CurrentLanguageName()
{
    return CurrentLanguage().displayName.toString();
}

void SetCurrentLanguageCode(int code)
{
    g_currentLanguageCode = code;
}

const Language &CurrentLanguage()
{
    return LanguageOfCode(g_currentLanguageCode);
}

QString HelpFilePath(const QString &folder, const Language &language, QStringView extension)
{
    return QDir(folder).filePath(u"Korva_"_s + language.helpCode + u'.' + extension);
}

QStringList GetAvailableLanguages(const QString &folder)
{
    QStringList entries{QString()};
    for (const Language &language : kLanguages) {
        if (QFileInfo::exists(HelpFilePath(folder, language)))
            entries.append(language.displayName + QString(kEntryPadding, u' ') + language.key);
    }
    return entries;
}

QString LanguageKeyOfEntry(const QString &entry)
{
    return entry.right(kEntryKeyLength).trimmed().toUpper();
}

void ChooseLanguage(const QString &setting, const QString &folder)
{
    const Language *chosen = LanguageOfKey(setting);
    const QStringList available = GetAvailableLanguages(folder);
    const bool installed =
        chosen && std::any_of(available.begin() + 1, available.end(),
                              [chosen](const QString &entry) { return LanguageKeyOfEntry(entry) == chosen->key; });
    // An unknown setting, or a language whose help page is missing, falls back to English without
    // checking for English's own page.
    SetCurrentLanguageCode(installed ? chosen->code : EnglishLanguage().code);
}

void ApplyCurrentLanguage()
{
    // Kept for the whole process because installTranslator does not take ownership; the previous
    // translator is removed first, so this can run again after each language change.
    static std::unique_ptr<QTranslator> qtTexts;
    if (qtTexts)
        QCoreApplication::removeTranslator(qtTexts.get());
    qtTexts = std::make_unique<QTranslator>();
    const Language &language = CurrentLanguage();
    // Without a Qt translation for the locale nothing is installed and Qt's texts stay
    // untranslated, but the direction is still set.
    if (qtTexts->load(u"qtbase_"_s + language.qtLocale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts.get());
    QGuiApplication::setLayoutDirection(language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}
