/*
 * Tests WriteRtf, which turns a QTextDocument into RTF bytes, mostly by loading the output back
 * with the reader and comparing documents, and partly by searching the output for exact fragments.
 * Read inserts RTF at a cursor with a chosen scale, while Load reads a whole document as the
 * editor does. FillWithEveryFormat builds the document that both the round-trip test and the
 * exact-form test use, so a change to its values changes the fragments expected in
 * output_hasTheExpectedForm. Every check of output also requires seven-bit bytes, so anything
 * outside ASCII must be escaped.
 */
#include "RtfFixtures.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TestFiles.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>

using namespace Qt::StringLiterals;

namespace {

void Read(QByteArrayView rtf, QTextDocument &document, const TwipScale &scale = {})
{
    // The cursor starts at the document's start, so the RTF goes in ahead of anything already
    // there.
    QTextCursor cursor(&document);
    ReadRtf(rtf, cursor, scale);
}

// A whole document, as the editor loads a file.
void Load(QByteArrayView rtf, QTextDocument &document)
{
    ReadRtfDocument(rtf, document);
}

bool IsSevenBit(const QByteArray &data)
{
    // NUL is rejected along with every byte of 0x80 or more; empty data passes.
    return std::all_of(data.begin(), data.end(), [](char c) { return uchar(c) < 0x80 && c != 0; });
}

// A document with every format the writer carries, set the way the reader sets them.
void FillWithEveryFormat(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    // At the default scale of 15 twips per pixel these give the \li1440, \ri720, \fi-360, \sb120
    // and \sa240 expected below, for example 96 times 15 is 1440, and 150 percent of 240 gives
    // \sl360\slmult1.
    block.setLeftMargin(96);
    block.setRightMargin(48);
    block.setTextIndent(-24);
    block.setTopMargin(8);
    block.setBottomMargin(16);
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(block);

    QTextCharFormat chars;
    chars.setFontFamilies({u"Liberation Sans"_s});
    // 10.5 points is written as 21 half points, giving \fs21.
    chars.setFontPointSize(10.5);
    chars.setFontWeight(QFont::Bold);
    chars.setFontItalic(true);
    chars.setFontUnderline(true);
    chars.setFontStrikeOut(true);
    chars.setForeground(QColor(0x12, 0x34, 0x56));
    chars.setBackground(QColor(0xff, 0xff, 0x00));
    cursor.insertText(u"Every format"_s, chars);

    QTextCharFormat plain;
    plain.setFontFamilies({u"Ｍゴシック {x};"_s});
    plain.setFontPointSize(36);
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    plain.setFontStrikeOut(false);
    cursor.insertText(u" and plain {text} \\ with\ttab\u2028line, é € 😀"_s, plain);

    // Fixed height 20 is expected as \sl-300\slmult0, negative for exactly, minimum height 18 as
    // \sl270\slmult0, and the last block as a bare \pard.
    for (const auto &[alignment, type, height] :
         {std::tuple{Qt::AlignRight | Qt::AlignAbsolute, QTextBlockFormat::FixedHeight, 20.0},
          std::tuple{Qt::Alignment(Qt::AlignJustify), QTextBlockFormat::MinimumHeight, 18.0},
          std::tuple{Qt::AlignLeft | Qt::AlignAbsolute, QTextBlockFormat::SingleHeight, 0.0}}) {
        QTextBlockFormat next;
        next.setAlignment(alignment);
        next.setLeftMargin(0);
        next.setRightMargin(0);
        next.setTextIndent(0);
        next.setTopMargin(0);
        next.setBottomMargin(0);
        // The single-height block gets no line height at all, so the last paragraph carries no \sl
        // switch.
        if (type != QTextBlockFormat::SingleHeight)
            next.setLineHeight(height, type);
        cursor.insertBlock(next);
        cursor.insertText(u"Paragraph"_s, plain);
    }
}

} // namespace

class RtfWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void fixture_readWriteRead_givesTheSameDocument_data()
    {
        QTest::addColumn<QString>("name");
        for (const RtfFixture &fixture : RtfFixtures())
            QTest::addRow("%s", qPrintable(fixture.name)) << fixture.name;
    }
    void fixture_readWriteRead_givesTheSameDocument()
    {
        QFETCH(QString, name);
        QTextDocument first;
        // Each fixture is loaded, written, checked as seven-bit RTF, loaded again and compared;
        // writing the second document must then give the very same bytes, so one round trip is
        // enough to reach stable output.
        Load(ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".rtf"_s))), first);
        QVERIFY(!first.isEmpty());
        const QByteArray rtf = WriteRtf(first);
        QVERIFY(IsRtf(rtf));
        QVERIFY(IsSevenBit(rtf));
        QTextDocument second;
        Load(rtf, second);
        QCOMPARE(CompareDocuments(first, second), QString());
        QCOMPARE(WriteRtf(second), rtf);
    }

    void everyFormat_survivesTheRoundTrip()
    {
        QTextDocument original;
        FillWithEveryFormat(original);
        const QByteArray rtf = WriteRtf(original);
        QTextDocument copy;
        Load(rtf, copy);
        // Descriptions are compared first, so a failure prints both documents before the finer
        // CompareDocuments check.
        QCOMPARE(DescribeDocument(copy), DescribeDocument(original));
        QCOMPARE(CompareDocuments(original, copy), QString());
    }

    void output_hasTheExpectedForm_data()
    {
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("header")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}"
               "{\\f1\\fnil\\fcharset0 \\u-211?\\u12468?\\u12471?\\u12483?\\u12463? \\{x\\}\\u59?;}}"_ba;
        // The colour table opens with an empty entry, so index 0 means the default colour; 0x12,
        // 0x34, 0x56 are 18, 52, 86.
        QTest::addRow("colour table") << "{\\colortbl ;\\red18\\green52\\blue86;\\red255\\green255\\blue0;}"_ba;
        QTest::addRow("document switches") << "\\viewkind4\\uc1"_ba;
        QTest::addRow("paragraph") << "\\pard\\qc\\li1440\\ri720\\fi-360\\sb120\\sa240\\sl360\\slmult1"_ba;
        QTest::addRow("run") << "\\fs21\\b\\i\\ul\\strike\\cf1\\highlight2 Every format"_ba;
        // The second run turns off each switch the first run set, and 36 points gives \fs72; of
        // the two spaces, the first ends the control word and the second is text.
        QTest::addRow("differential run") << "\\f1\\fs72\\b0\\i0\\ulnone\\strike0\\cf0\\highlight0  and plain"_ba;
        QTest::addRow("escapes") << " \\{text\\} \\\\ with\\tab tab\\line line, \\u233?"_ba;
        QTest::addRow("negative \\u and surrogates") << "\\u8364? \\u-10179?\\u-8704?"_ba;
        // Each paragraph after the first follows \par and a line break and starts from \pard, so
        // no format leaks from the previous one.
        QTest::addRow("exactly") << "\\par\r\n\\pard\\qr\\sl-300\\slmult0 Paragraph"_ba;
        QTest::addRow("at least") << "\\par\r\n\\pard\\qj\\sl270\\slmult0 Paragraph"_ba;
        // The last paragraph has no \par and is closed only by the document's final brace.
        QTest::addRow("single, last paragraph") << "\\par\r\n\\pard Paragraph}"_ba;
    }
    void output_hasTheExpectedForm()
    {
        QFETCH(QByteArray, expected);
        QTextDocument document;
        FillWithEveryFormat(document);
        const QByteArray rtf = WriteRtf(document);
        QVERIFY2(rtf.contains(expected), rtf.constData());
        QVERIFY(IsSevenBit(rtf));
    }

    void twips_areRoundedAtTheScale_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<QByteArray>("expected");
        // 10.4 times 15 is 156, one third times 20 is 6.67 and rounds to 7, and -2.5 times 15 is
        // -37.5, expected as -38.
        QTest::addRow("96 dpi") << 10.4 << 15.0 << "\\li156"_ba;
        QTest::addRow("120 dpi") << 10.0 << 12.0 << "\\li120"_ba;
        QTest::addRow("rounds up") << 1.0 / 3.0 << 20.0 << "\\li7"_ba;
        QTest::addRow("negative") << -2.5 << 15.0 << "\\li-38"_ba;
    }
    void twips_areRoundedAtTheScale()
    {
        QFETCH(double, pixels);
        QFETCH(double, twipsPerPixel);
        QFETCH(QByteArray, expected);
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextBlockFormat format;
        format.setLeftMargin(pixels);
        cursor.setBlockFormat(format);
        cursor.insertText(u"x"_s);
        const QByteArray rtf = WriteRtf(document, TwipScale{twipsPerPixel, twipsPerPixel});
        const qsizetype at = rtf.indexOf(expected);
        QVERIFY2(at >= 0, rtf.constData());
        // The byte after the match must not be a digit, so \li15 cannot pass by matching the start
        // of \li156.
        QVERIFY(!std::isdigit(uchar(rtf.at(at + expected.size()))));
    }

    void fontSize_isWrittenInHalfPoints_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QByteArray>("expected");
        // Points are doubled and rounded: 11.25 gives 22.5, expected as 23, and 4000 points is
        // expected to stop at 3276 rather than 8000. The trailing space makes sure the whole
        // number matched.
        QTest::addRow("half") << 10.5 << "\\fs21 "_ba;
        QTest::addRow("quarter rounds") << 11.25 << "\\fs23 "_ba;
        QTest::addRow("large") << 72.0 << "\\fs144 "_ba;
        QTest::addRow("beyond Word's largest") << 4000.0 << "\\fs3276 "_ba;
    }
    void fontSize_isWrittenInHalfPoints()
    {
        QFETCH(double, points);
        QFETCH(QByteArray, expected);
        QTextDocument document;
        QTextCharFormat format;
        format.setFontPointSize(points);
        QTextCursor(&document).insertText(u"x"_s, format);
        QVERIFY(WriteRtf(document).contains(expected));
    }

    void defaultFormat_isWrittenExplicitly()
    {
        // Text typed without explicit formats takes the document's default font.
        QTextDocument document;
        // The document's default font is expected as font 0, and a reload recovers its size 15.
        document.setDefaultFont(QFont(u"Liberation Serif"_s, 15));
        QTextCursor(&document).insertText(u"typed"_s);
        const QByteArray rtf = WriteRtf(document);
        QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset0 Liberation Serif;}"));
        QTextDocument copy;
        Load(rtf, copy);
        QCOMPARE(CheckFormat(copy, u"typed"_s, u"font=Liberation_Serif size=15"_s), QString());
    }

    void text_withoutPlaceInRtf_isDropped()
    {
        QTextDocument document;
        // The control character U+0001 and the object replacement character U+FFFC are expected to
        // vanish on the round trip.
        QTextCursor(&document).insertText(u"a\u0001b\uFFFCc"_s);
        QTextDocument copy;
        Load(WriteRtf(document), copy);
        QCOMPARE(copy.toPlainText(), u"abc"_s);
    }

    void range_writesTheSelection_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        // "First para" (0..10, mark at 10), "Second" (11..17, mark 17), "Third" (18..23)
        QTest::addRow("inside one paragraph") << 2 << 5 << u"rst"_s;
        QTest::addRow("across a paragraph mark") << 6 << 14 << u"para\nSec"_s;
        // The range covers the paragraph mark at 10, so the copy ends with an empty second
        // paragraph.
        QTest::addRow("up to a paragraph's start") << 0 << 11 << u"First para\n"_s;
        // A range given backwards is expected to give the same text as the forward one.
        QTest::addRow("backwards") << 14 << 6 << u"para\nSec"_s;
        QTest::addRow("whole") << 0 << 23 << u"First para\nSecond\nThird"_s;
        // Positions outside the document are expected to clamp to its whole text.
        QTest::addRow("beyond the end") << -5 << 999 << u"First para\nSecond\nThird"_s;
        QTest::addRow("empty") << 4 << 4 << QString();
    }
    void range_writesTheSelection()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, text);
        QTextDocument document;
        Read("{\\rtf1\\pard\\qc First {\\b para}\\par\\pard\\qr Second\\par\\pard Third}", document);
        const QByteArray rtf = WriteRtf(document, from, to);
        QTextDocument copy;
        Read(rtf, copy);
        QCOMPARE(DocumentText(copy).replace(QChar::ParagraphSeparator, u'\n'), text);
        // The bold word and its centred paragraph must survive, and a paragraph cut by the range
        // keeps its alignment but not the bold of the word left out.
        if (text.contains(u"para"_s)) {
            QCOMPARE(CheckFormat(copy, u"para"_s, u"bold align=center"_s), QString());
        }
        if (text.startsWith(u"rst"_s)) {
            // a paragraph cut by the range keeps its format
            QCOMPARE(CheckFormat(copy, u"rst"_s, u"!bold align=center"_s), QString());
        }
    }

    void spacesInARow_areKeptApart()
    {
        // LibreOffice reads spaces in a row within one piece of text as thin spaces.
        QTextDocument document;
        QTextCursor(&document).insertText(u"a   b"_s);
        const QByteArray rtf = WriteRtf(document);
        // Runs of spaces are expected to be broken up by empty groups, and reading them back must
        // give the three spaces again.
        QVERIFY2(rtf.contains(" a {} {} b}"), rtf.constData());
        QTextDocument copy;
        Load(rtf, copy);
        QCOMPARE(copy.toPlainText(), u"a   b"_s);
    }

    void saveThenLoad_roundTrip_data()
    {
        QTest::addColumn<QByteArray>("body"); // of a document with a font table
        QTest::addColumn<QStringList>("paragraphs");
        QTest::addColumn<int>("lastAlignment");
        const int centre = int(Qt::AlignHCenter);
        // A final \par closes the last paragraph rather than opening an empty one, while each
        // further \par after it adds one empty paragraph.
        QTest::addRow("final \\par closes the last paragraph")
            << "a\\par\\qc b\\par"_ba << QStringList{u"a"_s, u"b"_s} << centre;
        QTest::addRow("no final \\par") << "a\\par\\qc b"_ba << QStringList{u"a"_s, u"b"_s} << centre;
        QTest::addRow("one empty paragraph at the end")
            << "a\\par\\qc\\par"_ba << QStringList{u"a"_s, QString()} << centre;
        QTest::addRow("two empty paragraphs at the end")
            << "a\\par\\par\\qc\\par"_ba << QStringList{u"a"_s, QString(), QString()} << centre;
        QTest::addRow("three empty paragraphs at the end")
            << "\\qc a\\par\\pard\\qr\\par\\pard\\par\\qc\\par"_ba
            << QStringList{u"a"_s, QString(), QString(), QString()} << centre;
        QTest::addRow("one empty paragraph") << "\\qc\\par"_ba << QStringList{QString()} << centre;
    }
    void saveThenLoad_roundTrip()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, paragraphs);
        QFETCH(int, lastAlignment);
        QTextDocument loaded;
        // Each body is wrapped in a minimal document with a one-font table.
        Load(QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}" + body + "}"), loaded);
        QCOMPARE(loaded.toPlainText().split(u'\n'), paragraphs);
        // The alignment is masked to the horizontal bits without AlignAbsolute, so left and right
        // alignment compare as their plain values.
        QCOMPARE(int(loaded.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute),
                 lastAlignment);
        // Each save and load gives the document it saved.
        QTextDocument saved;
        Load(WriteRtf(loaded), saved);
        QCOMPARE(CompareDocuments(loaded, saved), QString());
        QTextDocument savedAgain;
        Load(WriteRtf(saved), savedAgain);
        QCOMPARE(CompareDocuments(saved, savedAgain), QString());
        // A second save and load must match the first one byte for byte.
        QCOMPARE(WriteRtf(savedAgain), WriteRtf(saved));
    }

    void emptyDocument_isValidRtf()
    {
        QTextDocument document;
        const QByteArray rtf = WriteRtf(document);
        QVERIFY(IsRtf(rtf));
        // Even an empty document is closed by a brace and a line break.
        QVERIFY(rtf.endsWith("}\r\n"));
        QTextDocument copy;
        Load(rtf, copy);
        QVERIFY(copy.isEmpty());
    }
};

// An application object is created before the slots run.
QTEST_MAIN(RtfWriterTest)
#include "tst_rtfwriter.moc"
