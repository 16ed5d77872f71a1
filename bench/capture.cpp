// The line capture of a long script and the drawing of one prompter line, on the offscreen platform:
// CaptureLines over 10,000 display lines at a 1920-pixel editor width (with its progress window),
// and RenderLine of one 1920-pixel line. Prints medians.
//
//     build/release/bench/bench_capture

#include "EditorLineSource.h"
#include "RichTextBox.h"
#include "frmWait.h"
#include "modEngineVer2.h"
#include "timing.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 1920;
constexpr int kLines = 10'000;
constexpr int kLineSpacing = 8;

// A script in a prompter's style: 48-pixel text, some words bold, coloured or larger, an empty
// paragraph now and then, about ten display lines a paragraph at 1920 pixels.
void writeScript(RichTextBox &editor, int paragraphs)
{
    const QString words = u"Good evening and welcome to the news at nine. Tonight the council meets again over the "
                          u"bridge that was meant to open last spring, and the weather turns cold from the north. "_s;
    QTextCharFormat plain;
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(48);
    plain.setFont(font);
    plain.setForeground(Qt::white);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat cue = plain;
    QFont cueFont = font;
    cueFont.setPixelSize(56);
    cue.setFont(cueFont);
    cue.setForeground(Qt::yellow);

    editor.clear();
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0)
            cursor.insertBlock(QTextBlockFormat(), plain);
        if (p % 7 == 6)
            continue;
        cursor.insertText(u"[%1] "_s.arg(p), cue);
        for (int part = 0; part < 4; ++part) {
            cursor.insertText(words, plain);
            cursor.insertText(u"Stay with us. "_s, bold);
        }
    }
    cursor.endEditBlock();
}

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot raise the progress window and says so each time it is shown.
void quietRaise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (standardHandler && !message.contains(u"does not support raise()"))
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    standardHandler = qInstallMessageHandler(quietRaise);

    RichTextBox editor;
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.setFrameStyle(QFrame::NoFrame);
    editor.resize(kWidth, 1080);
    editor.show();

    // Enough paragraphs for 10,000 display lines, from the lines one paragraph takes.
    writeScript(editor, 70);
    const int paragraphs = 70 * kLines / std::max(1, editor.GetLineCount()) + 1;
    writeScript(editor, paragraphs);
    const std::vector<double> cold = TimesMs(1, [&] {
        LineTable table;
        CaptureLines(
            editor, table, [] { return false; }, nullptr);
    });

    LineTable table;
    const auto captureWithProgress = [&] {
        frmWait wait(&editor);
        CaptureLines(
            editor, table, [] { return false; }, &wait);
    };
    const std::vector<double> capture = TimesMs(9, captureWithProgress);
    std::printf("CaptureLines, %d display lines of %d paragraphs at %d pixels, with the progress window,\n"
                "  layout done (the editor has shown the script), median of 9: %.1f ms (min %.1f, max %.1f)\n",
                table.lineCount(), paragraphs, kWidth, Median(capture), capture.front(), capture.back());
    std::printf("  right after the text was set, the editor's layout made first (once): %.1f ms\n", cold.front());

    // One line a call, the lines taken in turn as a run meets them.
    const int lines = table.lineCount();
    int line = 0;
    QImage target(kWidth, 200, QImage::Format_RGB32);
    LineTwin twin;
    const auto renderOne = [&] {
        QPainter painter(&target);
        RenderLine(painter, editor, twin, table.LineHeights[line], table.LineStarts[line], table.LineEnds[line],
                   table.LineWidths[line], Qt::black, false, kWidth, kLineSpacing);
        line = (line + 1) % lines;
    };
    TimesMs(200, renderOne); // the glyph cache fills
    const std::vector<double> render = TimesMs(2001, renderOne);
    std::printf("RenderLine of one %d-pixel line (%d rows) into an RGB32 image, median of 2001: %.3f ms "
                "(p99 %.3f ms)\n",
                kWidth, table.LineHeights[0] + kLineSpacing, Median(render), render[render.size() * 99 / 100]);

    EditorLineSource source(editor, table, kWidth, kLineSpacing, Qt::black);
    const std::vector<double> sourced = TimesMs(2001, [&] {
        const QImage image = source.renderLine(line, table.LineHeights[line] + kLineSpacing);
        line = (line + 1) % lines;
    });
    std::printf("EditorLineSource::renderLine (a new image a line), median of 2001: %.3f ms\n", Median(sourced));
    return 0;
}
