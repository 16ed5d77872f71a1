#include "LanguageTable.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QStringList kSections = {u"getting-started"_s, u"editor"_s,     u"text-size-margins-find"_s,
                               u"shortcuts"_s,       u"prompting"_s,  u"outputs"_s,
                               u"action-map"_s,      u"foot-pedal"_s, u"files"_s,
                               u"printing"_s,        u"languages"_s,  u"troubleshooting"_s};

// The help as installed beside korva: the pages, their pictures and the PDFs made from them.
QDir HelpFolder()
{
    return QDir(qEnvironmentVariable("KORVA_HELP_DIR"));
}

QString Page(const QString &helpCode)
{
    return QString::fromUtf8(ReadWholeFile(HelpFolder().filePath(u"Korva_"_s + helpCode + u".html"_s)));
}

// Text as both a page and a PDF can be compared: compatibility forms folded (ligatures, Arabic
// presentation forms), without spacing, marks, format characters and punctuation.
QString Comparable(const QString &text)
{
    QString kept;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (!c.isSpace() && !c.isMark() && !c.isPunct() && c.category() != QChar::Other_Format &&
            c != QChar::ObjectReplacementCharacter) // a picture in the page
            kept.append(c);
    }
    return kept;
}

void AddLanguageRows()
{
    QTest::addColumn<QString>("helpCode");
    QTest::addColumn<bool>("rightToLeft");
    for (const Language &language : Languages())
        QTest::addRow("%s", qPrintable(language.helpCode.toString()))
            << language.helpCode.toString() << language.rightToLeft;
}

} // namespace

class ManualTest : public QObject
{
    Q_OBJECT

private slots:
    void manual_hasEverySection_data() { AddLanguageRows(); }
    void manual_hasEverySection()
    {
        QFETCH(QString, helpCode);
        QFETCH(bool, rightToLeft);
        const QString page = Page(helpCode);
        for (const QString &section : kSections)
            QVERIFY2(page.contains(u"id=\""_s + section + u'"'), qPrintable(section));
        QCOMPARE(page.contains(u"dir=\"rtl\""_s), rightToLeft);
        QTextDocument document;
        document.setHtml(page);
        QVERIFY2(Comparable(document.toPlainText()).size() > 8000, "a manual, not a stub");
    }

    void manual_picturesResolve_data() { AddLanguageRows(); }
    void manual_picturesResolve()
    {
        QFETCH(QString, helpCode);
        const QRegularExpression source(u"<img[^>]*\\ssrc=\"([^\"]+)\""_s);
        int pictures = 0;
        for (const QRegularExpressionMatch &match : source.globalMatch(Page(helpCode))) {
            const QString path = HelpFolder().filePath(match.captured(1));
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            QVERIFY2(match.captured(1).startsWith(u"images/"_s + helpCode + u'/'), qPrintable(match.captured(1)));
            ++pictures;
        }
        QVERIFY(pictures >= 6);
    }

    // Every word of the page is in its PDF. Right-to-left text comes out of the PDF reordered by
    // lines, and its marks on lines of their own: there most words suffice.
    void manual_pdfHoldsThePageText_data() { AddLanguageRows(); }
    void manual_pdfHoldsThePageText()
    {
        QFETCH(QString, helpCode);
        QFETCH(bool, rightToLeft);
        QProcess pdftotext;
        // In the order it was drawn, so that a table cell's lines stay together.
        pdftotext.start(u"pdftotext"_s, {u"-raw"_s, HelpFolder().filePath(u"Korva_"_s + helpCode + u".pdf"_s), u"-"_s});
        QVERIFY(pdftotext.waitForFinished(60000));
        QCOMPARE(pdftotext.exitCode(), 0);
        // A line of a table cell that crosses the foot of a page is drawn on both pages: it counts once.
        QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(u'\f').split(u'\n');
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        const QString pdf = Comparable(lines.join(u'\n'));

        QTextDocument document;
        document.setHtml(Page(helpCode));
        QStringList missing;
        const QStringList words = document.toPlainText().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            if (const QString comparable = Comparable(word); !pdf.contains(comparable))
                missing.append(word);
        }
        const qsizetype allowed = rightToLeft ? words.size() / 20 : 0;
        QVERIFY2(missing.size() <= allowed, qPrintable(missing.mid(0, 20).join(u' ')));
    }
};

QTEST_MAIN(ManualTest)
#include "tst_manual.moc"
