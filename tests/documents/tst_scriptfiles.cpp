/*
 * Data-driven Qt tests pin how two functions map a path to a ScriptFileType. ClassifyScriptPath
 * goes by the final characters alone, ignoring case, so "summaryrtf" with no dot still counts as
 * rich text. ClassifySaveName requires a dot before the ending, ignoring case as well. For each
 * pair, QTest runs the test slot once per row added by its _data slot, and the slot fetches the
 * path and the expected type from that row.
 */
#include "ScriptFiles.h"

#include <QTest>

using namespace Qt::StringLiterals;

class ScriptFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void classify_byTheLastCharacters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ScriptFileType>("type");
        QTest::addRow("rtf") << u"/srv/news.rtf"_s << ScriptFileType::RichText;
        QTest::addRow("upper case") << u"Notes.TXT"_s << ScriptFileType::PlainText;
        QTest::addRow("mixed case") << u"NOTES.Txt"_s << ScriptFileType::PlainText;
        // The ending alone decides here: no dot is needed.
        QTest::addRow("no dot") << u"summaryrtf"_s << ScriptFileType::RichText;
        QTest::addRow("doc") << u"old.doc"_s << ScriptFileType::WordDocument;
        QTest::addRow("docx") << u"report.DOCX"_s << ScriptFileType::WordDocument;
        QTest::addRow("container") << u"show.kvd"_s << ScriptFileType::Container;
        QTest::addRow("odt") << u"script.odt"_s << ScriptFileType::Unsupported;
        // A command-line switch with no known ending is Unsupported rather than an error.
        QTest::addRow("switch") << u"-DEBUGMODE"_s << ScriptFileType::Unsupported;
        // A null path falls to Unsupported as well.
        QTest::addRow("empty") << QString() << ScriptFileType::Unsupported;
    }
    void classify_byTheLastCharacters()
    {
        QFETCH(QString, path);
        QFETCH(ScriptFileType, type);
        QCOMPARE(ClassifyScriptPath(path), type);
    }

    void classifySaveName_needsTheDot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ScriptFileType>("type");
        QTest::addRow("rtf in mixed case") << u"/srv/news.Rtf"_s << ScriptFileType::RichText;
        QTest::addRow("txt") << u"notes.TXT"_s << ScriptFileType::PlainText;
        QTest::addRow("doc") << u"old.doc"_s << ScriptFileType::WordDocument;
        QTest::addRow("docx in lower case") << u"report.docx"_s << ScriptFileType::WordDocument;
        QTest::addRow("container") << u"show.KVD"_s << ScriptFileType::Container;
        // The same name that the first table rates as RichText fails here, because only a dotted
        // ending counts for saving.
        QTest::addRow("no dot") << u"summaryrtf"_s << ScriptFileType::Unsupported;
        QTest::addRow("no ending") << u"script"_s << ScriptFileType::Unsupported;
        // An ending that ClassifySaveName does not list is Unsupported, even though it resembles
        // the container ending.
        QTest::addRow("session file") << u"show.kvs"_s << ScriptFileType::Unsupported;
    }
    void classifySaveName_needsTheDot()
    {
        QFETCH(QString, path);
        QFETCH(ScriptFileType, type);
        QCOMPARE(ClassifySaveName(path), type);
    }
};

// Classification needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(ScriptFilesTest)
#include "tst_scriptfiles.moc"
