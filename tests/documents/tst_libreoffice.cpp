/*
 * Tests `LibreOfficeConversion`, which runs `soffice` to convert a document between Word formats
 * and RTF. It signals `Finished` when done, after which `Outcome` holds either the converted bytes
 * or a `KorvaError`. Most tests put a `StandIn` shell script called `soffice` first on `PATH` to
 * make the converter hang, crash, write nothing or write junk. They check the one error message,
 * the argument list and that no process is left running. The last two tests use the real
 * LibreOffice and skip when it is not installed.
 */
#include "LibreOfficeConversion.h"
#include "RtfReader.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

using Format = LibreOfficeConversion::Format;

// The outcome of one conversion, waited for.
LibreOfficeConversion::Result Convert(QByteArrayView document, Format from, Format to, int timeLimitSeconds = 120,
                                      const QString &shownName = u"news.docx"_s)
{
    LibreOfficeConversion conversion(shownName, timeLimitSeconds);
    QSignalSpy finished(&conversion, &LibreOfficeConversion::Finished);
    conversion.Start(document, from, to);
    // The wait of 150 s is longer than the default time limit of 120 s, so the conversion's own
    // limit ends it first. Otherwise the test aborts.
    if (!finished.wait(150'000))
        qFatal("the conversion never finished");
    // `Outcome` is dereferenced because it is expected to hold a value once `Finished` has been
    // emitted.
    return *conversion.Outcome();
}

QString FailureText(const LibreOfficeConversion::Result &result)
{
    // `get_if` gives null when the result holds the converted bytes, so a success reads as empty
    // text.
    const auto *failure = std::get_if<KorvaError>(&result);
    return failure ? failure->messageText() : QString();
}

// True while the process of the pid in the file runs; a zombie that nobody reaps has ended too.
bool ProcessAlive(const QString &pidFile)
{
    const QByteArray pid = ReadWholeFile(pidFile).trimmed();
    // The `/proc/<pid>/stat` file gives the state letter after the ") " that closes the command
    // name. `lastIndexOf` is used because the name itself may contain ")", and +2 skips past ") ".
    // "Z" marks a zombie.
    const QByteArray stat = ReadWholeFile(u"/proc/"_s + QString::fromLatin1(pid) + u"/stat"_s);
    const qsizetype afterName = stat.lastIndexOf(')');
    // An empty or missing pid file counts as not running.
    return !pid.isEmpty() && afterName > 0 && stat.mid(afterName + 2, 1) != "Z";
}

// A stand-in "soffice" first on PATH for the life of the object: a shell script whose body sees
// the output folder as $out and the document as $doc, and which records its arguments in args.txt
// and the pid of whatever it leaves running in child.pid.
class StandIn
{
public:
    explicit StandIn(const QString &body)
        : m_path(qgetenv("PATH"))
    {
        // The script first writes each argument on its own line to `args.txt`. The loop then takes
        // the word after `--outdir` as `$out` and stops with the last argument left, which becomes
        // `$doc`.
        WriteWholeFile(m_dir.filePath(u"soffice"_s),
                       QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + m_dir.path().toUtf8() +
                                  "/args.txt\"\n"
                                  "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\ndoc=$1\n" +
                                  body.toUtf8() + "\n"));
        // The owner gets read and execute rights, so the shell can run the script.
        QFile::setPermissions(m_dir.filePath(u"soffice"_s), QFile::ReadOwner | QFile::ExeOwner);
        // The script's folder goes in front of the saved `PATH`, so it is found before any real
        // `soffice`. The destructor puts the saved value back.
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_path);
    }
    ~StandIn() { qputenv("PATH", m_path); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// The RTF makes "Evening" bold and "news" italic, for the real round trip to check.
const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 {\\b Evening} {\\i news}\\par}";

} // namespace

