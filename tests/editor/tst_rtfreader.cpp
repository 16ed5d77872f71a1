/*
 * Unit tests of ReadRtf, ReadRtfDocument and IsRtf. Fixture tests compare what is read from each
 * committed RTF file with LibreOffice's text export beside it and check its marked formats; two
 * data tables of short snippets pin the text and the formats for one RTF feature per row. Further
 * slots check damage reporting, seeded random noise, the twip scale, insertion into an existing
 * paragraph, replacement of a selection and RTF detection. TextOf and the damage test write
 * paragraph marks as '\n' so the expected text in the rows stays short.
 */
#include "RtfFixtures.h"
#include "RtfReader.h"
#include "TestFiles.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The text of an RTF snippet read into an empty document: paragraphs end in '\n', a line
// break stays U+2028.
QString TextOf(QByteArrayView rtf)
{
    // A fresh document per call, so no row sees the state of another.
    QTextDocument document;
    QTextCursor cursor(&document);
    ReadRtf(rtf, cursor);
    // Only paragraph marks become '\n'; a line break from \line stays U+2028, so the two can be
    // told apart.
    return DocumentText(document).replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

class RtfReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void fixture_readsTheTextLibreOfficeReads_data() { AddFixtureRows(); }
    void fixture_readsTheTextLibreOfficeReads()
    {
        // LibreOffice's text export of each fixture is committed beside it (malformed.txt is
        // written by hand: LibreOffice refuses files cut short).
        QFETCH(QString, name);
        QFETCH(bool, hasTable);
        const QByteArray rtf = ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".rtf"_s)));
        const QByteArray expected = ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".txt"_s)));
        QVERIFY(!rtf.isEmpty());
        QVERIFY(!expected.isEmpty());
        QTextDocument document;
        QTextCursor cursor(&document);
        ReadRtf(rtf, cursor);
        // Both sides go through NormalizedText; tables are compared with cells on lines of their
        // own when the fixture has one.
        QCOMPARE(NormalizedText(DocumentText(document), hasTable), NormalizedText(LibreOfficeText(expected), hasTable));
    }

    void fixture_keepsTheMarkedFormats_data() { AddFormatMarkRows(); }
    void fixture_keepsTheMarkedFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, marks);
        QTextDocument document;
        QTextCursor cursor(&document);
        ReadRtf(ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".rtf"_s))), cursor);
        // No tolerance here: the fixture's own RTF must give the marked values exactly.
        QCOMPARE(CheckFormat(document, text, marks), QString());
    }

    void snippet_givesText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Unicode
        QTest::addRow("\\u with one fallback") << "{\\rtf1 caf\\u233?s}"_ba << u"cafés"_s;
        QTest::addRow("\\uc0") << "{\\rtf1\\uc0 caf\\u233 s}"_ba << u"cafés"_s;
        QTest::addRow("\\uc2") << "{\\rtf1\\uc2 \\u26202\\'cd\\'ed!}"_ba << u"晚!"_s;
        QTest::addRow("\\uc ends with its group") << "{\\rtf1 {\\uc2\\u233 xyA}\\u232 zB}"_ba << u"éAèB"_s;
        QTest::addRow("negative \\u") << "{\\rtf1 \\u-15032?\\u-3913?}"_ba << u"안\uF0B7"_s;
        QTest::addRow("surrogate pair") << "{\\rtf1 \\u-10179?\\u-8704?!}"_ba << u"😀!"_s;
        // A high surrogate with no partner becomes U+FFFD, and the fallback '?' is still skipped.
        QTest::addRow("lone surrogate") << "{\\rtf1 \\u-10179?x}"_ba << u"\uFFFDx"_s;
        // A number past the Unicode range gives U+FFFD and still skips one fallback character, the
        // "x".
        QTest::addRow("\\u out of range") << "{\\rtf1 \\u99999999999 xy}"_ba << u"\uFFFDy"_s;
        QTest::addRow("fallback \\'hh is one character") << "{\\rtf1 \\u233\\'e9x}"_ba << u"éx"_s;
        QTest::addRow("fallback control word is one character") << "{\\rtf1 \\u233\\emdash x}"_ba << u"éx"_s;
        QTest::addRow("fallback ends at a group") << "{\\rtf1\\uc3 \\u233{x}y}"_ba << u"éxy"_s;
        QTest::addRow("\\u in a paragraph separator") << "{\\rtf1 a\\u8233?b}"_ba << u"a\u2028b"_s;
        QTest::addRow("\\u of a control character") << "{\\rtf1 a\\u10?\\u13?\\u65532?\\u-560?b}"_ba << u"ab"_s;
        // code pages
        QTest::addRow("1251") << "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}"_ba << u"Привет"_s;
        QTest::addRow("1250") << "{\\rtf1\\ansi\\ansicpg1250 \\'b3\\'f3d\\'9f}"_ba << u"łódź"_s;
        // In a double-byte code page a lead byte joins the next byte into one character.
        QTest::addRow("932 double-byte") << "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'95\\'5c}"_ba << u"あ表"_s;
        // The trail byte may be a literal character, even an escaped backslash.
        QTest::addRow("932 literal trail byte") << "{\\rtf1\\ansi\\ansicpg932 \\'83A\\'95\\\\}"_ba << u"ア表"_s;
        // A byte pair the code page cannot map becomes U+FFFD, and the text after it is still
        // read.
        QTest::addRow("bytes the code page lacks")
            << "{\\rtf1\\ansi\\ansicpg932 a\\'81\\'38b\\'fdc}"_ba << u"a\uFFFD8b\uFFFDc"_s;
        QTest::addRow("936") << "{\\rtf1\\ansi\\ansicpg936 \\'cd\\'ed\\'c9\\'cf}"_ba << u"晚上"_s;
        QTest::addRow("949") << "{\\rtf1\\ansi\\ansicpg949 \\'be\\'c8\\'b3\\'e7}"_ba << u"안녕"_s;
        QTest::addRow("950") << "{\\rtf1\\ansi\\ansicpg950 \\'b7\\'73\\'bb\\'44}"_ba << u"新聞"_s;
        QTest::addRow("874") << "{\\rtf1\\ansi\\ansicpg874 \\'ca\\'c7}"_ba << u"สว"_s;
        // Each font's \fcharset chooses the code page used while that font is current.
        QTest::addRow("1253 to 1258")
            << "{\\rtf1{\\fonttbl{\\f0\\fcharset161 A;}{\\f1\\fcharset162 B;}{\\f2\\fcharset177 C;}{\\f3\\fcharset178 "
               "D;}"
               "{\\f4\\fcharset186 E;}{\\f5\\fcharset163 F;}}\\f0\\'e1\\f1\\'fd\\f2\\'f9\\f3\\'c7\\f4\\'e0\\f5\\'c0}"_ba
            << u"αıשاąÀ"_s;
        QTest::addRow("8-bit text") << "{\\rtf1\\ansi caf\xe9}"_ba << u"café"_s;
        // A font's \fcharset wins over \ansicpg: the same byte reads differently under \f0 and
        // \f1.
        QTest::addRow("\\fcharset over \\ansicpg")
            << "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}\\f0\\'e9\\f1\\'e9}"_ba
            << u"éй"_s;
        QTest::addRow("\\cpg") << "{\\rtf1{\\fonttbl{\\f0\\cpg1253 Greek;}}\\f0\\'e1}"_ba << u"α"_s;
        // \fcharset1 names no code page, so \ansicpg applies.
        QTest::addRow("default charset follows \\ansicpg")
            << "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset1 Arial;}}\\f0\\'e9}"_ba << u"й"_s;
        // Bytes in a font with \fcharset2 map to the symbols they draw.
        QTest::addRow("symbol font") << "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\'b7\\'e0}"_ba << u"•◊"_s;
        QTest::addRow("Symbol letters are Greek")
            << "{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 abW\\u61543?\\'70}"_ba << u"αβΩγπ"_s;
        QTest::addRow("list bullets of the private use area")
            << "{\\rtf1{\\listtext\\u61623?\\tab}a\\par{\\listtext\\u-3929?\\tab}b\\par{\\*\\pntext\\u-3800?\\tab}c}"_ba
            << u"•\ta\n•\tb\n•\tc"_s;
        // \plain inside the list text is followed by \f1, so the second mark is still read in the
        // Wingdings font.
        QTest::addRow("Symbol and Wingdings list marks")
            << "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Symbol;}{\\f1\\fcharset2 Wingdings;}}"
               "{\\listtext\\f2\\'b7\\tab}a\\par{\\listtext\\pard\\plain\\f1\\u-3880?\\tab}b\\par{\\listtext\\f1\\'fc\\tab}c}"_ba
            << u"•\ta\n➢\tb\n✓\tc"_s;
        // Outside list text, a Wingdings character with no known mark keeps its private-use code.
        QTest::addRow("Wingdings text keeps what it has no list mark for")
            << "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}}\\f1 \\u-4095?}"_ba << u"\uF001"_s;
        // An unknown code page falls back to a default in which this byte still reads as é.
        QTest::addRow("unknown code page") << "{\\rtf1\\ansi\\ansicpg12345 \\'e9}"_ba << u"é"_s;
        // \mac switches the document code page to Mac Roman.
        QTest::addRow("Mac Roman") << "{\\rtf1\\mac \\'8e\\'9a}"_ba << u"éö"_s;
        QTest::addRow("Mac Japanese code page") << "{\\rtf1\\mac\\ansicpg10001 \\'82\\'a0\\'95\\'5c}"_ba << u"あ表"_s;
        QTest::addRow("Mac Japanese font")
            << "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0\\'83A}"_ba << u"ア"_s;
        QTest::addRow("Mac Simplified Chinese, Korean, Traditional Chinese")
            << "{\\rtf1{\\fonttbl{\\f0\\fcharset80 A;}{\\f1\\fcharset79 B;}{\\f2\\fcharset81 C;}}"
               "\\f0\\'cd\\'ed\\f1\\'be\\'c8\\f2\\'b7\\'73}"_ba
            << u"晚안新"_s;
        QTest::addRow("Mac Greek, Cyrillic, Central European")
            << "{\\rtf1{\\fonttbl{\\f0\\fcharset85 A;}{\\f1\\fcharset89 B;}{\\f2\\fcharset88 C;}}"
               "\\f0\\'e1\\f1\\'80\\f2\\'88}"_ba
            << u"αАą"_s;
        // characters
        QTest::addRow("specials")
            << "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\emspace\\enspace}"_ba
            << u"—–‘’“”•\u2003\u2002"_s;
        // \~ is a no-break space, \- an optional hyphen that is dropped, \_ a non-breaking hyphen
        // (U+2011).
        QTest::addRow("symbols") << "{\\rtf1 a\\~b\\-c\\_d \\\\ \\{ \\}}"_ba << u"a\u00A0bc\u2011d \\ { }"_s;
        // CR and LF in the RTF source are only formatting of the file and add no text.
        QTest::addRow("raw line ends ignored") << "{\\rtf1 a\r\nb\rc\nd}"_ba << u"abcd"_s;
        QTest::addRow("NUL ignored") << QByteArray("{\\rtf1 a\0b}", 11) << u"ab"_s;
        // Reading stops at the brace that closes the outer group.
        QTest::addRow("text after the last brace") << "{\\rtf1 a}b{c}"_ba << u"a"_s;
        // The first blank after \b ends the control word; the second is text.
        QTest::addRow("space after a control word") << "{\\rtf1\\b  two\\b0\\par one}"_ba << u" two\none"_s;
        // breaks
        QTest::addRow("\\par") << "{\\rtf1 a\\par b\\par}"_ba << u"a\nb\n"_s;
        QTest::addRow("backslash line end is \\par") << "{\\rtf1 a\\\nb}"_ba << u"a\nb"_s;
        QTest::addRow("\\line") << "{\\rtf1 a\\line b}"_ba << u"a\u2028b"_s;
        QTest::addRow("\\tab") << "{\\rtf1 a\\tab b}"_ba << u"a\tb"_s;
        QTest::addRow("\\page") << "{\\rtf1 a\\page b}"_ba << u"a\nb"_s;
        // \page or \sect right after \par adds no further empty paragraph.
        QTest::addRow("\\page after \\par") << "{\\rtf1 a\\par\\page b}"_ba << u"a\nb"_s;
        QTest::addRow("\\sect") << "{\\rtf1 a\\sect b\\par\\sect\\sectd c}"_ba << u"a\nb\nc"_s;
        // tables
        QTest::addRow("table")
            << "{\\rtf1\\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row\\intbl c\\cell d\\cell\\row after}"_ba
            << u"a\tb\nc\td\nafter"_s;
        // Empty cells leave nothing between the tabs; the row's end gives a trailing break.
        QTest::addRow("empty cells") << "{\\rtf1\\intbl \\cell b\\cell \\cell\\row}"_ba << u"\tb\t\n"_s;
        QTest::addRow("row in its own group")
            << "{\\rtf1\\intbl a\\cell b\\cell{\\trowd\\cellx1\\cellx2\\row}c}"_ba << u"a\tb\nc"_s;
        // Nested cells are tabs too; \nestrow inside \nesttableprops ends no paragraph.
        QTest::addRow("nested cells")
            << "{\\rtf1\\intbl a\\nestcell b\\nestcell{\\*\\nesttableprops\\nestrow}c\\cell\\row}"_ba << u"a\tb\tc\n"_s;
        // A \nesttableprops group left open still lets the outer cell, row and later text be read.
        QTest::addRow("nested table properties left open")
            << "{\\rtf1\\intbl a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx1\\nestrow c\\cell\\row after}"_ba
            << u"a\tb\tc\nafter"_s;
        // The \cell inside the unclosed \nesttableprops group still counts, giving a second tab
        // before "b".
        QTest::addRow("nested table properties open up to a cell end")
            << "{\\rtf1\\intbl a\\nestcell{\\*\\nesttableprops\\trowd\\cellx1\\cell b\\cell\\row}"_ba << u"a\t\tb\n"_s;
        QTest::addRow("paragraph in a cell") << "{\\rtf1\\intbl a\\par b\\cell c\\cell\\row}"_ba << u"a\nb\tc\n"_s;
        // fields and objects
        QTest::addRow("hyperlink") << "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt the link}}.}"_ba
                                   << u"see the link."_s;
        // The instruction is skipped even without \*.
        QTest::addRow("field instruction without \\*")
            << "{\\rtf1 {\\field{\\fldinst {PAGE}}{\\fldrslt {3}}}}"_ba << u"3"_s;
        // Of an object only \result is read; \objclass and \objdata are skipped.
        QTest::addRow("object result")
            << "{\\rtf1 a{\\object\\objemb{\\*\\objclass X}{\\*\\objdata 0102}{\\result R}}b}"_ba << u"aRb"_s;
        // destinations
        QTest::addRow("unknown starred destination") << "{\\rtf1 a{\\*\\whatever x{y}z}b}"_ba << u"ab"_s;
        // \* before a word the reader knows does not skip the group's text.
        QTest::addRow("starred style reference")
            << "{\\rtf1\\ansi {\\b\\*\\cs7 shown by star} visible}"_ba << u"shown by star visible"_s;
        QTest::addRow("starred known word") << "{\\rtf1 a{\\*\\b b}c}"_ba << u"abc"_s;
        QTest::addRow("starred paragraph style") << "{\\rtf1 {\\*\\s2 x}\\par y}"_ba << u"x\ny"_s;
        QTest::addRow("skipped destinations")
            << "{\\rtf1{\\stylesheet{\\s1 Normal;}}{\\info{\\title T}{\\author A}}{\\header H\\par}{\\footer F}"
               "{\\footnote N}{\\*\\listtable{\\list{\\listlevel{\\leveltext x;}}}}{\\*\\listoverridetable x}"
               "{\\*\\generator G}{\\*\\bkmkstart B}a}"_ba
            << u"a"_s;
        // Each \chftn in the text becomes its running number; the footnote bodies, with their own
        // \chftn, are skipped.
        QTest::addRow("note reference marks")
            << "{\\rtf1 a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} note one}b{\\super\\chftn}"
               "{\\footnote\\ftnalt{\\super\\chftn} note two}c\\par{\\chftn}{\\footnote{\\chftn} three}}"_ba
            << u"a1b2c\n3"_s;
        // Numbering goes past 9: the tenth reference is "10".
        QTest::addRow("ten note references")
            << "{\\rtf1 \\chftn\\chftn\\chftn\\chftn\\chftn\\chftn\\chftn\\chftn\\chftn\\chftn}"_ba << u"12345678910"_s;
        // Pictures, shape instructions and \shptxt are all skipped, leaving only the letters
        // between them.
        QTest::addRow("pictures")
            << "{\\rtf1 a{\\pict\\pngblip 0102}b{\\*\\shppict{\\pict 03}}{\\nonshppict{\\pict 04}}c"
               "{\\shp{\\*\\shpinst{\\shptxt S}}{\\shprslt{\\pict 05}}}d}"_ba
            << u"abcd"_s;
        // \bin6 takes the next six bytes, "}{\par", as binary data, so that \par is no break and
        // the following "}" closes the picture group.
        QTest::addRow("binary data") << "{\\rtf1 a{\\pict\\bin6 }{\\par}b}"_ba << u"ab"_s;
        // \bin also works in text: its two bytes "{}" are skipped.
        QTest::addRow("binary data in text") << "{\\rtf1 a\\bin2 {}b}"_ba << u"ab"_s;
        QTest::addRow("list text") << "{\\rtf1{\\listtext 1.\\tab}a\\par{\\*\\pntext 2.\\tab}b}"_ba
                                   << u"1.\ta\n2.\tb"_s;
        // The old numbering group \pn is skipped, its \pntxtb bullet included.
        QTest::addRow("old list numbering") << "{\\rtf1{\\pn\\pnlvlblt{\\pntxtb \\'b7}}a}"_ba << u"a"_s;
        QTest::addRow("unicode alternative") << "{\\rtf1 {\\upr{ansi}{\\*\\ud{uni\\u233?}}}}"_ba << u"unié"_s;
        // what is not RTF
        QTest::addRow("empty") << QByteArray() << QString();
        // A bare "{\rtf" yields no text.
        QTest::addRow("only the start") << "{\\rtf"_ba << QString();
        // Bytes that are not RTF are read as plain text.
        QTest::addRow("plain text") << "just text"_ba << u"just text"_s;
        QTest::addRow("line break after the brace") << "{\r\n\\rtf1\\ansi x\\par y}"_ba << u"x\ny"_s;
        QTest::addRow("blanks after the brace") << " {\n \t\\rtf1 x}"_ba << u"x"_s;
        // Closing braces before the RTF starts are ignored.
        QTest::addRow("stray closing braces") << "}}{\\rtf1 x}"_ba << u"x"_s;
        // Groups left open keep all their text.
        QTest::addRow("missing closing braces") << "{\\rtf1 a{\\b b{\\i c\\par d"_ba << u"abc\nd"_s;
        // Input cut off inside an escape drops only that escape.
        QTest::addRow("backslash at the end") << "{\\rtf1 a\\"_ba << u"a"_s;
        QTest::addRow("hex at the end") << "{\\rtf1 a\\'"_ba << u"a"_s;
        QTest::addRow("half a hex byte") << "{\\rtf1 a\\'4"_ba << u"a"_s;
        QTest::addRow("\\u at the end") << "{\\rtf1 a\\u"_ba << u"a"_s;
        // Huge or extreme numbers are limited and leave the text readable.
        QTest::addRow("huge numbers")
            << "{\\rtf1\\fs99999999999999999999 a\\li-99999999999999\\uc999999999999 b\\f-2147483648 c}"_ba << u"abc"_s;
        // A control word of 100000 letters is skipped as one word.
        QTest::addRow("long control word")
            << QByteArray("{\\rtf1 a\\"_ba + QByteArray(100000, 'x') + " b}"_ba) << u"ab"_s;
        // 100000 nested groups must not exhaust the stack, and the text in and after them is kept.
        QTest::addRow("deep nesting") << QByteArray("{\\rtf1 a"_ba + QByteArray(100000, '{') + "b" +
                                                    QByteArray(100000, '}') + "c}"_ba)
                                      << u"abc"_s;
        QTest::addRow("deep nesting never closed") << "{\\rtf1 a"_ba + QByteArray(100000, '{') + "b"_ba << u"ab"_s;
        // Groups beyond the reader's depth limit are still read as text; a skipped destination
        // down there does not swallow the text after it.
        QTest::addRow("a skipped group deeper than the limit")
            << QByteArray("{\\rtf1 a"_ba + QByteArray(2000, '{') + "{\\*\\unknown x}b{\\v0 c}" + QByteArray(2000, '}') +
                          "d}"_ba)
            << u"abcd"_s;
        // A \bin count longer than the rest of the input takes everything up to the end.
        QTest::addRow("binary count beyond the end") << "{\\rtf1 a\\bin999999999999 bcd}"_ba << u"a"_s;
        // A negative \bin count skips no bytes, so "b" is read.
        QTest::addRow("negative binary count") << "{\\rtf1 a\\bin-5 b}"_ba << u"ab"_s;
    }
    void snippet_givesText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(TextOf(rtf), text);
    }

    void fixture_isWholeUnlessCutShort_data() { AddFixtureRows(); }
    void fixture_isWholeUnlessCutShort()
    {
        QFETCH(QString, name);
        QTextDocument document;
        const ReadIntegrity integrity =
            ReadRtfDocument(ReadWholeFile(QFINDTESTDATA(QString(u"data/"_s + name + u".rtf"_s))), document);
        // Of the fixtures, only the one named "malformed" is expected to be damaged.
        QCOMPARE(integrity, name == u"malformed"_s ? ReadIntegrity::Damaged : ReadIntegrity::Whole);
    }

    void document_damageIsReported_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("damaged");
        QTest::addRow("whole") << "{\\rtf1\\ansi News\\par Weather\\par}"_ba << u"News\nWeather"_s << false;
        // CR LF and NUL bytes after the final brace are not damage.
        QTest::addRow("line ends and NUL after the end") << "{\\rtf1 News}\r\n\0\0"_ba << u"News"_s << false;
        // One closing brace after the end is not damage either.
        QTest::addRow("closing brace after the end") << "{\\rtf1 News}}\r\n"_ba << u"News"_s << false;
        // Bytes of \bin data may be control bytes and NUL without marking damage.
        QTest::addRow("binary data of \\bin")
            << "{\\rtf1 {\\*\\pict\\bin4 \x01\x02\0\x03}News}"_ba << u"News"_s << false;
        QTest::addRow("cut short") << "{\\rtf1\\ansi News\\par Wea"_ba << u"News\nWea"_s << true;
        // Input cut off in the middle of a control word drops that word and is damaged.
        QTest::addRow("cut short in a word") << "{\\rtf1\\ansi News\\par\\pa"_ba << u"News"_s << true;
        QTest::addRow("cut short in the font table") << "{\\rtf1{\\fonttbl{\\f0 Arial;}"_ba << QString() << true;
        QTest::addRow("cut short in \\bin") << "{\\rtf1 News{\\*\\pict\\bin400 \x01"_ba << u"News"_s << true;
        QTest::addRow("closing brace missing")
            << "{\\rtf1 {\\b News} {\\i and} Weather"_ba << u"News and Weather"_s << true;
        // The second brace closes the outer group, so the text after it is lost and the read is
        // marked damaged.
        QTest::addRow("brace too many") << "{\\rtf1 {\\b News}} and Weather}"_ba << u"News"_s << true;
        // Stray control bytes are dropped and mark damage; the byte between them still reads as
        // text.
        QTest::addRow("binary junk") << "{\\rtf1 News\x01\xFE\x02}"_ba << u"News\u00FE"_s << true;
    }
    void document_damageIsReported()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(bool, damaged);
        QTextDocument document;
        const ReadIntegrity integrity = ReadRtfDocument(rtf, document);
        QCOMPARE(DocumentText(document).replace(QChar::ParagraphSeparator, u'\n'), text);
        QCOMPARE(integrity, damaged ? ReadIntegrity::Damaged : ReadIntegrity::Whole);
    }

    // Random RTF-like bytes must never crash the reader or make it produce more text than was
    // read.
    void garbage_isReadWithoutHarm()
    {
        // Deterministic noise made of RTF's own characters: reading it must end with a document.
        QRandomGenerator random(20240301);
        // The backslash is listed more than once, so escapes come up often; the quote makes \'hh
        // sequences.
        const char alphabet[] = "{}\\\\\\'*abcdefghiju0123456789- ;\r\n\x80\xff";
        for (int round = 0; round < 200; ++round) {
            QByteArray rtf = "{\\rtf1"_ba;
            const int length = random.bounded(1, 4000);
            for (int i = 0; i < length; ++i)
                rtf += alphabet[random.bounded(int(sizeof(alphabet) - 1))];
            QTextDocument document;
            QTextCursor cursor(&document);
            ReadRtf(rtf, cursor);
            // The document holds at most one character per input byte plus its final block end.
            QVERIFY(document.characterCount() <= rtf.size() + 1);
        }
    }

    void snippet_givesFormats_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marks");
        // Font 0 is Arial and font 1 Courier New; colour 0 is the empty entry, 1 is #ff0000 and 2
        // is #0000ff.
        const QByteArray fonts = "{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"_ba;
        const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"_ba;
        // Without any format word: the first font, 12 points, no colour and default paragraph
        // values.
        QTest::addRow("defaults") << QByteArray("{\\rtf1" + fonts + " x}") << u"x"_s
                                  << u"font=Arial size=12 !bold !italic !underline !strike color=none "
                                     u"background=none align=left li=0 ri=0 fi=0 sb=0 sa=0 sl=0"_s;
        // \plain resets every character format to the defaults, the font back to Arial.
        QTest::addRow("\\plain") << QByteArray("{\\rtf1" + fonts + colors +
                                               "\\f1\\b\\i\\ul\\strike\\cf1\\highlight2\\fs40 x\\plain y}")
                                 << u"y"_s
                                 << u"font=Arial size=12 !bold !italic !underline !strike color=none background=none"_s;
        // \fs counts half points: 40 gives 20 points. The marks write a blank in a font name as
        // "_".
        QTest::addRow("every character format")
            << QByteArray("{\\rtf1" + fonts + colors + "\\f1\\b\\i\\ul\\strike\\cf1\\highlight2\\fs40 x}") << u"x"_s
            << u"font=Courier_New size=20 bold italic underline strike color=#ff0000 background=#0000ff"_s;
        QTest::addRow("group scope") << "{\\rtf1{\\b\\i a}b}"_ba << u"b"_s << u"!bold !italic"_s;
        QTest::addRow("\\b0 \\i0") << "{\\rtf1\\b\\i\\b0\\i0 x}"_ba << u"x"_s << u"!bold !italic"_s;
        QTest::addRow("\\ul0") << "{\\rtf1\\ul\\ul0 x}"_ba << u"x"_s << u"!underline"_s;
        QTest::addRow("\\ulnone") << "{\\rtf1\\ul\\ulnone x}"_ba << u"x"_s << u"!underline"_s;
        QTest::addRow("\\uldb") << "{\\rtf1\\uldb x}"_ba << u"x"_s << u"underline"_s;
        QTest::addRow("\\ulwave") << "{\\rtf1\\ulwave x}"_ba << u"x"_s << u"underline"_s;
        QTest::addRow("\\ulc is a colour") << "{\\rtf1\\ulc1 x}"_ba << u"x"_s << u"!underline"_s;
        QTest::addRow("\\striked1") << "{\\rtf1\\striked1 x}"_ba << u"x"_s << u"strike"_s;
        QTest::addRow("\\striked0") << "{\\rtf1\\strike\\striked0 x}"_ba << u"x"_s << u"!strike"_s;
        QTest::addRow("\\cf0") << QByteArray("{\\rtf1" + colors + "\\cf1\\cf0 x}") << u"x"_s << u"color=none"_s;
        // An index past the colour table gives no colour.
        QTest::addRow("\\cf beyond the table")
            << QByteArray("{\\rtf1" + colors + "\\cf9 x}") << u"x"_s << u"color=none"_s;
        QTest::addRow("\\cb") << QByteArray("{\\rtf1" + colors + "\\cb2 x}") << u"x"_s << u"background=#0000ff"_s;
        QTest::addRow("\\chcbpat") << QByteArray("{\\rtf1" + colors + "\\chcbpat1 x}") << u"x"_s
                                   << u"background=#ff0000"_s;
        QTest::addRow("\\highlight0") << QByteArray("{\\rtf1" + colors + "\\highlight1\\highlight0 x}") << u"x"_s
                                      << u"background=none"_s;
        // The last colour entry counts even without its closing ";".
        QTest::addRow("colour entry without ;")
            << "{\\rtf1{\\colortbl;\\red0\\green128\\blue0}\\cf1 x}"_ba << u"x"_s << u"color=#008000"_s;
        // 21 half points give 10.5 points.
        QTest::addRow("\\fs half points") << "{\\rtf1\\fs21 x}"_ba << u"x"_s << u"size=10.5"_s;
        // \fs0 is not a size, so the default of 12 points stays.
        QTest::addRow("\\fs0") << "{\\rtf1\\fs0 x}"_ba << u"x"_s << u"size=12"_s;
        // The size is limited to 1638 points.
        QTest::addRow("\\fs huge") << "{\\rtf1\\fs9999999999 x}"_ba << u"x"_s << u"size=1638"_s;
        // \deff1 makes Courier New the font of text without an \f.
        QTest::addRow("\\deff") << QByteArray("{\\rtf1\\deff1" + fonts + " x}") << u"x"_s << u"font=Courier_New"_s;
        // An \f number the table lacks falls back to the default font, Arial.
        QTest::addRow("unknown font") << QByteArray("{\\rtf1" + fonts + "\\f7 x}") << u"x"_s << u"font=Arial"_s;
        // A font table without groups is split at each ";".
        QTest::addRow("font table without groups")
            << "{\\rtf1{\\fonttbl\\f0\\fnil Arial;\\f1\\froman Times;}\\f1 x}"_ba << u"x"_s << u"font=Times"_s;
        // A font name is read in its own font's code page.
        QTest::addRow("font name in its code page")
            << "{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 Gothic;}}x}"_ba << u"x"_s
            << u"font=ＭＳ_Gothic"_s;
        QTest::addRow("font name in Unicode")
            << "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 0102}Caf\\u233?{\\*\\falt Other};}}x}"_ba << u"x"_s
            << u"font=Café"_s;
        QTest::addRow("font entry without ;") << "{\\rtf1{\\fonttbl{\\f0 Arial}}x}"_ba << u"x"_s << u"font=Arial"_s;
        // "c" is in the third paragraph, which \qj made justified.
        QTest::addRow("alignment") << "{\\rtf1\\qr a\\par\\qc b\\par\\qj c\\par\\ql d}"_ba << u"c"_s
                                   << u"align=justify"_s;
        // Paragraph formats carry on into the next paragraph until \pard.
        QTest::addRow("paragraph format goes on")
            << "{\\rtf1\\qc\\li100 a\\par b}"_ba << u"b"_s << u"align=center li=100"_s;
        // \pard resets every paragraph format to its default.
        QTest::addRow("\\pard") << "{\\rtf1\\qc\\li100\\ri50\\fi-20\\sb10\\sa20\\sl300 a\\par\\pard b}"_ba << u"b"_s
                                << u"align=left li=0 ri=0 fi=0 sb=0 sa=0 sl=0"_s;
        QTest::addRow("indents") << "{\\rtf1\\li1440\\ri720\\fi-360 a}"_ba << u"a"_s << u"li=1440 ri=720 fi=-360"_s;
        QTest::addRow("\\lin \\rin") << "{\\rtf1\\lin300\\rin150 a}"_ba << u"a"_s << u"li=300 ri=150"_s;
        QTest::addRow("spacing") << "{\\rtf1\\sb120\\sa240 a}"_ba << u"a"_s << u"sb=120 sa=240"_s;
        // \slmult1 makes \sl a multiple of single spacing, whichever of the two comes first.
        QTest::addRow("\\sl multiple") << "{\\rtf1\\sl360\\slmult1 a}"_ba << u"a"_s << u"sl=360m"_s;
        QTest::addRow("\\slmult before \\sl") << "{\\rtf1\\slmult1\\sl480 a}"_ba << u"a"_s << u"sl=480m"_s;
        // With \slmult0 a positive \sl is a minimum height, a negative one an exact height.
        QTest::addRow("\\sl at least") << "{\\rtf1\\sl300\\slmult0 a}"_ba << u"a"_s << u"sl=300"_s;
        QTest::addRow("\\sl exactly") << "{\\rtf1\\sl-300\\slmult0 a}"_ba << u"a"_s << u"sl=-300"_s;
        QTest::addRow("\\sl0 single") << "{\\rtf1\\sl0\\slmult1 a}"_ba << u"a"_s << u"sl=0"_s;
        // An indent is limited to 31680 twips.
        QTest::addRow("huge indent") << "{\\rtf1\\li99999999 a}"_ba << u"a"_s << u"li=31680"_s;
        // \ab and \afs apply to double-byte text after \dbch; \afs40 gives 20 points.
        QTest::addRow("East Asian bold after \\dbch")
            << "{\\rtf1\\dbch\\ab\\afs40\\dbch x}"_ba << u"x"_s << u"bold size=20"_s;
        // LibreOffice sets a paragraph's East Asian font after \dbch and then writes Latin runs
        // after \loch, often without a font of their own.
        QTest::addRow("Latin text after a paragraph's East Asian format")
            << QByteArray("{\\rtf1" + fonts +
                          "\\pard\\plain\\hich\\af0\\loch\\f0\\fs24\\dbch\\af1\\afs48\\ab "
                          "{\\loch\\fs40 HEADLINES}}")
            << u"HEADLINES"_s << u"font=Arial size=20 !bold"_s;
        // "x" after \dbch takes the associated font and sizes: Courier New, 48 half points, bold.
        QTest::addRow("double-byte text after it")
            << QByteArray("{\\rtf1" + fonts + "\\loch\\f0\\dbch\\af1\\afs48\\ab x\\loch y}") << u"x"_s
            << u"font=Courier_New size=24 bold"_s;
        // "y" after \loch falls back to \f0 and the defaults, without the East Asian bold or size.
        QTest::addRow("Latin text after double-byte text")
            << QByteArray("{\\rtf1" + fonts + "\\loch\\f0\\dbch\\af1\\afs48\\ab x\\loch y}") << u"y"_s
            << u"font=Arial size=12 !bold"_s;
        // \ab, \ai and \afs after \rtlch belong to the complex script, so the \ltrch text keeps
        // plain defaults.
        QTest::addRow("complex-script bold is another script's")
            << "{\\rtf1\\rtlch\\ab\\ai\\afs40\\ltrch x}"_ba << u"x"_s << u"!bold !italic size=12"_s;
        // \pard\plain inside list text do not reset the paragraph's centring.
        QTest::addRow("list text keeps its own format")
            << "{\\rtf1{\\listtext\\pard\\plain\\b 1.\\tab}\\qc a}"_ba << u"1."_s << u"bold align=center"_s;
    }
    void snippet_givesFormats()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QString, marks);
        QTextDocument document;
        QTextCursor cursor(&document);
        ReadRtf(rtf, cursor);
        QCOMPARE(CheckFormat(document, text, marks), QString());
    }

    // The first scale divides horizontal indents, the second vertical spacing and line height:
    // 200/20 = 10, -50/20 = -2.5, 300/10 = 30, and \sl-600 gives an exact height of 60.
    void twipScale_convertsIndentsToPixels()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        ReadRtf("{\\rtf1\\li200\\ri100\\fi-50\\sb300\\sa150\\sl-600 a}", cursor, TwipScale{20.0, 10.0});
        const QTextBlockFormat format = document.begin().blockFormat();
        QCOMPARE(format.leftMargin(), 10.0);
        QCOMPARE(format.rightMargin(), 5.0);
        QCOMPARE(format.textIndent(), -2.5);
        QCOMPARE(format.topMargin(), 30.0);
        QCOMPARE(format.bottomMargin(), 15.0);
        QCOMPARE(format.lineHeight(), 60.0);
        QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    }

    // Each row gives the RTF pasted, the text after it, the alignment of each block and where the
    // cursor stops.
    void insertIntoParagraph_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("alignments");
        QTest::addColumn<int>("cursorPosition");
        const int centre = int(Qt::AlignHCenter);
        // \qr is read as right alignment fixed to the screen side, hence AlignAbsolute.
        const int right = int(Qt::AlignRight | Qt::AlignAbsolute);
        // Runs alone keep the centred paragraph; the cursor stops after "bold", at 5.
        QTest::addRow("runs keep the paragraph") << "{\\rtf1 \\b bold}"_ba << u"xboldy"_s << QList<int>{centre} << 5;
        // A single paragraph with its own format gives that format to the paragraph it is pasted
        // into.
        QTest::addRow("one paragraph with a format")
            << "{\\rtf1\\pard\\qr bold}"_ba << u"xboldy"_s << QList<int>{right} << 5;
        // "x", "A", the break and "B" take positions 0..3, so the cursor stops at 4; both blocks
        // are right-aligned.
        QTest::addRow("paragraphs") << "{\\rtf1\\pard\\qr A\\par B}"_ba << u"xA\nBy"_s << QList<int>{right, right} << 4;
        // A final \par splits the paragraph: "xA" takes the RTF's format, "y" keeps its centring,
        // and the cursor stands at 3, the start of "y".
        QTest::addRow("final paragraph mark")
            << "{\\rtf1\\pard\\qr A\\par}"_ba << u"xA\ny"_s << QList<int>{right, centre} << 3;
    }
    void insertIntoParagraph()
    {
        // Pasting RTF into "x|y", a centred paragraph.
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QList<int>, alignments);
        QFETCH(int, cursorPosition);
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        cursor.insertText(u"xy"_s);
        // Puts the cursor between "x" and "y".
        cursor.setPosition(1);
        ReadRtf(rtf, cursor);
        QCOMPARE(DocumentText(document).replace(QChar::ParagraphSeparator, u'\n'), text);
        QList<int> actual;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            actual << int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        QCOMPARE(actual, alignments);
        // The cursor passed in ends after the inserted text.
        QCOMPARE(cursor.position(), cursorPosition);
    }

    void selection_isReplaced()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(u"one two three"_s);
        cursor.setPosition(4);
        // Selects "two", positions 4..6.
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        ReadRtf("{\\rtf1 2}", cursor);
        QCOMPARE(document.toPlainText(), u"one 2 three"_s);
    }

    // Only blanks and line ends may come before the brace or between it and \rtf.
    void isRtf_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("rtf");
        QTest::addRow("rtf") << "{\\rtf1\\ansi x}"_ba << true;
        QTest::addRow("white space first") << " \r\n\t{\\rtf1}"_ba << true;
        QTest::addRow("plain text") << "Hello"_ba << false;
        QTest::addRow("group without rtf") << "{\\ansi}"_ba << false;
        QTest::addRow("empty") << QByteArray() << false;
        // "{\rt" is too short to show \rtf and does not count.
        QTest::addRow("cut") << "{\\rt"_ba << false;
        QTest::addRow("CR LF after the brace") << "{\r\n\\rtf1\\ansi x}"_ba << true;
        QTest::addRow("LF after the brace") << "{\n\\rtf1}"_ba << true;
        QTest::addRow("blanks after the brace") << "{ \t \\rtf1}"_ba << true;
        QTest::addRow("text after the brace") << "{x\\rtf1}"_ba << false;
        QTest::addRow("two braces") << "{{\\rtf1}"_ba << false;
    }
    void isRtf()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, rtf);
        QCOMPARE(IsRtf(data), rtf);
    }
};

QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
