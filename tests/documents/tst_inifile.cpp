/*
 * Tests `IniFile` and the file helpers built on it. Lookups ignore the case of section and key
 * names, trim blanks and strip a matching pair of quotes. `SetValue` changes only the line it
 * touches, and `ToUtf8` writes the text out. `ReadINI` and `WriteINI` do the same on disk, keeping
 * the file's own line ends and reporting failures as `KorvaError`. `IniNumber` formats numbers
 * with a point under any locale.
 */
#include "IniFile.h"
#include "TestFiles.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The sample has a comment line, a value padded with blanks, double and single quotes, a lone
// opening quote, an empty value and a section whose key is the very last line, all with CR LF line
// ends.
constexpr char kSession[] = "; written by hand\r\n"
                            "[Editing]\r\n"
                            "FontName = Arial \r\n"
                            "FontSize=\"12.5\"\r\n"
                            "\r\n"
                            "[General]\r\n"
                            "Speed='7'\r\n"
                            "Note=\"half quoted\r\n"
                            "Empty=\r\n"
                            "\r\n"
                            "[ShortCuts_1]\r\n"
                            "Name=Opening\r\n";

} // namespace

class IniFileTest : public QObject
{
    Q_OBJECT

private slots:
    void value_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addRow("blanks trimmed") << u"Editing"_s << u"FontName"_s << u"Arial"_s;
        QTest::addRow("names in any case") << u"eDITING"_s << u"fontname"_s << u"Arial"_s;
        QTest::addRow("double quotes stripped") << u"Editing"_s << u"FontSize"_s << u"12.5"_s;
        QTest::addRow("single quotes stripped") << u"General"_s << u"Speed"_s << u"7"_s;
        // A quote is stripped only when the value both starts and ends with it.
        QTest::addRow("one quote stays") << u"General"_s << u"Note"_s << u"\"half quoted"_s;
        QTest::addRow("empty value") << u"General"_s << u"Empty"_s << QString();
        QTest::addRow("missing key") << u"General"_s << u"Sensitivity"_s << QString();
        // A lookup finds keys only inside the section it names.
        QTest::addRow("key of another section") << u"General"_s << u"FontName"_s << QString();
        QTest::addRow("missing section") << u"Display"_s << u"Speed"_s << QString();
        QTest::addRow("last line") << u"ShortCuts_1"_s << u"Name"_s << u"Opening"_s;
    }
    void value()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(IniFile(kSession).Value(section, key), value);
    }

    // `SetValue` keeps the first 254 characters, and the cut holds after writing with `ToUtf8` and
    // reading back.
    void value_isCutTo254Characters()
    {
        const QString longText(300, u'x');
        IniFile ini;
        ini.SetValue(u"RunLists_1", u"PathLocation", longText);
        QCOMPARE(ini.Value(u"RunLists_1", u"PathLocation"), longText.first(254));
        QCOMPARE(IniFile(ini.ToUtf8()).Value(u"RunLists_1", u"PathLocation"), longText.first(254));
    }

    void windowsFile_readsAsWindows1252()
    {
        // A controller profile written on Windows: code page 1252, CR LF, separator bytes.
        const QByteArray profile = "[Keys]\r\nStroke=Ctrl\xFE"
                                   "A\xFD"
                                   "B\xFC\r\nName=Caf\xE9\r\n";
        const IniFile ini(profile);
        QCOMPARE(ini.Value(u"Keys", u"Stroke"), u"Ctrl\u00FEA\u00FDB\u00FC"_s);
        QCOMPARE(ini.Value(u"Keys", u"Name"), u"Café"_s);
    }

    void byteOrderMarks_areNotText()
    {
        // UTF-16 with its mark repeated: every leading mark goes, and a second write changes nothing.
        const IniFile ini("\xFE\xFF\xFE\xFF\xFE\xFF\0[\0K\0]"_ba);
        // The output is UTF-8 with a CR LF added to the last line, and it carries no mark.
        QCOMPARE(ini.ToUtf8(), "[K]\r\n"_ba);
        QCOMPARE(IniFile(ini.ToUtf8()).ToUtf8(), ini.ToUtf8());
    }

    void setValue_keepsEverythingElse_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        // The replaced line takes the key name as passed ("FONTSIZE"), and the new value is
        // written without quotes.
        QTest::addRow("key replaced in place") << u"editing"_s << u"FONTSIZE"_s << u"14"_s
                                               << QByteArray(kSession).replace("FontSize=\"12.5\"", "FONTSIZE=14");
        // The new key goes after the section's last key line, before the blank line that separates
        // it from the next section.
        QTest::addRow("new key after the section's last line")
            << u"Editing"_s << u"FontBold"_s << u"TRUE"_s
            << QByteArray(kSession).replace("\"12.5\"\r\n", "\"12.5\"\r\nFontBold=TRUE\r\n");
        // An unknown section is added at the end of the text together with its key.
        QTest::addRow("new section at the end") << u"Display"_s << u"PrimaryMode"_s << u"MIRROR"_s
                                                << QByteArray(kSession) + "[Display]\r\nPrimaryMode=MIRROR\r\n";
        // Only the text before the first line break is kept, so a value cannot add lines or
        // sections of its own.
        QTest::addRow("a line break ends the value")
            << u"ShortCuts_1"_s << u"PreviewText"_s << u"first line\r\n[Injected]\nKey=1"_s
            << QByteArray(kSession) + "PreviewText=first line\r\n";
    }
    void setValue_keepsEverythingElse()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        IniFile ini(kSession);
        ini.SetValue(section, key, value);
        QCOMPARE(ini.ToUtf8(), expected);
    }

    void files_roundTripAnyScript()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"session.kvs"_s);
        const QString names[] = {u"Вечерние новости"_s, u"夜のニュース.rtf"_s, u"نشرة الأخبار"_s};
        for (const QString &name : names)
            QCOMPARE(WriteINI(path, u"RunLists_1", name, name), std::nullopt);
        for (const QString &name : names)
            QCOMPARE(ReadINI(path, u"runlists_1", name), name);
        // A file that did not exist before is written with CR LF line ends.
        QVERIFY(ReadWholeFile(path).startsWith("[RunLists_1]\r\n"));
        // Reading from a missing file gives empty text.
        QCOMPARE(ReadINI(dir.filePath(u"missing.kvs"_s), u"RunLists_1", names[0]), QString());
    }

    void files_keepTheirLineEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"unix.kvs"_s);
        WriteWholeFile(path, "[General]\nSpeed=3\n");
        // The file uses LF only, so the added line ends with LF as well.
        QCOMPARE(WriteINI(path, u"General", u"Sensitivity", u"9"), std::nullopt);
        QCOMPARE(ReadWholeFile(path), "[General]\nSpeed=3\nSensitivity=9\n"_ba);
    }

    void failedWrite_isReported()
    {
        QTemporaryDir dir;
        // Writing to a folder path fails and returns an error whose message has the usual "Error :
        // " form.
        const auto onAFolder = WriteINI(dir.path(), u"General", u"Speed", u"9");
        QVERIFY(onAFolder);
        QVERIFY(onAFolder->messageText().startsWith(u"Error : "_s));
        const auto noFolder = WriteINI(dir.filePath(u"no/such/session.kvs"_s), u"General", u"Speed", u"9");
        QVERIFY(noFolder);
        // A path through folders that do not exist gives error number 76.
        QCOMPARE(noFolder->number, 76);
    }

    void iniNumber_usesAPointWhateverTheLocale_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("whole") << 12.0 << u"12"_s;
        QTest::addRow("fraction") << 10.5 << u"10.5"_s;
        QTest::addRow("negative") << -1440.0 << u"-1440"_s;
        QTest::addRow("colour") << 16777215.0 << u"16777215"_s;
        // Large values are written in full digits, with no exponent.
        QTest::addRow("large") << 1e20 << u"100000000000000000000"_s;
    }
    void iniNumber_usesAPointWhateverTheLocale()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // German uses a comma as its decimal mark, so this checks that `IniNumber` ignores the
        // default locale. The C locale is restored afterwards.
        QLocale::setDefault(QLocale::German);
        QCOMPARE(IniNumber(value), text);
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_inifile.moc"