class LibreOfficeTest : public QObject
{
    Q_OBJECT

private slots:
    void standIn_failures_giveOneMessage_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        // The test passes a time limit of 1 s, so "sleep 60" goes past it.
        QTest::addRow("hangs") << u"sleep 60"_s << u"did not finish within 1 s"_s;
        // The script kills its own shell with a segmentation fault signal.
        QTest::addRow("crashes") << u"kill -SEGV $$"_s << u"ended abnormally"_s;
        QTest::addRow("writes nothing") << u"exit 0"_s << u"wrote nothing"_s;
        // What the converter prints is carried into the failure text.
        QTest::addRow("says why") << u"echo 'Error: source file could not be loaded'"_s
                                  << u"Error: source file could not be loaded"_s;
        QTest::addRow("writes junk") << u"echo junk > \"$out/document.rtf\""_s << u"wrote no RTF document"_s;
    }
    void standIn_failures_giveOneMessage()
    {
        QFETCH(QString, body);
        QFETCH(QString, message);
        const StandIn standIn(body);
        // "PK" serves as the document bytes.
        const QString text = FailureText(Convert("PK", Format::Docx, Format::Rtf, 1));
        // Every failure shares number 1004 and names the shown file.
        QVERIFY2(text.startsWith(u"Error : 1004 LibreOffice could not convert news.docx: "_s), qPrintable(text));
        QVERIFY2(text.contains(message), qPrintable(text));
    }

    void timeLimitAndCancel_leaveNoProcessBehind()
    {
        // The script leaves a background `sleep` running, records its pid and waits. Ending the
        // conversion therefore has to end that child too.
        const StandIn standIn(u"sleep 300 & echo $! > \"$(dirname \"$0\")/child.pid\"; wait"_s);
        QVERIFY(FailureText(Convert("PK", Format::Docx, Format::Rtf, 1)).contains(u"did not finish"_s));
        // `QTRY_VERIFY` polls until the recorded child is gone, up to its default timeout.
        QTRY_VERIFY(!ProcessAlive(standIn.file(u"child.pid"_s)));

        LibreOfficeConversion conversion(u"news.docx"_s, 120);
        QSignalSpy finished(&conversion, &LibreOfficeConversion::Finished);
        conversion.Start("PK", Format::Docx, Format::Rtf);
        // Waiting for the child to start means `Cancel` has to stop a running process tree, not
        // one that has not started yet.
        QTRY_VERIFY(ProcessAlive(standIn.file(u"child.pid"_s)));
        conversion.Cancel();
        QVERIFY(finished.wait());
        QCOMPARE(std::get<KorvaError>(*conversion.Outcome()).number, KorvaError::UserInterrupt);
        QTRY_VERIFY(!ProcessAlive(standIn.file(u"child.pid"_s)));
    }

    void document_isAPrivateCopy_andTheFilterIsForced()
    {
        const StandIn standIn(u"exit 0"_s);
        // The shown name looks like options and a URL, and none of it may reach the command line.
        Convert("PK", Format::Docx, Format::Rtf, 120, u"-rf --help http:x.docx"_s);
        const QStringList arguments = QString::fromUtf8(ReadWholeFile(standIn.file(u"args.txt"_s))).split(u'\n');
        // The input filter and the output filter are named explicitly rather than left to
        // detection.
        QVERIFY(arguments.contains(u"--infilter=MS Word 2007 XML"_s));
        QVERIFY(arguments.contains(u"rtf:Rich Text Format"_s));
        QVERIFY(arguments.contains(u"--headless"_s));
        QVERIFY(!arguments.join(u' ').contains(u"http:x"_s));
        // The trailing newline from `printf` leaves an empty last element, so the document is
        // second to last. It must be an absolute path ending in "document.docx", a copy under a
        // fixed name.
        const QString document = arguments.value(arguments.size() - 2); // the last line is empty
        QVERIFY2(document.startsWith(u'/') && document.endsWith(u"/document.docx"_s), qPrintable(document));
    }

    void withoutLibreOffice_saysWhatToInstall()
    {
        const QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        // Setting `PATH` to an empty folder means no `soffice` can be found. The old value is put
        // back before the comparison.
        qputenv("PATH", empty.path().toUtf8());
        const QString text = FailureText(Convert("PK", Format::Docx, Format::Rtf));
        qputenv("PATH", path);
        // The missing converter is reported with number 429 and the package to install.
        QCOMPARE(text, u"Error : 429 Word documents need LibreOffice: install the package libreoffice-writer"_s);
    }

    void realLibreOffice_roundTripsTextAndFormats_data()
    {
        QTest::addColumn<Format>("word");
        QTest::addRow("docx") << Format::Docx;
        QTest::addRow("doc") << Format::Doc;
    }
    void realLibreOffice_roundTripsTextAndFormats()
    {
        QFETCH(Format, word);
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice is not installed (./test.sh installs it)");
        // The round trip goes RTF → Word → RTF, and each step must give bytes.
        const auto document = Convert(kRtf, Format::Rtf, word);
        QVERIFY2(std::holds_alternative<QByteArray>(document), qPrintable(FailureText(document)));
        const auto rtf = Convert(std::get<QByteArray>(document), word, Format::Rtf);
        QVERIFY2(std::holds_alternative<QByteArray>(rtf), qPrintable(FailureText(rtf)));

        QTextDocument read;
        ReadRtfDocument(std::get<QByteArray>(rtf), read);
        QCOMPARE(read.toPlainText(), u"Evening news"_s);
        QTextCursor cursor(&read);
        // `charFormat` gives the format of the character before the cursor. In "Evening news",
        // position 3 therefore checks a letter of "Evening" and position 11 a letter of "news".
        cursor.setPosition(3);
        QVERIFY(cursor.charFormat().fontWeight() == QFont::Bold);
        cursor.setPosition(11);
        QVERIFY(cursor.charFormat().fontItalic());
    }

    void realLibreOffice_refusesRandomBytes()
    {
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice is not installed (./test.sh installs it)");
        QByteArray junk(3000, '\0');
        for (qsizetype i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919) % 251);
        // These bytes are not a Word document, so the real converter must fail with the shared
        // 1004 form.
        QVERIFY(FailureText(Convert(junk, Format::Docx, Format::Rtf)).startsWith(u"Error : 1004 "_s));
    }
};

// `QTEST_GUILESS_MAIN` provides the event loop that `QSignalSpy::wait` and `QTRY_VERIFY` need.
QTEST_GUILESS_MAIN(LibreOfficeTest)
#include "tst_libreoffice.moc"
