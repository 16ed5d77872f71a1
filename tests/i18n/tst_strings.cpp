/*
 * Tests the string table: numbered texts looked up in the current language, every language's JSON
 * table checked against the English one, and the language list and choice driven by which help
 * files sit in a folder. The current language is global state set by SetCurrentLanguageCode, so
 * cleanup puts code 0 back after each test so that no test sees another's choice. The help files
 * that installHelp writes are left empty; these tests rely only on their names.
 */
#include "LanguageTable.h"
#include "StringTable.h"
#include "TestFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Creates an empty Korva_<code>.html in dir: opening for writing creates it, and QFile closes it
// when it goes out of scope. A failed QVERIFY here records the failure but returns only from this
// helper, so the calling test goes on.
void installHelp(const QTemporaryDir &dir, QStringView code)
{
    QFile file(dir.filePath(u"Korva_"_s + code + u".html"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The string table of a language, as Korva carries it.
QJsonObject stringTable(QStringView helpCode)
{
    // A missing or malformed resource gives a null document, so the result is an empty object,
    // which the isEmpty check in the completeness test reports with the language's key.
    return QJsonDocument::fromJson(ReadWholeFile(u":/i18n/strings_"_s + helpCode + u".json"_s)).object();
}

// The English table is the reference list of ids. Keys are JSON strings, so toInt turns "1000"
// into 1000.
QList<int> englishIds()
{
    QList<int> ids;
    const QJsonObject texts = stringTable(u"EN");
    for (const QString &key : texts.keys())
        ids.append(key.toInt());
    return ids;
}

} // namespace

class StringsTest : public QObject
{
    Q_OBJECT

private slots:
    // Code 0 is not a language's code; as the 4242 case in the lookup test shows, an unknown code
    // falls back to English.
    void cleanup() { SetCurrentLanguageCode(0); }

    void english_quotesTheTextsExactly_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addRow("menu title") << 2 << u"Fon&t"_s;
        QTest::addRow("dialog item") << 5 << u"Open..."_s;
        QTest::addRow("OK") << 84 << u"OK"_s;
        QTest::addRow("quit") << 108 << u"Quit Korva?"_s;
        QTest::addRow("display")
            << 110 << u"This Application Requires At Least DirectX Ver. 7, Please Install DirectX First"_s;
        QTest::addRow("last") << 153 << u"Please Wait..."_s;
        QTest::addRow("Korva's own")
            << 1000 << u"The file is damaged: Korva opened what could be read. Check the script before you use it."_s;
    }
    void english_quotesTheTextsExactly()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(LoadLocalizedString(id), text);
    }

    void everyLanguage_hasEveryStringTranslated()
    {
        const QList<int> ids = englishIds();
        // The classic table's 129 numbers, 0 to 153; Korva's own texts are numbered from 1000.
        QCOMPARE(std::count_if(ids.cbegin(), ids.cend(), [](int id) { return id <= 153; }), 129);
        for (const Language &language : Languages()) {
            const QJsonObject texts = stringTable(language.helpCode);
            QVERIFY2(!texts.isEmpty(), qPrintable(language.key.toString()));
            // Equal size, together with a non-empty text for every English id, means a table holds
            // exactly the English ids and no others.
            QCOMPARE(texts.size(), ids.size());
            int sameAsEnglish = 0;
            for (int id : ids) {
                const QString text = texts.value(QString::number(id)).toString();
                QVERIFY2(!text.isEmpty(), qPrintable(language.key + u' ' + QString::number(id)));
                // Counts the texts that are identical to English, so that untranslated tables are
                // caught below.
                sameAsEnglish += text == LocalizedStringForLanguage(EnglishLanguage().code, id) ? 1 : 0;
            }
            // A few words ("OK", "Korva") may stand as they are; the rest is translated.
            if (language.code != EnglishLanguage().code)
                QVERIFY2(sameAsEnglish <= 5, qPrintable(language.key.toString()));
        }
    }

    void lookup_followsTheCurrentLanguage()
    {
        // LanguageOfKey returns a pointer that is dereferenced directly, so the key must be in the
        // language table.
        SetCurrentLanguageCode(LanguageOfKey(u"GERMAN")->code);
        QCOMPARE(CurrentLanguageName(), u"Deutsch"_s);
        QVERIFY(LoadLocalizedString(85) != u"Cancel"_s);
        QCOMPARE(LoadLocalizedString(85), LocalizedStringForLanguage(1031, 85));
        // No language has code 4242, so both the lookup and the language name fall back to
        // English.
        SetCurrentLanguageCode(4242);
        QCOMPARE(LoadLocalizedString(85), u"Cancel"_s);
        QCOMPARE(CurrentLanguageName(), u"English"_s);
    }

    void availableLanguages_followTheInstalledHelpFiles()
    {
        QTemporaryDir dir;
        installHelp(dir, u"DE");
        installHelp(dir, u"EN");
        const QStringList entries = GetAvailableLanguages(dir.path());
        // The first entry is empty, and each installed language follows it. The order comes from
        // the language table, not from install order: DE is installed first but listed after
        // English.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0], QString());
        // An entry is the display name, exactly 100 spaces and the key, and LanguageKeyOfEntry
        // takes the key back out of it.
        QCOMPARE(entries[1], u"English"_s + QString(100, u' ') + u"ENGLISH"_s);
        QCOMPARE(entries[2], u"Deutsch"_s + QString(100, u' ') + u"GERMAN"_s);
        QCOMPARE(LanguageKeyOfEntry(entries[2]), u"GERMAN"_s);
        // With no folder, only the leading empty entry remains.
        QCOMPARE(GetAvailableLanguages(QString()), QStringList{QString()});
    }

    void chooseLanguage_fallsBackToEnglish_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expectedName");
        QTest::addRow("installed") << u"GERMAN"_s << u"Deutsch"_s;
        QTest::addRow("lower case") << u"german"_s << u"Deutsch"_s;
        // FRENCH is a known key, but its help file is not in dir, so the choice falls back to
        // English.
        QTest::addRow("help file missing") << u"FRENCH"_s << u"English"_s;
        QTest::addRow("empty") << QString() << u"English"_s;
        QTest::addRow("unknown") << u"KLINGON"_s << u"English"_s;
    }
    void chooseLanguage_fallsBackToEnglish()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expectedName);
        QTemporaryDir dir;
        installHelp(dir, u"EN");
        installHelp(dir, u"DE");
        // Japanese is made current first, so every row must actively switch languages; a
        // ChooseLanguage that did nothing would leave Japanese and fail even the fallback rows.
        SetCurrentLanguageCode(LanguageOfKey(u"JAPANESE")->code);
        ChooseLanguage(setting, dir.path());
        QCOMPARE(CurrentLanguageName(), expectedName);
    }
};

QTEST_GUILESS_MAIN(StringsTest)
#include "tst_strings.moc"
