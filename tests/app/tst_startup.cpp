/*
 * Qt Test cases for the startup path: turning command-line pieces into one argument text,
 * splitting that text into a file name and a debug switch, choosing the last file from a window
 * caption, and saving and loading the main settings. Each `_data` function builds named rows, and
 * its test function reads them back with `QFETCH`, so every row runs the same checks. Both
 * settings tests create a `TestSettings` before any read or write and keep it for the whole test.
 */
#include "Settings.h"
#include "StartupArguments.h"
#include "TestSettings.h"

#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows show that `ArgumentText` joins the pieces with one blank, so a path the shell split
    // at a blank comes back whole. It drops surrounding quotes and blanks, and gives an empty
    // string for no arguments.
    void argumentText_isOneFileName_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addRow("none") << QStringList() << QString();
        QTest::addRow("one path") << QStringList{u"/home/ana/news.rtf"_s} << u"/home/ana/news.rtf"_s;
        QTest::addRow("path with blanks, split by the shell")
            << QStringList{u"/home/ana/evening"_s, u"news.rtf"_s} << u"/home/ana/evening news.rtf"_s;
        QTest::addRow("quoted") << QStringList{u"\"/tmp/a b.rtf\""_s} << u"/tmp/a b.rtf"_s;
        // A lone leading quote is removed as well, so stripping does not depend on a closing
        // quote.
        QTest::addRow("leading quote only") << QStringList{u"\"/tmp/a.rtf"_s} << u"/tmp/a.rtf"_s;
        QTest::addRow("blanks around") << QStringList{u"  /tmp/a.rtf "_s} << u"/tmp/a.rtf"_s;
        // `ArgumentText` keeps the switch. Separating it from the name is the job of
        // `IsDebugModeRequested` and `FileNameOfArgumentText`.
        QTest::addRow("switch stays in the text")
            << QStringList{u"/tmp/a.rtf"_s, u"-DEBUGMODE"_s} << u"/tmp/a.rtf -DEBUGMODE"_s;
    }
    void argumentText_isOneFileName()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(ArgumentText(arguments), expected);
        // Every row here is absolute or empty, so passing a starting folder must not change the
        // result.
        QCOMPARE(ArgumentText(arguments, u"/srv/elsewhere"_s), expected); // absolute names stay
    }

    // Korva works in its program folder, so a name given relative to where it was started is made
    // whole against that folder first.
    void argumentText_relativeFileName_isTakenFromTheStartingFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // For example, "notes.txt" started from "/home/ana/news" gives "/home/ana/news/notes.txt".
        // A "../" step is resolved, as the "up a folder" row shows, rather than kept in the text.
        QTest::addRow("name only") << QStringList{u"notes.txt"_s} << u"/home/ana/news/notes.txt"_s;
        QTest::addRow("in a subfolder") << QStringList{u"today/a b.rtf"_s} << u"/home/ana/news/today/a b.rtf"_s;
        QTest::addRow("up a folder") << QStringList{u"../old.rtf"_s} << u"/home/ana/old.rtf"_s;
        QTest::addRow("quoted, then the switch")
            << QStringList{u"\"notes.txt"_s, u"-DEBUGMODE"_s} << u"/home/ana/news/notes.txt -DEBUGMODE"_s;
        // A switch on its own is not taken as a relative name, so the folder is not put in front
        // of it.
        QTest::addRow("switch alone") << QStringList{u"-DEBUGMODE"_s} << u"-DEBUGMODE"_s;
        QTest::addRow("none") << QStringList() << QString();
    }
    void argumentText_relativeFileName_isTakenFromTheStartingFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const QString text = ArgumentText(arguments, u"/home/ana/news"_s);
        QCOMPARE(text, expected);
        // `remove` changes `expected` in place, so it has to come after the first comparison. The
        // two removals cover a switch after a name (" -DEBUGMODE") and a switch alone. For "switch
        // alone" this leaves an empty string, so a switch-only text has no file name.
        QCOMPARE(FileNameOfArgumentText(text), expected.remove(u" -DEBUGMODE"_s).remove(u"-DEBUGMODE"_s));
    }

    // The switch counts only as the last blank-separated word, in any letter case, and not when
    // other characters are joined to its front.
    void debugMode_isTheLastWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("alone") << u"-DEBUGMODE"_s << true;
        QTest::addRow("any case") << u"-debugMode"_s << true;
        QTest::addRow("after a file") << u"/tmp/a.rtf -DEBUGMODE"_s << true;
        QTest::addRow("before a file") << u"-DEBUGMODE /tmp/a.rtf"_s << false;
        QTest::addRow("part of a word") << u"x-DEBUGMODE"_s << false;
    }
    void debugMode_isTheLastWord()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsDebugModeRequested(text), expected);
    }

    void lastFile_comesFromTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        // A caption with no " - " part gives back the default passed as the second argument.
        QTest::addRow("bare title") << u"Korva"_s << u"/opt/korva/Demo.rtf"_s;
        QTest::addRow("open file") << u"Korva - /home/ana/news.rtf"_s << u"/home/ana/news.rtf"_s;
        // Non-Latin characters in the caption reach the file name unchanged.
        QTest::addRow("non-Latin path") << u"Korva - /home/ана/新闻.rtf"_s << u"/home/ана/新闻.rtf"_s;
    }
    void lastFile_comesFromTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(LastFileOfCaption(caption, u"/opt/korva/Demo.rtf"_s), expected);
    }

    void mainSettings_saveThenLoad_roundTrip()
    {
        TestSettings store;
        const MainSettings saved{0x00FF8000, u"/home/ana/Nachrichten.rtf"_s, u"DejaVu Sans"_s, 36, u"GERMAN"_s};
        WriteMainSettings(saved);
        const MainSettings loaded = ReadMainSettings();
        QCOMPARE(loaded.backColor, saved.backColor);
        QCOMPARE(loaded.lastFile, saved.lastFile);
        QCOMPARE(loaded.openWhiteTextFontName, saved.openWhiteTextFontName);
        QCOMPARE(loaded.openWhiteTextFontSize, saved.openWhiteTextFontSize);
        QCOMPARE(loaded.currentLanguage, saved.currentLanguage);
    }

    // A first read with nothing stored gives zero and empty fields. The test then stores text that
    // is not a clean number, to see how the reader copes with it.
    void mainSettings_firstRunAndBadValues_readAsEmptyOrZero()
    {
        TestSettings store;
        const MainSettings first = ReadMainSettings();
        QCOMPARE(first.backColor, 0u);
        QVERIFY(first.lastFile.isEmpty());
        QVERIFY(first.openWhiteTextFontName.isEmpty());
        QCOMPARE(first.openWhiteTextFontSize, 0);
        QVERIFY(first.currentLanguage.isEmpty());

        MainSettings odd;
        odd.openWhiteTextFontName = u"Arial"_s;
        WriteMainSettings(odd);
        // The organisation, application and "Init/…" key names are the ones `ReadMainSettings`
        // reads, so these raw writes replace what `WriteMainSettings` stored.
        QSettings raw(u"Korva Teleprompter"_s, u"Korva"_s);
        // "white" has no leading number, so the colour reads as 0.
        raw.setValue(u"Init/BackColor"_s, u"white"_s);
        // The leading blank and the unit are skipped, and 12.5 ends as 12.
        raw.setValue(u"Init/OpenWhiteTextFontSize"_s, u" 12.5 pt"_s);
        // The `sync` call flushes these values before `ReadMainSettings` reads them through its
        // own `QSettings`.
        raw.sync();
        const MainSettings loaded = ReadMainSettings();
        QCOMPARE(loaded.backColor, 0u);
        QCOMPARE(loaded.openWhiteTextFontSize, 12);
        QVERIFY(loaded.currentLanguage.isEmpty()); // not written when unset
    }
};

// `QTEST_GUILESS_MAIN` builds a `QCoreApplication`, which gives the tests an event loop without
// any GUI.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
