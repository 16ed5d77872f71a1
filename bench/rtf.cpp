// Speed of Korva's RTF reader and writer on a synthetic 5 MB script (about 2,000 pages of
// paragraphs with mixed bold, italic, colour, size and font runs, \u and \'hh characters): the
// reader alone into a document without a layout, reading into a document as the editor's,
// writing it back, and, when unrtf is installed, unrtf --text on the same file. Links
// Qt Gui only, as the reader and writer do.
// Prints every figure as the median of a few runs. "bench_rtf --save FILE" only writes the script.
#include "RtfReader.h"
#include "RtfWriter.h"
#include "synthetic_script.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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
