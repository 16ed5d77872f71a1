/*
 * Checks RTF against LibreOffice both ways. initTestCase reads every fixture with ReadRtf, writes
 * each document again with WriteRtf into a temporary folder, and runs soffice twice over all those
 * files, once converting them to UTF-8 text and once to RTF. The first test compares LibreOffice's
 * text of the written files with the committed text export; the other two read LibreOffice's RTF
 * back with ReadRtf and compare the text and the marked formats. Every test depends on the files
 * initTestCase leaves in m_folder, and the whole class is skipped when soffice is not on the path.
 */
#include "RtfFixtures.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Two minutes for one soffice run that converts every fixture.
constexpr int kConversionTimeoutMs = 120000;
// One percent of a 240-twip line is 2.4 twips, so 3 twips allows for a multiple that was stored
// one whole percent off.
constexpr int kPercentInTwips = 3; // line spacing multiples: LibreOffice keeps whole percents

} // namespace

// What Korva writes, read by LibreOffice: the same text, and the formats survive LibreOffice's
// own RTF export read back by Korva.
class RtfLibreOfficeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        // Everything is written below this temporary folder: korva/ for the written RTF, txt/ and
        // rtf/ for the conversions, profile/ for soffice.
        QVERIFY(m_folder.isValid());
        const QDir folder(m_folder.path());
        QVERIFY(folder.mkpath(u"korva"_s));

        QStringList written;
        for (const RtfFixture &fixture : RtfFixtures()) {
            QTextDocument document;
            QTextCursor cursor(&document);
            ReadRtf(ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + fixture.name + u".rtf"_s))), cursor);
            const QString path = folder.filePath(u"korva/"_s + fixture.name + u".rtf"_s);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WriteRtf(document));
            written << path;
        }
        // The filter that makes LibreOffice export plain text as UTF-8.
        convert(u"txt:Text (encoded):UTF8"_s, folder.filePath(u"txt"_s), written);
        convert(u"rtf"_s, folder.filePath(u"rtf"_s), written);
    }

    void korvaRtf_givesLibreOfficeTheSameText_data() { AddFixtureRows(); }
    void korvaRtf_givesLibreOfficeTheSameText()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasTable);
        const QByteArray expected = ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".txt"_s)));
        const QByteArray actual = ReadWholeFile(QDir(m_folder.path()).filePath(u"txt/"_s + name + u".txt"_s));
        // An empty file means LibreOffice wrote no text for this fixture, which would otherwise
        // compare as an empty text.
        QVERIFY2(!actual.isEmpty(), "LibreOffice wrote no text");
        QCOMPARE(NormalizedText(LibreOfficeText(actual), hasTable),
                 NormalizedText(LibreOfficeText(expected), hasTable));
    }

    void libreOfficeRtf_keepsTheText_data() { AddFixtureRows(); }
    void libreOfficeRtf_keepsTheText()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasTable);
        const QByteArray expected = ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".txt"_s)));
        QTextDocument document;
        QVERIFY(readBack(name, document));
        // The document read from LibreOffice's RTF is compared with the committed export, not with
        // the text written before conversion.
        QCOMPARE(NormalizedText(DocumentText(document), hasTable), NormalizedText(LibreOfficeText(expected), hasTable));
    }

    void libreOfficeRtf_keepsTheMarkedFormats_data() { AddFormatMarkRows(); }
    void libreOfficeRtf_keepsTheMarkedFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, marks);
        QTextDocument document;
        QVERIFY(readBack(name, document));
        // kPercentInTwips lets line-spacing multiples differ by the rounding LibreOffice applies.
        QCOMPARE(CheckFormat(document, text, marks, kPercentInTwips), QString());
    }

private:
    // One soffice run converts every file, with a throw-away profile of its own.
    void convert(const QString &target, const QString &outputFolder, const QStringList &files)
    {
        QStringList arguments{u"-env:UserInstallation="_s +
                                  QUrl::fromLocalFile(m_folder.filePath(u"profile"_s)).toString(),
                              u"--headless"_s,
                              u"--norestore"_s,
                              u"--convert-to"_s,
                              target,
                              u"--outdir"_s,
                              outputFolder};
        arguments << files;
        QProcess soffice;
        // Merging the channels puts soffice's error output into readAll, which becomes the failure
        // message.
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        soffice.start(QStandardPaths::findExecutable(u"soffice"_s), arguments);
        // On timeout the run fails rather than blocking the whole test.
        QVERIFY2(soffice.waitForFinished(kConversionTimeoutMs), "soffice did not finish in time");
        QVERIFY2(soffice.exitStatus() == QProcess::NormalExit && soffice.exitCode() == 0,
                 soffice.readAll().constData());
    }

    bool readBack(const QString &name, QTextDocument &document)
    {
        const QByteArray rtf = ReadWholeFile(QDir(m_folder.path()).filePath(u"rtf/"_s + name + u".rtf"_s));
        // No file or an empty one means LibreOffice did not convert this fixture, and the caller's
        // QVERIFY reports it.
        if (rtf.isEmpty())
            return false;
        QTextCursor cursor(&document);
        ReadRtf(rtf, cursor);
        return true;
    }

    // Removed with the test object, taking the written files, the conversions and the profile with
    // it.
    QTemporaryDir m_folder;
};

QTEST_MAIN(RtfLibreOfficeTest)
#include "tst_rtflibreoffice.moc"
