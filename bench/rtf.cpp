// Speed of Korva's RTF reader and writer on a synthetic 5 MB script (about 2,000 pages of
// paragraphs with mixed bold, italic, colour, size and font runs, \u and \'hh characters): the
// reader alone into a document without a layout, reading into a document as the editor's,
// writing it back, and, when unrtf is installed, unrtf --text on the same file. Links
// Qt Gui only, as the reader and writer do.
// Prints every figure as the median of a few runs. "bench_rtf --save FILE" only writes the script.
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 5;
constexpr qsizetype kScriptBytes = 5 * 1024 * 1024;

QByteArray SyntheticScript()
{
    static const char *const words[] = {"the",   "prompter",  "scrolls", "slowly", "while",   "Anna",
                                        "reads", "tonight's", "news",    "about",  "harbour", "weather",
                                        "and",   "election",  "results", "from",   "every",   "region"};
    QRandomGenerator random(4711);
    QByteArray rtf;
    rtf.reserve(kScriptBytes + 4096);
    rtf += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 "
           "Times New Roman;}{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\fswiss\\fcharset204 Arial Cyr;}}\r\n"
           "{\\colortbl ;\\red192\\green0\\blue0;\\red0\\green112\\blue192;\\red0\\green128\\blue0;"
           "\\red255\\green255\\blue0;}\r\n\\viewkind4\\uc1\r\n";
    // A paragraph is a few sentences of plain text; about one sentence in three has a word or a
    // few in another format, as cues and emphasis in a script do.
    static const char *const formats[] = {
        "\\b ", "\\i ", "\\cf1 ", "\\cf2 ", "\\fs32 ", "\\f1 ", "\\ul\\highlight4 ", "\\b\\cf3 "};
    int paragraph = 0;
    while (rtf.size() < kScriptBytes) {
        rtf += "\\pard";
        rtf += (paragraph % 7 == 0) ? "\\qc" : (paragraph % 11 == 0) ? "\\li720\\fi-360" : "";
        rtf += "\\sa120\\sl276\\slmult1\\plain\\f0\\fs24 ";
        const int sentences = random.bounded(3, 8);
        for (int sentence = 0; sentence < sentences; ++sentence) {
            const int count = random.bounded(6, 16);
            const int formatted = random.bounded(3) == 0 ? random.bounded(count) : -1;
            for (int word = 0; word < count; ++word) {
                if (word == formatted)
                    rtf += QByteArray("{") + formats[random.bounded(int(std::size(formats)))];
                rtf += words[random.bounded(int(std::size(words)))];
                if (formatted >= 0 && (word == formatted + 2 || (word == count - 1 && formatted >= count - 2)))
                    rtf += '}';
                rtf += word == count - 1 ? ". " : " ";
            }
            if (random.bounded(8) == 0)
                rtf += "Caf\\'e9 \\u8364? \\u1044?\\u1086?\\u1073?\\u1088?\\u1099?\\u1081?. ";
            if (random.bounded(12) == 0)
                rtf += "{\\f3 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}. ";
        }
        rtf += "\\par\r\n";
        ++paragraph;
    }
    rtf += '}';
    return rtf;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Median seconds of kRuns calls of work, each after prepare (not timed).
double TimeRuns(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return Median(seconds);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QByteArray script = SyntheticScript();
    if (argc == 3 && qstrcmp(argv[1], "--save") == 0) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        return out.open(QIODevice::WriteOnly) && out.write(script) == script.size() ? 0 : 1;
    }
    const double megabytes = double(script.size()) / (1024.0 * 1024.0);
    std::printf("synthetic script: %.2f MB of RTF\n", megabytes);

    // The reader alone, into a document without a layout.
    std::unique_ptr<QTextDocument> document;
    const double readSeconds = TimeRuns([&] { document = std::make_unique<QTextDocument>(); },
                                        [&] {
                                            QTextCursor cursor(document.get());
                                            ReadRtf(script, cursor);
                                        });
    std::printf("reader alone: %.3f s, %.1f MB/s (%d paragraphs)\n", readSeconds, megabytes / readSeconds,
                document->blockCount());

    // Loading into a document as the editor keeps it before it is first shown (a layout, no page
    // size yet), and saving from it.
    const double loadSeconds = TimeRuns(
        [&] {
            document = std::make_unique<QTextDocument>();
            document->documentLayout();
            document->setPageSize(QSizeF(0, 0));
        },
        [&] {
            QTextCursor cursor(document.get());
            ReadRtf(script, cursor);
        });
    QByteArray saved;
    const double saveSeconds = TimeRuns([] {}, [&] { saved = WriteRtf(*document); });
    std::printf("load into an editor's document: %.3f s; save: %.3f s (%.2f MB of RTF, %.1f MB/s)\n", loadSeconds,
                saveSeconds, double(saved.size()) / (1024.0 * 1024.0),
                double(saved.size()) / (1024.0 * 1024.0) / saveSeconds);

    const QString unrtf = QStandardPaths::findExecutable(u"unrtf"_s);
    if (unrtf.isEmpty()) {
        std::printf("unrtf is not installed: no comparison\n");
        return 0;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(u"script.rtf"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    bool unrtfFailed = false;
    const double unrtfSeconds = TimeRuns([] {},
                                         [&] {
                                             QProcess process;
                                             process.setStandardOutputFile(QProcess::nullDevice());
                                             process.setStandardErrorFile(QProcess::nullDevice());
                                             process.start(unrtf, {u"--text"_s, path});
                                             if (!process.waitForFinished(300000) || process.exitCode() != 0)
                                                 unrtfFailed = true;
                                         });
    if (unrtfFailed) {
        std::printf("unrtf --text failed on the script\n");
        return 0;
    }
    std::printf("unrtf --text: %.3f s; Korva's reader / unrtf time: %.2f\n", unrtfSeconds, readSeconds / unrtfSeconds);
    return 0;
}
