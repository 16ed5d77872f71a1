/*
 * Tests the registry helpers, which store text values under a section and key through `QSettings`.
 * `init` gives each test function a new `TestSettings` before it runs, and `cleanup` destroys it
 * afterwards. The tests cover round trips, missing entries, values cut at a NUL, short binary
 * values and whether the application key exists.
 */
#include "Registry.h"
#include "TestSettings.h"

#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls `init` before every test function and `cleanup` after it.
    void init() { m_settings = std::make_unique<TestSettings>(); }
    void cleanup() { m_settings.reset(); }

    void saveThenGet_roundTripsText()
    {
        // Backslashes and non-ASCII letters must come back exactly as written.
        const QString text = u"C:\\Scripts\\Nachrichten – Ausgabe 3.rtf ü þ ý"_s;
        SaveRegistryValue(kApplicationKey, u"Init", u"LastFile", text);
        QCOMPARE(GetRegistryValue(kApplicationKey, u"Init", u"LastFile"), text);
    }

    void get_missingValueOrSection_isEmpty()
    {
        SaveRegistryValue(kApplicationKey, u"Init", u"BackColor", u"0"_s);
        QCOMPARE(GetRegistryValue(kApplicationKey, u"Init", u"Nothing"), QString());
        // A key stored in "Init" is not found when another section is asked for.
        QCOMPARE(GetRegistryValue(kApplicationKey, u"Other", u"BackColor"), QString());
    }

    void get_stopsAtTheFirstNul()
    {
        // The `_s` literal keeps its full length, so the embedded NUL is really stored. Reading
        // stops at it.
        SaveRegistryValue(kApplicationKey, u"Init", u"OpenWhiteTextFontName", u"Arial\0junk"_s);
        QCOMPARE(GetRegistryValue(kApplicationKey, u"Init", u"OpenWhiteTextFontName"), u"Arial"_s);
    }

    // Binary values of four bytes or fewer read as a little-endian signed 16-bit number. For
    // example, 2C 01 is 0x012C = 300, FF FF is -1 with the trailing zero bytes ignored, and a
    // single byte 07 is 7. Five bytes give empty text.
    void get_shortBinaryValue_readsAsSigned16_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::addRow("positive") << QByteArray("\x2c\x01", 2) << u"300"_s;
        QTest::addRow("negative") << QByteArray("\xff\xff\x00\x00", 4) << u"-1"_s;
        QTest::addRow("one byte") << QByteArray("\x07", 1) << u"7"_s;
        QTest::addRow("too long") << QByteArray("\x01\x02\x03\x04\x05", 5) << QString();
    }
    void get_shortBinaryValue_readsAsSigned16()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        // The raw bytes are written straight through `QSettings`, bypassing `SaveRegistryValue`,
        // which stores text.
        QSettings(u"Korva Teleprompter"_s, u"Korva"_s).setValue(u"Init/Binary"_s, data);
        QCOMPARE(GetRegistryValue(kApplicationKey, u"Init", u"Binary"), expected);
    }

    void keyExists_onlyAfterAWrite()
    {
        QVERIFY(!RegistryKeyExists(kApplicationKey));
        SaveRegistryValue(kApplicationKey, u"ActionAssignment", u"StartStopScroll", u"x"_s);
        QVERIFY(RegistryKeyExists(kApplicationKey));
        // A write to the application key does not make a different subkey path exist.
        QVERIFY(!RegistryKeyExists(u"Korva Teleprompter\\Other"));
    }

private:
    std::unique_ptr<TestSettings> m_settings;
};

QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"
