/*
 * Tests how the script editor's display lines are captured into a LineTable and drawn for the
 * prompter. CaptureLines is called with a cancel callback and an optional frmWait window. The
 * checks cover the table's four columns against the editor's own line queries, the line-height
 * rule, progress over two passes, cancelling in either pass, and stopping for events queued
 * meanwhile. RenderLine and EditorLineSource paint onto a magenta canvas, and the tests assert
 * that only the line's rectangle changes and that the pixels match the editor's own drawing. They
 * also check alignment, lines kept at the width they were captured at, and output at a device
 * pixel ratio. Smaller tests cover the selection, caret placement and topmost helpers.
 */
#include "EditControl.h"
#include "EditorLineSource.h"
#include "RichTextBox.h"
#include "Twips.h"
#include "frmWait.h"
#include "modEngineVer2.h"
#include "modTopMostWindow.h"
#include "numbers.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Long enough to wrap several times at the 400-pixel editor width, which the "wraps" rows depend
// on.
const QString kProse = u"The prompter never lays text out itself: the editor wraps the script at the width "
                       u"of the prompter screen, and every display line of the editor is a line of the prompter."_s;

const QColor kBackground = Qt::black;
// Painted on every canvas before drawing, so any pixel RenderLine writes outside its area shows as
// a change from this colour.
const QColor kMargin = Qt::magenta; // what RenderLine must leave alone

QFont scriptFont(int pixelSize)
{
    // A named family at a pixel size keeps measured heights the same from screen to screen; the
    // uniform-font test still skips if no size fits.
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(pixelSize);
    return font;
}

// The script editor at a fixed client width, white text on black in a 20-pixel font.
std::unique_ptr<RichTextBox> makeEditor(const QString &text = {}, int width = 400)
{
    auto editor = std::make_unique<RichTextBox>();
    // No scroll bar and no frame keep the viewport at the full width, so line widths and wrapping
    // depend only on the width passed in.
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setFrameStyle(QFrame::NoFrame);
    editor->document()->setDefaultFont(scriptFont(20));
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, Qt::white);
    editor->setPalette(palette);
    editor->resize(width, 300);
    editor->SetTextRTF(text.toUtf8());
    editor->show();
    return editor;
}

// QVERIFY returns from the function it sits in, and only a void one can take that return, hence
// the lambda; on failure the table is returned as far as it got.
LineTable capture(RichTextBox &editor)
{
    LineTable table;
    [&] {
        QVERIFY(CaptureLines(
            editor, table, [] { return false; }, nullptr));
    }();
    return table;
}

// The width every captured line is expected to carry: viewport pixels times the screen's twip
// scale, rounded half to even.
int editorWidthTwips(const RichTextBox &editor)
{
    return RoundHalfEven(editor.viewport()->width() * ScreenTwipScale().horizontal);
}

// Truncates, so the pixel width can be one less than the exact value.
int widthInPixels(int twips)
{
    return int(twips / ScreenTwipScale().horizontal);
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kMargin);
    return image;
}

// The pixels of `image` inside `area` that are neither background nor margin: the text.
QRect inkBounds(const QImage &image, const QRect &area)
{
    // Union of single-pixel rectangles; it stays empty when the area holds only background and
    // margin.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != kBackground && pixel != kMargin)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool onlyColour(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != colour)
                return false;
        }
    }
    return true;
}

bool hasPixel(const QImage &image, const std::function<bool(const QColor &)> &matches)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (matches(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

frmWait *visibleProgressWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *wait = qobject_cast<frmWait *>(widget); wait && wait->isVisible())
            return wait;
    }
    return nullptr;
}

} // namespace

class CaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void capture_rangesAreTheEditorsDisplayLines_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("wraps");
        QTest::addRow("wrapped paragraphs") << kProse + u"\r\n"_s + kProse << true;
        QTest::addRow("empty paragraphs") << u"first\r\n\r\n\r\n"_s + kProse << true;
        QTest::addRow("line breaks") << u"one\v"_s + kProse + u"\vthree"_s << true;
        QTest::addRow("ends with an empty paragraph") << u"one\r\ntwo\r\n"_s << false;
        QTest::addRow("empty script") << QString() << false;
    }
    void capture_rangesAreTheEditorsDisplayLines()
    {
        QFETCH(QString, script);
        QFETCH(bool, wraps);
        const auto editor = makeEditor(script);
        const LineTable table = capture(*editor);
        const int lines = editor->GetLineCount();
        const QString text = editor->Text();

        // Each column has one entry more than there are lines, and that final entry is 0.
        QCOMPARE(table.lineCount(), lines);
        for (const QList<int> &column : {table.LineHeights, table.LineStarts, table.LineEnds, table.LineWidths}) {
            QCOMPARE(column.size(), lines + 1);
            QCOMPARE(column.last(), 0);
        }
        // Wrapping must add lines beyond one per paragraph or line break.
        if (wraps)
            QVERIFY(lines > text.count(u'\n') + text.count(u'\v') + 1);
        for (int i = 0; i < lines; ++i) {
            const int start = table.LineStarts[i];
            const int end = table.LineEnds[i];
            QCOMPARE(start, editor->GetLineIndex(i));
            QCOMPARE(end, start + editor->GetLineLength(start));
            // The end is the next line's start, a line break, a paragraph mark or the end of the text.
            QVERIFY(end == table.LineStarts[i + 1] || text.mid(end, 2) == u"\r\n"_s || text.mid(end, 1) == u"\v"_s ||
                    end == text.size());
            // A line starting at a paragraph mark, or at the end of the text, is empty: its end
            // equals its start.
            if (text.mid(start, 2) == u"\r\n"_s || start == text.size())
                QCOMPARE(end, start); // a line holding only a paragraph mark
            QVERIFY(table.LineHeights[i] > 0);
            QCOMPARE(table.LineWidths[i], editorWidthTwips(*editor));
        }
    }

    void capturedLineHeight_data()
    {
        QTest::addColumn<qreal>("textHeight");
        QTest::addColumn<int>("expected");
        // The rows agree with rounding the height half to even and then taking 1.2 times it,
        // rounded: 29 gives 34.8 and 35, 28.5 gives 28 and 33.6 and 34, and 29.5 gives 30 and 36.
        QTest::addRow("29 pixels") << 29.0 << 35;
        QTest::addRow("a half rounds to even, down") << 28.5 << 34;
        QTest::addRow("a half rounds to even, up") << 29.5 << 36;
        QTest::addRow("the fifth rounds down") << 22.0 << 26;
        QTest::addRow("the fifth rounds up") << 12.0 << 14;
    }
    void capturedLineHeight()
    {
        QFETCH(qreal, textHeight);
        QFETCH(int, expected);
        QCOMPARE(CapturedLineHeight(textHeight), expected);
    }

    void capture_uniformFont_everyLineIsItsTextHeightPlusTwentyPercent()
    {
        int pixelSize = 14;
        // Searches pixel sizes 14 to 39 for a font whose rounded height is 29, so every line can
        // be expected at 35; the test is skipped if none fits.
        while (pixelSize < 40 && RoundHalfEven(QFontMetricsF(scriptFont(pixelSize)).height()) != 29)
            ++pixelSize;
        if (pixelSize == 40)
            QSKIP("no size of the test font has a text height of 29 pixels");
        const auto editor = makeEditor();
        editor->document()->setDefaultFont(scriptFont(pixelSize));
        editor->SetTextRTF((kProse + u"\r\n\r\n"_s + kProse).toUtf8());
        const LineTable table = capture(*editor);
        QVERIFY(table.lineCount() > 3);
        for (int i = 0; i < table.lineCount(); ++i)
            QCOMPARE(table.LineHeights[i], 35);
    }

    void capture_heightsMeasureTheCharacterAtLineEnds()
    {
        // Line 0: small text wrapped before a big word, whose first letter stands at its end.
        // Line 1: the big word. Line 2: an empty paragraph in the big font. Line 3: small text.
        const auto editor = makeEditor();
        QTextCharFormat small;
        small.setFont(scriptFont(12));
        QTextCharFormat big;
        big.setFont(scriptFont(40));
        // The width lines can use, so the big word below is built as wide as will fit.
        const qreal available = editor->document()->textWidth() - 2 * editor->document()->documentMargin();
        const QFontMetricsF bigMetrics(big.font());
        QString bigWord = u"M"_s;
        // The word fits on a line of its own but not after the small text, so the wrap falls after
        // the 13 characters of "xxxxxxxxxxxx ".
        while (bigMetrics.horizontalAdvance(bigWord + u"M"_s) < available)
            bigWord += u"M"_s;
        QTextCursor cursor(editor->document());
        cursor.insertText(u"xxxxxxxxxxxx "_s, small);
        cursor.insertText(bigWord, big);
        // The big char format passed with the new block gives the empty paragraph the big font,
        // and the expected height of that line follows it.
        cursor.insertBlock(QTextBlockFormat(), big);
        cursor.insertBlock(QTextBlockFormat(), small);
        cursor.insertText(u"abc"_s, small);

        const LineTable table = capture(*editor);
        QCOMPARE(table.lineCount(), 4);
        QCOMPARE(table.LineEnds[0], 13); // the wrap falls before the big word
        const int smallHeight = CapturedLineHeight(QFontMetricsF(small.font()).height());
        const int bigHeight = CapturedLineHeight(bigMetrics.height());
        QCOMPARE(table.LineHeights, QList<int>({bigHeight, bigHeight, bigHeight, smallHeight, 0}));
    }

    void capture_progressCountsBothPassesInATopmostWindow()
    {
        const auto editor = makeEditor(kProse + u"\r\n"_s + kProse);
        // A selection is set so the end of the test can check the capture left it where it was.
        editor->SetSelStart(7);
        editor->SetSelLength(3);
        frmWait wait;
        QCOMPARE(wait.windowTitle(), u"Please Wait..."_s);
        QCOMPARE(wait.findChild<QLabel *>(u"lblMessage"_s)->text(), u"Please Wait..."_s);
        struct Seen
        {
            int value;
            QString text;
            bool shownOnTop;
        };
        QList<Seen> seen;
        // Each cancel poll records the progress value, the label text, and whether the window was
        // visible with the stays-on-top hint.
        const auto isCanceled = [&] {
            seen.append({wait.pbWait().value(), wait.lblWait().text(),
                         wait.isVisible() && wait.windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
            return false;
        };
        LineTable table;
        QVERIFY(CaptureLines(*editor, table, isCanceled, &wait));

        const int lines = table.lineCount();
        const QString of = u" of "_s + QString::number(lines) + u"..."_s;
        // Each line counts once in each pass, so the bar runs to 2 × lines and ends full.
        QCOMPARE(wait.pbWait().maximum(), 2 * lines);
        QCOMPARE(wait.pbWait().value(), 2 * lines);
        QCOMPARE(wait.lblWait().text(), u"Parsing line "_s + QString::number(lines) + of);
        QCOMPARE(seen.first().value, 1);
        QCOMPARE(seen.first().text, u"Capturing line 1"_s + of);
        const auto parsing =
            std::find_if(seen.cbegin(), seen.cend(), [](const Seen &s) { return s.text.startsWith(u"P"); });
        // The first "Parsing" entry sits at index lines, so the first pass polled once per line;
        // the second pass begins at lines + 1.
        QCOMPARE(parsing - seen.cbegin(), lines); // one test per line in the first pass
        QCOMPARE(parsing->value, lines + 1);
        QCOMPARE(parsing->text, u"Parsing line 1"_s + of);
        QVERIFY(std::all_of(seen.cbegin(), seen.cend(), [](const Seen &s) { return s.shownOnTop; }));

        // After the capture the window is hidden, the hint is cleared, the selection is back and
        // the editor is not read-only.
        QVERIFY(!wait.isVisible());
        QVERIFY(!wait.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(editor->SelStart(), 7);
        QVERIFY(!editor->isReadOnly());
    }

    void capture_withoutAWindow_showsItsOwnAndDeletesIt()
    {
        const auto editor = makeEditor(kProse);
        bool shown = false;
        LineTable table;
        const auto isCanceled = [&] {
            // With no window passed in, CaptureLines must show a frmWait of its own, and none may
            // be left among the top-level widgets afterwards.
            shown |= visibleProgressWindow() != nullptr;
            return false;
        };
        QVERIFY(CaptureLines(*editor, table, isCanceled));
        QVERIFY(shown);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return qobject_cast<frmWait *>(w); }));
    }

    void capture_cancel_data()
    {
        QTest::addColumn<bool>("inFirstPass");
        QTest::addRow("first pass") << true;
        QTest::addRow("second pass") << false;
    }
    void capture_cancel()
    {
        QFETCH(bool, inFirstPass);
        const auto editor = makeEditor(kProse + u"\r\n"_s + kProse);
        frmWait wait;
        int calls = 0;
        int callsInSecondPass = 0;
        const auto isCanceled = [&] {
            ++calls;
            if (wait.lblWait().text().startsWith(u"Parsing"))
                ++callsInSecondPass;
            // The first pass is cancelled at the third poll of all; the second is cancelled at its
            // fourth poll while the label reads "Parsing".
            return inFirstPass ? calls == 3 : callsInSecondPass == 4;
        };
        LineTable table;
        // A cancel makes CaptureLines return false, and the window is hidden either way.
        QVERIFY(!CaptureLines(*editor, table, isCanceled, &wait));
        QVERIFY(!wait.isVisible());

        const int lines = table.lineCount();
        QVERIFY(lines > 4);
        if (inFirstPass) {
            // Lines 0 and 1 were captured, the rest never reached.
            QVERIFY(table.LineEnds[1] > table.LineEnds[0]);
            for (int i = 2; i <= lines; ++i) {
                QCOMPARE(table.LineStarts[i], 0);
                QCOMPARE(table.LineEnds[i], 0);
            }
            QVERIFY(std::all_of(table.LineHeights.cbegin(), table.LineHeights.cend(), [](int h) { return h == 0; }));
            QVERIFY(std::all_of(table.LineWidths.cbegin(), table.LineWidths.cend(), [](int w) { return w == 0; }));
        } else {
            // Every range is there; heights and widths stop at the line the cancel came in.
            QCOMPARE(table.LineEnds[lines - 1], editor->Text().size());
            // The first zero height marks how far the second pass measured; widths must stop at
            // the same line.
            const qsizetype measured = table.LineHeights.indexOf(0);
            QVERIFY(measured > 0 && measured < lines);
            for (int i = 0; i <= lines; ++i) {
                QCOMPARE(table.LineHeights[i] > 0, i < measured);
                QCOMPARE(table.LineWidths[i] > 0, i < measured);
            }
        }
    }

    void capture_stopsForEventsThatArriveMeanwhile_data()
    {
        QTest::addColumn<bool>("changeText");
        QTest::addRow("cancel requested") << false;
        QTest::addRow("text changed") << true;
    }
    void capture_stopsForEventsThatArriveMeanwhile()
    {
        QFETCH(bool, changeText);
        const auto editor = makeEditor(kProse);
        bool canceled = false;
        // A zero-delay single shot runs only when events are processed, so it fires while
        // CaptureLines is running. Either the text change or the cancel flag must then make it
        // return false with no heights.
        QTimer::singleShot(0, editor.get(), [&] {
            if (changeText)
                QTextCursor(editor->document()).insertText(u"more "_s);
            else
                canceled = true;
        });
        LineTable table;
        QVERIFY(!CaptureLines(
            *editor, table, [&] { return canceled; }, nullptr));
        QVERIFY(std::all_of(table.LineHeights.cbegin(), table.LineHeights.cend(), [](int h) { return h == 0; }));
    }

    void renderLine_backgroundOnly_data()
    {
        QTest::addColumn<bool>("blank");
        QTest::addColumn<int>("line");
        QTest::addRow("blank line of text") << true << 0;
        QTest::addRow("paragraph mark only") << false << 1;
    }
    void renderLine_backgroundOnly()
    {
        QFETCH(bool, blank);
        QFETCH(int, line);
        const auto editor = makeEditor(u"Some words\r\n\r\nmore"_s);
        const LineTable table = capture(*editor);
        QImage image = canvas(300, 60);
        {
            LineTwin twin;
            QPainter painter(&image);
            // Line height 30 plus spacing 6 gives a 250 × 36 area of background; everything to its
            // right and below must stay magenta.
            RenderLine(painter, *editor, twin, 30, table.LineStarts[line], table.LineEnds[line], table.LineWidths[line],
                       kBackground, blank, 250, 6);
        }
        const QRect background(0, 0, 250, 36);
        QVERIFY(onlyColour(image, background, kBackground));
        QVERIFY(onlyColour(image, QRect(250, 0, 50, 60), kMargin));
        QVERIFY(onlyColour(image, QRect(0, 36, 300, 24), kMargin));
    }

    void renderLine_drawsTheEditorsLineInsideItsRectangle()
    {
        const auto editor = makeEditor(kProse + u"\r\n"_s + kProse);
        // Colour a few words of line 1 red.
        const LineTable table = capture(*editor);
        QTextCursor cursor(editor->document());
        cursor.setPosition(table.LineStarts[1] + 2);
        cursor.setPosition(table.LineStarts[1] + 12, QTextCursor::KeepAnchor);
        QTextCharFormat red;
        red.setForeground(Qt::red);
        cursor.mergeCharFormat(red);
        editor->clearFocus();

        const int line = 1;
        const int height = table.LineHeights[line];
        const int lineSpacing = 7;
        // The screen is 30 pixels wider than the editor, and the text must still stay within the
        // captured line's width.
        const int screenWidth = editor->viewport()->width() + 30;
        QImage image = canvas(screenWidth + 20, height + lineSpacing + 20);
        {
            LineTwin twin;
            QPainter painter(&image);
            RenderLine(painter, *editor, twin, height, table.LineStarts[line], table.LineEnds[line],
                       table.LineWidths[line], kBackground, false, screenWidth, lineSpacing);
        }
        const QRect lineRect(0, 0, widthInPixels(table.LineWidths[line]), height);
        const QRect ink = inkBounds(image, QRect(0, 0, screenWidth, height + lineSpacing));
        QVERIFY(!ink.isEmpty());
        // The ink must lie within the line's own width and height, never in the spacing rows below
        // it.
        QVERIFY2(lineRect.contains(ink),
                 qPrintable(u"ink at %1,%2 %3x%4"_s.arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        QVERIFY(onlyColour(image, QRect(screenWidth, 0, 20, image.height()), kMargin));
        QVERIFY(onlyColour(image, QRect(0, height + lineSpacing, image.width(), 20), kMargin));
        QVERIFY(hasPixel(image, [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }));
        QVERIFY(hasPixel(image, [](const QColor &c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }));

        // Pixel for pixel what the editor shows of that line.
        QPalette palette = editor->palette();
        // With the editor's base set to the background colour, its own grab of the line can be
        // compared pixel for pixel with the rendered image.
        palette.setColor(QPalette::Base, kBackground);
        editor->setPalette(palette);
        const QImage shown = editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint top = editor->GetCharPosition(table.LineStarts[line]);
        const QTextLine textLine = editor->document()->findBlock(0).layout()->lineAt(line);
        const int rows = int(textLine.height());
        QCOMPARE(image.copy(0, 0, editor->viewport()->width(), rows), shown.copy(0, top.y(), shown.width(), rows));
    }

    // The prompter draws the lines the capture measured, even when the editor's layout has moved
    // on since (a layout-only change before the next Go): each line is laid out again at the
    // width it was captured at. Such a table is no longer the editor's present one.
    void renderLine_tableOfAnotherWidth_drawsTheLinesAsCaptured_data()
    {
        QTest::addColumn<int>("newWidth");
        QTest::addRow("narrower") << 260;
        QTest::addRow("wider") << 560;
    }
    void renderLine_tableOfAnotherWidth_drawsTheLinesAsCaptured()
    {
        QFETCH(int, newWidth);
        const auto editor = makeEditor(kProse + u"\r\n\r\n"_s + kProse + u" "_s + kProse);
        editor->SetSelStart(int(editor->Text().size()));
        // A first-line indent and right alignment on the last paragraph mean laying it out again
        // must apply paragraph formats, not just the wrap width.
        editor->SetSelFirstLineIndent(600);
        editor->SetSelAlignment(RichTextBox::AlignRight);
        const LineTable table = capture(*editor);
        QVERIFY(IsCapturedAtPresentWidth(table, *editor));
        // Each line is rendered on its own, with one shared LineTwin across the lines, at a fixed
        // 700-pixel width.
        const auto renderAll = [&table, &editor] {
            LineTwin twin;
            QList<QImage> images;
            for (int line = 0; line < table.lineCount(); ++line) {
                QImage image(700, table.LineHeights[line], QImage::Format_RGB32);
                QPainter painter(&image);
                RenderLine(painter, *editor, twin, table.LineHeights[line], table.LineStarts[line],
                           table.LineEnds[line], table.LineWidths[line], kBackground, false, 700, 0);
                images.append(image);
            }
            return images;
        };
        const QList<QImage> captured = renderAll();
        // Resizing moves the editor's layout away from the table; each line must still draw
        // exactly as it did at capture time.
        editor->resize(newWidth, 300);
        QVERIFY(!IsCapturedAtPresentWidth(table, *editor));
        const QList<QImage> later = renderAll();
        for (int line = 0; line < table.lineCount(); ++line)
            QVERIFY2(later[line] == captured[line], qPrintable(u"line %1"_s.arg(line)));
        // Only a fresh capture matches the resized editor again.
        QVERIFY(IsCapturedAtPresentWidth(capture(*editor), *editor));
    }

    void renderLine_alignment_data()
    {
        QTest::addColumn<int>("firstAlignment");
        QTest::addColumn<int>("secondAlignment");
        QTest::addColumn<bool>("bothParagraphs");
        QTest::addColumn<QString>("placement");
        QTest::addRow("left paragraph") << 0 << 1 << false << u"left"_s;
        QTest::addRow("right paragraph") << 1 << 0 << false << u"right"_s;
        QTest::addRow("centred paragraph") << 2 << 0 << false << u"centre"_s;
        QTest::addRow("two left paragraphs") << 0 << 0 << true << u"left"_s;
        QTest::addRow("two right paragraphs") << 1 << 1 << true << u"right"_s;
        // The alignment values follow the row names: 0 is left, 1 right and 2 centred. A range
        // over two paragraphs whose alignments differ is expected to come out centred.
        QTest::addRow("left and right paragraphs") << 0 << 1 << true << u"centre"_s;
        QTest::addRow("right and centred paragraphs") << 1 << 2 << true << u"centre"_s;
    }
    void renderLine_alignment()
    {
        QFETCH(int, firstAlignment);
        QFETCH(int, secondAlignment);
        QFETCH(bool, bothParagraphs);
        QFETCH(QString, placement);
        const auto editor = makeEditor(u"Short words\r\nMore words"_s);
        editor->SetSelStart(0);
        editor->SetSelAlignment(firstAlignment);
        editor->SetSelStart(int(editor->Text().size()));
        editor->SetSelAlignment(secondAlignment);
        const LineTable table = capture(*editor);
        QCOMPARE(table.lineCount(), 2);

        const int height = table.LineHeights[0];
        const int width = widthInPixels(table.LineWidths[0]);
        QImage image = canvas(width, height);
        {
            LineTwin twin;
            QPainter painter(&image);
            RenderLine(painter, *editor, twin, height, table.LineStarts[0], table.LineEnds[bothParagraphs ? 1 : 0],
                       table.LineWidths[0], kBackground, false, width, 0);
        }
        const QRect ink = inkBounds(image, image.rect());
        const int left = ink.left();
        // The blank columns to the right of the ink, measured from the image's last column.
        const int right = width - 1 - ink.right();
        QVERIFY(!ink.isEmpty());
        if (placement == u"left")
            QVERIFY2(left < 10 && right > 100, qPrintable(u"%1 %2"_s.arg(left).arg(right)));
        else if (placement == u"right")
            QVERIFY2(right < 10 && left > 100, qPrintable(u"%1 %2"_s.arg(left).arg(right)));
        else
            QVERIFY2(qAbs(left - right) <= 3, qPrintable(u"%1 %2"_s.arg(left).arg(right)));
    }

    void lineSource_rendersLinesAtTheDevicePixelRatio_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addRow("1") << 1.0;
        QTest::addRow("2") << 2.0;
    }
    void lineSource_rendersLinesAtTheDevicePixelRatio()
    {
        QFETCH(qreal, dpr);
        const auto editor = makeEditor(kProse);
        const LineTable table = capture(*editor);
        const int lineSpacing = 4;
        // The width and rows are in device pixels: at ratio 2, a line of height h with spacing 4
        // gives 2 × (h + 4) rows.
        const int width = int(500 * dpr);
        EditorLineSource source(*editor, table, width, lineSpacing, kBackground, dpr);

        const int rows = int((table.LineHeights[0] + lineSpacing) * dpr);
        const QImage line = source.renderLine(0, rows);
        QCOMPARE(line.size(), QSize(width, rows));
        QCOMPARE(line.format(), QImage::Format_RGB32);
        const QRect ink = inkBounds(line, line.rect());
        QVERIFY(!ink.isEmpty());
        // The ink stays within the scaled line height, so the spacing rows hold only background.
        QVERIFY(ink.bottom() < table.LineHeights[0] * dpr);

        // Line indexes before the first and past the last give a background-only image of the
        // requested size.
        for (const int outside : {-1, table.lineCount()}) {
            const QImage blank = source.renderLine(outside, 30);
            QCOMPARE(blank.size(), QSize(width, 30));
            QVERIFY(onlyColour(blank, blank.rect(), kBackground));
        }
    }

    void setSelection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // "Hello world\r\nSecond": 19 positions.
        QTest::addRow("range") << 6 << 11 << 6 << 5;
        QTest::addRow("reversed range") << 11 << 6 << 6 << 5;
        QTest::addRow("across a paragraph break") << 8 << 15 << 8 << 7;
        // An end of -1 runs to the end of the text; a reversed range is expected with start and
        // length in order.
        QTest::addRow("to the end") << 13 << -1 << 13 << 6;
        QTest::addRow("everything") << 0 << -1 << 0 << 19;
        QTest::addRow("no selection") << -1 << 0 << 2 << 0;
    }
    void setSelection()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        const auto editor = makeEditor(u"Hello world\r\nSecond"_s);
        editor->SetSelStart(2);
        editor->SetSelLength(3);
        SetSelection(*editor, start, end);
        // A negative start is expected to leave the caret at 5, the end of the earlier 2 + 3
        // selection, with length 0.
        QCOMPARE(editor->SelStart(), start < 0 ? 5 : selStart);
        QCOMPARE(editor->SelLength(), selLength);
    }

    void placeCaret_atACharactersPosition_putsTheCaretThere()
    {
        const auto editor = makeEditor(kProse + u"\r\n\r\n"_s + kProse);
        const int length = int(editor->Text().size());
        for (const int position : {0, 5, editor->GetLineIndex(1), editor->GetLineIndex(2) - 1, length - 3}) {
            const QPoint point = GetCharPosition(*editor, position);
            PlaceCaret(*editor, point.x(), point.y());
            QCOMPARE(editor->SelStart(), position);
            QCOMPARE(editor->SelLength(), 0);
        }
    }

    void setTopMost_togglesTheHintInPlace()
    {
        QWidget window;
        window.setGeometry(100, 120, 240, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect geometry = window.geometry();
        for (const bool on : {true, false}) {
            // Both the widget's flags and its native window's flags must follow, while the window
            // stays visible at the same geometry.
            SetTopMost(&window, on);
            QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
            QVERIFY(window.isVisible());
            QCOMPARE(window.geometry(), geometry);
        }
    }
};

// A full QApplication is needed because these tests create, show and grab widgets.
QTEST_MAIN(CaptureTest)
#include "tst_capture.moc"
