// Word documents through LibreOffice: opening (.docx to RTF) and saving (RTF to .docx) a one-page
// script, and how long the event loop stays away while a long document converts (the window must
// keep repainting). Prints the median of a few runs, and the longest gap between two ticks of a
// 10 ms timer during the long conversion.
#include "LibreOfficeConversion.h"
#include "synthetic_script.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using Format = LibreOfficeConversion::Format;

// The converted bytes (empty on failure), and the longest time the event loop did not run.
struct Run
{
    QByteArray converted;
    double longestGapMs = 0;
};

Run Convert(QByteArrayView document, Format from, Format to)
{
    LibreOfficeConversion conversion(u"bench"_s, 600);
    QSignalSpy finished(&conversion, &LibreOfficeConversion::Finished);
    Run run;
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    sinceTick.start();
    tick.start(10);
    conversion.Start(document, from, to);
    finished.wait(600'000);
    if (const auto *bytes = std::get_if<QByteArray>(&*conversion.Outcome()))
        run.converted = *bytes;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty()) {
        std::printf("LibreOffice is not installed: nothing to measure\n");
        return 0;
    }
    const QByteArray onePage = SyntheticScript().first(3000) + "}";
    Run docx;
    const std::vector<double> saves = TimesMs(5, [&] { docx = Convert(onePage, Format::Rtf, Format::Docx); });
    const std::vector<double> opens = TimesMs(5, [&] { Convert(docx.converted, Format::Docx, Format::Rtf); });
    std::printf("Save a one-page script as .docx, median of 5: %.0f ms (slowest %.0f ms)\n", Median(saves),
                saves.back());
    std::printf("Open a one-page .docx, median of 5: %.0f ms (slowest %.0f ms)\n", Median(opens), opens.back());

    QElapsedTimer timer;
    timer.start();
    const Run longDocx = Convert(SyntheticScript(), Format::Rtf, Format::Docx);
    std::printf("A 5 MB script to .docx (%.1f MB): %.1f s, the event loop away at most %.1f ms\n",
                double(longDocx.converted.size()) / 1e6, double(timer.elapsed()) / 1000, longDocx.longestGapMs);
    timer.restart();
    const Run back = Convert(longDocx.converted, Format::Docx, Format::Rtf);
    std::printf("That .docx opened: %.1f s, the event loop away at most %.1f ms\n", double(timer.elapsed()) / 1000,
                back.longestGapMs);
    return 0;
}
