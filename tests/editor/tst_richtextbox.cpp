/*
 * Qt Test cases for RichTextBox, the editor widget, driven through its own API: selection by text
 * position, character and paragraph formats that read as nullopt when a selection is mixed, Find,
 * line queries over the wrapped layout, plain-text and RTF loading and saving, the clipboard and
 * the key and mouse signals. Text positions count a paragraph break as CR LF, two places, while
 * the QTextDocument holds one character for it, so the expected numbers below are counted in the
 * CR LF text. Each slot builds its own box and shares nothing with the others, except the system
 * clipboard in clipboard_carriesRichText. Slots that type keys or measure the layout first show
 * the box and wait until it is exposed.
 */
#include "RichTextBox.h"
#include "TestFiles.h"
#include "TextPositions.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Selects Text positions start..start+length.
void select(RichTextBox &box, int start, int length)
{
    // The start is written first because writing SelStart empties the selection (checked in
    // selection_followsTextPositions); the other order would lose the length.
    box.SetSelStart(start);
    box.SetSelLength(length);
}

} // namespace

class RichTextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a text position, counted in the CR LF text, with the document position it
    // must map to.
    void positions_countAParagraphBreakTwice_data()
    {
        QTest::addColumn<int>("textPosition");
        QTest::addColumn<int>("documentPosition");
        // Text "ab\r\ncd\ve\r\n\r\nf": the document holds ab|cd<LS>e||f with one break each.
        QTest::addRow("start") << 0 << 0;
        QTest::addRow("end of first paragraph") << 2 << 2;
        // Position 3 lies between CR and LF and maps onto the single break character at 2, so it
        // has no exact inverse.
        QTest::addRow("between CR and LF") << 3 << 2;
        QTest::addRow("second paragraph") << 4 << 3;
        QTest::addRow("line break counts once") << 7 << 6;
        QTest::addRow("after line break") << 8 << 7;
        QTest::addRow("empty paragraph") << 10 << 8;
        QTest::addRow("last paragraph") << 12 << 9;
        QTest::addRow("end of text") << 13 << 10;
        // A position past the end of the text clamps to the document's end, 10.
        QTest::addRow("beyond the text") << 99 << 10;
    }
    // Maps positions both ways over a document with two ordinary paragraph breaks, a line
    // separator and an empty paragraph.
    void positions_countAParagraphBreakTwice()
    {
        QFETCH(int, textPosition);
        QFETCH(int, documentPosition);
        QTextDocument document;
        // insertText turns each '\n' into a paragraph break; U+2028 stays in the block as a line
        // separator.
        QTextCursor(&document).insertText(u"ab\ncd\u2028e\n\nf"_s);
        // characterCount includes the document's final block end, which is left out; the line
        // separator comes back as \v.
        QCOMPARE(TextOfRange(document, 0, document.characterCount() - 1), u"ab\r\ncd\ve\r\n\r\nf"_s);
        // 13 = the 10 document characters plus one more for each of the three paragraph breaks.
        QCOMPARE(TextLength(document), 13);
        QCOMPARE(DocumentPositionOf(document, textPosition), documentPosition);
        // The reverse mapping is only checked where it is exact: not for 3, inside a CR LF, and
        // not for 99, which was clamped.
        if (textPosition != 3 && textPosition <= 13)
            QCOMPARE(TextPositionOf(document, documentPosition), textPosition);
    }

    void selection_followsTextPositions()
    {
        RichTextBox box;
        box.SetSelText(u"Good evening\r\nand welcome\vto the news"_s);
        QCOMPARE(box.Text(), u"Good evening\r\nand welcome\vto the news"_s);
        // 37 = 12 for "Good evening" + 2 for CR LF + 11 for "and welcome" + 1 for \v + 11 for "to
        // the news".
        QCOMPARE(box.SelStart(), 37); // the caret stands after inserted text
        QCOMPARE(box.SelLength(), 0);

        // Positions 10..16 are "ng", the CR LF at 12 and 13, and "and" at 14..16.
        select(box, 10, 7);
        QCOMPARE(box.SelText(), u"ng\r\nand"_s);
        QCOMPARE(box.SelStart(), 10);
        QCOMPARE(box.SelLength(), 7);
        box.SetSelStart(14); // writing the start empties the selection
        QCOMPARE(box.SelLength(), 0);

        select(box, 14, 3);
        box.SetSelText(u"AND"_s);
        QCOMPARE(box.Text(), u"Good evening\r\nAND welcome\vto the news"_s);
        // The caret ends after the replacement: 14 + 3 = 17.
        QCOMPARE(box.SelStart(), 17);
        // A length running past the end is cut at the end of the text: from 30 up to 37 gives the
        // 7 characters "he news".
        select(box, 30, 100);
        QCOMPARE(box.SelText(), u"he news"_s);
    }

    // Formats "bold" alone, then selects 2..7, which spans the formatted "ld" and the plain "
    // and".
    void characterFormat_isNullWhenMixed()
    {
        RichTextBox box;
        box.setPlainText(u"bold and plain"_s);
        select(box, 0, 4);
        box.SetSelBold(true);
        box.SetSelFontSize(12.5);
        box.SetSelColor(0x0000FF);
        box.SetSelFontName(u"DejaVu Serif"_s);

        select(box, 0, 4);
        QCOMPARE(box.SelBold(), std::optional(true));
        QCOMPARE(box.SelFontSize(), std::optional(12.5));
        QCOMPARE(box.SelColor(), std::optional(0x0000FFu));
        QCOMPARE(box.SelFontName(), std::optional(u"DejaVu Serif"_s));
        QCOMPARE(box.SelItalic(), std::optional(false));

        // Each property that differs across the selection reads as nullopt; italic is false
        // everywhere, so it still reads false.
        select(box, 2, 6);
        QCOMPARE(box.SelBold(), std::nullopt);
        QCOMPARE(box.SelFontSize(), std::nullopt);
        QCOMPARE(box.SelColor(), std::nullopt);
        QCOMPARE(box.SelFontName(), std::nullopt);
        QCOMPARE(box.SelItalic(), std::optional(false));

        select(box, 2, 6);
        box.SetSelUnderline(true);
        box.SetSelStrikeThru(true);
        // Position 5 lies inside the range 2..7 given underline and strike.
        select(box, 5, 1);
        QCOMPARE(box.SelUnderline(), std::optional(true));
        QCOMPARE(box.SelStrikeThru(), std::optional(true));
    }

    // With no selection the setters change the format of what is typed next rather than any
    // existing text.
    void characterFormat_writeWithoutSelection_setsTheTypingFormat()
    {
        RichTextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClicks(&box, u"plain "_s);
        box.SetSelItalic(true);
        box.SetSelFontSize(30);
        QCOMPARE(box.SelItalic(), std::optional(true));
        QTest::keyClicks(&box, u"slanted"_s);
        // "slanted" was typed at positions 6..12, after "plain " took 0..5.
        select(box, 6, 7);
        QCOMPARE(box.SelItalic(), std::optional(true));
        QCOMPARE(box.SelFontSize(), std::optional(30.0));
        // The earlier "plain" keeps its format: setting the typing format touched no existing
        // text.
        select(box, 0, 5);
        QCOMPARE(box.SelItalic(), std::optional(false));
    }

    void paragraphFormat_inTwipsAndNullWhenMixed()
    {
        RichTextBox box;
        box.setPlainText(u"one\ntwo\nthree"_s);
        // Position 3 is the CR of the first break, so the selection stays in the first paragraph.
        select(box, 0, 4); // "one" and its break: the first paragraph only
        box.SetSelAlignment(RichTextBox::AlignCenter);
        box.SetSelIndent(720);
        box.SetSelRightIndent(1440);
        box.SetSelFirstLineIndent(-360);

        select(box, 0, 1);
        QCOMPARE(box.SelAlignment(), std::optional(int(RichTextBox::AlignCenter)));
        QCOMPARE(box.SelIndent(), std::optional(720));
        QCOMPARE(box.SelRightIndent(), std::optional(1440));
        QCOMPARE(box.SelFirstLineIndent(), std::optional(-360));
        // The block keeps pixels: 720 twips / 15 twips per pixel = 48.
        QCOMPARE(box.document()->firstBlock().blockFormat().leftMargin(), 720 / 15.0); // 96 DPI

        // Positions 1..6 run from "ne" through the break into "tw", so the selection spans two
        // paragraphs with different formats.
        select(box, 1, 6); // into the second paragraph
        QCOMPARE(box.SelAlignment(), std::nullopt);
        QCOMPARE(box.SelIndent(), std::nullopt);
        // A paragraph setter acts on every paragraph the selection touches, so both now read
        // right-aligned.
        box.SetSelAlignment(RichTextBox::AlignRight);
        QCOMPARE(box.SelAlignment(), std::optional(int(RichTextBox::AlignRight)));
        // Position 12 is in "three" (it starts at 10), the third paragraph, which no setter
        // touched.
        box.SetSelStart(12);
        QCOMPARE(box.SelAlignment(), std::optional(int(RichTextBox::AlignLeft)));
        QCOMPARE(box.SelIndent(), std::optional(0));
    }

    // Columns: the string sought, start, end (-1 in rows with no bound), option flags and the
    // expected position. Going by the row names, 2 is whole word and 4 is match case.
    void find_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("found");
        // Text: "The theme of them\r\nis THE end"
        QTest::addRow("any case, anywhere") << u"the"_s << 0 << -1 << 0 << 0;
        QTest::addRow("from a start") << u"the"_s << 1 << -1 << 0 << 4;
        QTest::addRow("whole word") << u"the"_s << 1 << -1 << 2 << 22;
        QTest::addRow("match case") << u"THE"_s << 0 << -1 << 4 << 22;
        QTest::addRow("match case fails") << u"tHe"_s << 0 << -1 << 4 << -1;
        // "The" at 0 lies before the start and "THE" has the wrong case, so nothing matches.
        QTest::addRow("whole word and case") << u"The"_s << 1 << -1 << 6 << -1;
        QTest::addRow("end bound excludes a match that runs past it") << u"them"_s << 5 << 16 << 0 << -1;
        // "them" occupies 13..16 and ends at 17, so an end bound of 16 cuts it off and 17 lets it
        // in.
        QTest::addRow("end bound includes a match that ends on it") << u"them"_s << 5 << 17 << 0 << 13;
        QTest::addRow("across the paragraph break") << u"them\r\nis"_s << 0 << -1 << 0 << 13;
        QTest::addRow("start beyond the text") << u"end"_s << 100 << -1 << 0 << -1;
        QTest::addRow("empty") << QString() << 0 << -1 << 0 << -1;
    }
    void find()
    {
        QFETCH(QString, what);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, options);
        QFETCH(int, found);
        RichTextBox box;
        box.setPlainText(u"The theme of them\nis THE end"_s);
        // Find returns the position of the match, or -1 when there is none.
        QCOMPARE(box.Find(what, start, end, options), found);
        if (found >= 0) {
            QCOMPARE(box.SelStart(), found);
            // A match selects the found text; case is ignored in the comparison because rows
            // without match case find text whose case differs.
            QCOMPARE(box.SelText().toLower(), what.toLower());
        }
    }

    // Checks the line queries against the wrapped layout of a long paragraph, an empty paragraph
    // and a short one.
    void lines_followTheWrappedLayout()
    {
        RichTextBox box;
        // A fixed font in pixels and a fixed width make the long paragraph wrap the same way on
        // every run.
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(16);
        box.document()->setDefaultFont(font);
        box.resize(200, 300);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QString paragraph = u"one two three four five six seven eight nine ten eleven twelve"_s;
        box.setPlainText(paragraph + u"\n\nend"_s);

        const int lines = box.GetLineCount();
        QVERIFY2(lines >= 5, "the long paragraph wraps, then an empty one and a short one");
        QCOMPARE(box.GetLineIndex(0), 0);
        // A line index past the last line gives -1.
        QCOMPARE(box.GetLineIndex(lines), -1);
        int wrapped = 0;
        for (int line = 0; line < lines; ++line) {
            const int first = box.GetLineIndex(line);
            QCOMPARE(box.GetLineFromChar(first), line);
            if (line + 1 == lines)
                break;
            const int next = box.GetLineIndex(line + 1);
            const int length = box.GetLineLength(first);
            // A wrapped line runs on into the next; a paragraph's last line is followed by CR LF.
            QVERIFY(next == first + length || next == first + length + 2);
            // Counts lines that continue a wrapped paragraph, without a CR LF before the next
            // line.
            wrapped += next == first + length ? 1 : 0;
            QVERIFY(box.GetCharPosition(next).y() > box.GetCharPosition(first).y());
        }
        // Every line break is a wrap except the three that end the long paragraph, the empty
        // paragraph and "end".
        QCOMPARE(wrapped, lines - 3);
        const int emptyLine = lines - 2;
        // The empty paragraph starts after the long paragraph and its CR LF.
        QCOMPARE(box.GetLineIndex(emptyLine), int(paragraph.size()) + 2);
        QCOMPARE(box.GetLineLength(box.GetLineIndex(emptyLine)), 0);
        // The position at the very end of the text belongs to the last line.
        QCOMPARE(box.GetLineFromChar(int(box.Text().size())), lines - 1);
    }

    // Each row gives the bytes of a file, the text expected with every line end as CR LF, and
    // whether the load reports damage. A trailing end-of-file mark is dropped without damage; the
    // two last rows are read but marked damaged.
    void loadFile_plainText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("damaged");
        QTest::addRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                                      "e\r\nZeile")
                                        << u"Grüße\r\nZeile"_s << false;
        QTest::addRow("UTF-8") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\nLF")
                               << u"Привет\r\nLF"_s << false;
        QTest::addRow("UTF-16 LE") << QByteArray("\xFF\xFE"
                                                 "A\0\xE9\0\r\0\n\0B\0",
                                                 12)
                                   << u"Aé\r\nB"_s << false;
        QTest::addRow("UTF-16 BE") << QByteArray("\xFE\xFF\0A\0\xE9", 6) << u"Aé"_s << false;
        QTest::addRow("Windows-1252") << QByteArray("caf\xE9 \x93quoted\x94\rCR") << u"café “quoted”\r\nCR"_s << false;
        QTest::addRow("empty") << QByteArray() << QString() << false;
        QTest::addRow("DOS end-of-file mark") << QByteArray("News\r\nWeather\x1A") << u"News\r\nWeather"_s << false;
        QTest::addRow("binary junk") << QByteArray("News\0\x01 at\x02 nine", 15) << u"News at nine"_s << true;
        QTest::addRow("UTF-16 without byte order mark") << QByteArray("N\0e\0w\0s\0", 8) << u"News"_s << true;
    }
    void loadFile_plainText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"script.txt"_s);
        WriteWholeFile(path, bytes);
        // Both file types must read non-RTF bytes the same way, so asking for an RTF file still
        // gives the plain text.
        for (const RichTextBox::FileType type : {RichTextBox::RtfFile, RichTextBox::PlainTextFile}) {
            RichTextBox box;
            const RichTextBox::LoadResult loaded = box.LoadFile(path, type);
            QCOMPARE(loaded.failure, std::nullopt);
            QCOMPARE(box.Text(), text);
            // A damaged read still loads its text and reports no failure; only the integrity
            // differs.
            QCOMPARE(loaded.integrity, damaged ? ReadIntegrity::Damaged : ReadIntegrity::Whole);
        }
    }

    // Text loaded from a plain file takes the typing format that was set before the load.
    void loadFile_plainTextTakesTheTypingFormat()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"script.txt"_s);
        WriteWholeFile(path, "first\nsecond");
        RichTextBox box;
        box.SetSelFontName(u"DejaVu Serif"_s);
        box.SetSelFontSize(18);
        QCOMPARE(box.LoadFile(path).failure, std::nullopt);
        // The whole text is selected, so the font getters give a value only when the format is the
        // same throughout.
        select(box, 0, int(box.Text().size()));
        QCOMPARE(box.SelFontName(), std::optional(u"DejaVu Serif"_s));
        QCOMPARE(box.SelFontSize(), std::optional(18.0));
    }

    // Paragraph breaks are written as CR LF, and the file holds exactly the UTF-8 of that text,
    // with nothing before it.
    void saveFile_plainTextIsUtf8WithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.txt"_s);
        RichTextBox box;
        box.setPlainText(u"Grüße\nЗдравствуйте\n新闻"_s);
        QCOMPARE(box.SaveFile(path, RichTextBox::PlainTextFile), std::nullopt);
        QCOMPARE(ReadWholeFile(path), u"Grüße\r\nЗдравствуйте\r\n新闻"_s.toUtf8());
    }

    // Each failure is returned as a value with a number and a message, and the box and existing
    // files stay as they were.
    void fileErrors_areReportedAndLeaveFilesAlone()
    {
        QTemporaryDir dir;
        RichTextBox box;
        box.setPlainText(u"kept"_s);
        const auto missing = box.LoadFile(dir.filePath(u"nothing.rtf"_s)).failure;
        QVERIFY(missing);
        // The test pins the number reported for a missing file.
        QCOMPARE(missing->number, 53);
        QCOMPARE(box.Text(), u"kept"_s);

        // Saving into a folder that does not exist fails with the number checked below.
        const auto noFolder = box.SaveFile(dir.filePath(u"no/such/folder/x.rtf"_s));
        QVERIFY(noFolder);
        QCOMPARE(noFolder->number, 76);
        QVERIFY(noFolder->messageText().startsWith(u"Error : 76 "_s));

        // Saving onto a folder fails and leaves what is there.
        const QString folder = dir.filePath(u"folder.rtf"_s);
        QVERIFY(QDir().mkdir(folder));
        WriteWholeFile(folder + u"/inside.txt"_s, "old");
        // SaveFile returns an engaged optional when it fails.
        QVERIFY(box.SaveFile(folder));
        QCOMPARE(ReadWholeFile(folder + u"/inside.txt"_s), QByteArray("old"));
    }

    // Formats a headline and part of the body, writes RTF, reads it into another box and checks
    // text and formats; then checks how final \par marks read and that a selection's RTF pastes
    // alone.
    void rtf_roundTripsThroughTheControl()
    {
        RichTextBox box;
        box.setPlainText(u"Headline\nBody with ünïcödé and 日本語"_s);
        // Positions 0..7 are "Headline"; its CR LF is 8 and 9, so "Body" is 10..13.
        select(box, 0, 8);
        box.SetSelBold(true);
        box.SetSelAlignment(RichTextBox::AlignCenter);
        box.SetSelColor(0x00FFFF);
        select(box, 10, 4);
        box.SetSelItalic(true);
        box.SetSelIndent(1440);

        RichTextBox copy;
        copy.SetTextRTF(box.TextRTF());
        QCOMPARE(copy.Text(), box.Text());
        select(copy, 0, 8);
        QCOMPARE(copy.SelBold(), std::optional(true));
        QCOMPARE(copy.SelAlignment(), std::optional(int(RichTextBox::AlignCenter)));
        QCOMPARE(copy.SelColor(), std::optional(0x00FFFFu));
        select(copy, 10, 4);
        QCOMPARE(copy.SelItalic(), std::optional(true));
        QCOMPARE(copy.SelIndent(), std::optional(1440));

        // The \par that ends a document is its end, as in every RTF editor; one before it is a paragraph.
        copy.SetTextRTF("{\\rtf1\\ansi Evening news\\par}");
        QCOMPARE(copy.Text(), u"Evening news"_s);
        copy.SetTextRTF("{\\rtf1\\ansi Evening news\\par\\par}");
        QCOMPARE(copy.Text(), u"Evening news\r\n"_s);

        select(box, 10, 4);
        RichTextBox pasted;
        // SelRTF holds only the selected run, so the pasted text is "Body" with no paragraph break
        // after it.
        pasted.SetSelRTF(box.SelRTF());
        QCOMPARE(pasted.Text(), u"Body"_s);
        select(pasted, 0, 4);
        QCOMPARE(pasted.SelItalic(), std::optional(true));
    }

    // RTF with blanks or line breaks between the opening brace and \rtf must still be recognised
    // by both SetTextRTF and SetSelRTF.
    void rtf_isRecognisedWithBlanksAfterTheBrace_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addRow("CR LF") << "{\r\n\\rtf1\\ansi Evening\\par news}"_ba;
        QTest::addRow("LF") << "{\n\\rtf1\\ansi Evening\\par news}"_ba;
        QTest::addRow("blanks and a line break") << "  { \t\r\n \\rtf1\\ansi Evening\\par news}"_ba;
    }
    void rtf_isRecognisedWithBlanksAfterTheBrace()
    {
        QFETCH(QByteArray, rtf);
        RichTextBox box;
        box.SetTextRTF(rtf);
        QCOMPARE(box.Text(), u"Evening\r\nnews"_s);
        // Clearing the box makes SetSelRTF insert into an empty document, so the whole text can be
        // compared.
        box.clear();
        box.SetSelRTF(rtf);
        QCOMPARE(box.Text(), u"Evening\r\nnews"_s);
    }

    // Each trailing blank line adds a CR LF to Text, so these rows check that empty paragraphs at
    // the end survive saving and loading.
    void rtf_saveThenLoadKeepsBlankLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("no blank line") << u"Evening news"_s;
        QTest::addRow("one blank line") << u"Evening news\r\n"_s;
        QTest::addRow("two blank lines") << u"Evening news\r\n\r\n"_s;
        QTest::addRow("three blank lines") << u"Evening\r\nnews\r\n\r\n\r\n"_s;
        QTest::addRow("one empty paragraph") << QString();
        QTest::addRow("blank lines only") << u"\r\n\r\n"_s;
    }
    void rtf_saveThenLoadKeepsBlankLines()
    {
        QFETCH(QString, text);
        RichTextBox box;
        // setPlainText takes '\n' for a paragraph break, so the CR LF pairs of the row are turned
        // back into '\n'.
        box.setPlainText(QString(text).replace(u"\r\n"_s, u"\n"_s));
        box.selectAll();
        // Centring every paragraph, the empty ones included, gives each of them a paragraph format
        // that the RTF must carry.
        box.SetSelAlignment(RichTextBox::AlignCenter);
        QCOMPARE(box.Text(), text);
        // Every round reads the same RTF into a fresh box; writing that box again must give
        // identical RTF, so the read neither adds nor drops a trailing paragraph.
        for (int save = 0; save < 3; ++save) {
            RichTextBox copy;
            copy.SetTextRTF(box.TextRTF());
            QCOMPARE(copy.Text(), text);
            QCOMPARE(copy.TextRTF(), box.TextRTF());
        }
    }

    // \qr must put the right-to-left text at the right edge and \ql at the left.
    void rtf_alignmentIsOnTheScreenSideItNames_data()
    {
        QTest::addColumn<QByteArray>("alignment");
        QTest::addColumn<bool>("onTheRight");
        QTest::addRow("right") << QByteArray("\\qr") << true;
        QTest::addRow("left") << QByteArray("\\ql") << false;
    }
    void rtf_alignmentIsOnTheScreenSideItNames()
    {
        // A right-to-left paragraph aligned right stands at the right edge, as the script's author saw it.
        QFETCH(QByteArray, alignment);
        QFETCH(bool, onTheRight);
        RichTextBox box;
        box.resize(400, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.SetTextRTF(QByteArray("{\\rtf1\\ansi\\pard\\rtlpar" + alignment + " \\u1575?\\u1576?}"));
        const int middle = box.viewport()->width() / 2;
        // The first character stands right of the viewport's middle only when the paragraph is
        // drawn on the right.
        QCOMPARE(box.GetCharPosition(0).x() > middle, onTheRight);
    }

    // Goes through the system clipboard, so it depends on whatever the platform's clipboard keeps
    // between copy and paste.
    void clipboard_carriesRichText()
    {
        RichTextBox source;
        source.setPlainText(u"bold words"_s);
        select(source, 0, 4);
        source.SetSelBold(true);
        source.copy();
        // copy must offer an RTF flavour so formats can travel.
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(u"text/rtf"_s));

        RichTextBox target;
        // Pasting into an empty box reads the RTF flavour, which brings back the bold.
        target.paste();
        QCOMPARE(target.Text(), u"bold"_s);
        select(target, 0, 4);
        QCOMPARE(target.SelBold(), std::optional(true));
    }

    // A KeyDown handler discards X through its pointer argument; the discarded key changes no text
    // and raises neither Change nor KeyPress.
    void events_keyDownCanDiscardAKey()
    {
        RichTextBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy changes(&box, &RichTextBox::Change);
        QSignalSpy presses(&box, &RichTextBox::KeyPress);
        connect(&box, &RichTextBox::KeyDown, &box, [](QKeyEvent *event, bool *discard) {
            if (event->key() == Qt::Key_X)
                *discard = true;
        });
        QTest::keyClicks(&box, u"axb"_s);
        QCOMPARE(box.Text(), u"ab"_s);
        // Two changes and two key presses, one each for "a" and "b".
        QCOMPARE(changes.size(), 2);
        QCOMPARE(presses.size(), 2);

        QSignalSpy selectionMoves(&box, &RichTextBox::SelChange);
        QSignalSpy mouseUps(&box, &RichTextBox::MouseUp);
        // Moving the caret with an arrow key raises SelChange at least once.
        QTest::keyClick(&box, Qt::Key_Left);
        QVERIFY(!selectionMoves.isEmpty());
        // A click on the viewport, where the text is drawn, raises MouseUp once.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(mouseUps.size(), 1);
    }
};

// QTEST_MAIN builds the application object the widgets need; the .moc include is required because
// the test class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(RichTextBoxTest)
#include "tst_richtextbox.moc"
