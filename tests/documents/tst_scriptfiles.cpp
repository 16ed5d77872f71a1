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
        QTest::addRow("no dot") << u"summaryrtf"_s << ScriptFileType::RichText;
        QTest::addRow("doc") << u"old.doc"_s << ScriptFileType::WordDocument;
        QTest::addRow("docx") << u"report.DOCX"_s << ScriptFileType::WordDocument;
        QTest::addRow("container") << u"show.kvd"_s << ScriptFileType::Container;
        QTest::addRow("odt") << u"script.odt"_s << ScriptFileType::Unsupported;
        QTest::addRow("switch") << u"-DEBUGMODE"_s << ScriptFileType::Unsupported;
        QTest::addRow("empty") << QString() << ScriptFileType::Unsupported;
    }
    void classify_byTheLastCharacters()
    {
        QFETCH(QString, path);
        QFETCH(ScriptFileType, type);
        QCOMPARE(ClassifyScriptPath(path), type);
    }
};

QTEST_APPLESS_MAIN(ScriptFilesTest)
#include "tst_scriptfiles.moc"
