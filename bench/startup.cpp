// Start-up time of korva: from process start to the end of the main window's start-up sequence,
// on the offscreen platform with an empty settings folder. Prints every run and the median.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 10;
constexpr int kTimeoutMs = 30000;

// Returns the milliseconds from starting the process until its standard output contains "korva:
// started". It returns -1 when no new output arrives within 30 s.
double timeOneStart(const QString &korva)
{
    // Each run gets a new empty home with its own config and data folders, so every start sees no
    // settings. The folder is removed when the function returns.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"KORVA_REPORT_STARTUP"_s, u"1"_s);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));

    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(korva, {});
    // Each pass looks only at the output that has arrived since the previous read, then waits for
    // more.
    while (!process.readAllStandardOutput().contains("korva: started")) {
        if (!process.waitForReadyRead(kTimeoutMs))
            return -1;
    }
    const double elapsedMs = double(timer.nsecsElapsed()) / 1e6;
    // Waits up to 30 s for the process to end, so that runs do not overlap.
    process.waitForFinished(kTimeoutMs);
    return elapsedMs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString korva = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KORVA_EXECUTABLE);
    std::vector<double> times;
    for (int run = 1; run <= kRuns; ++run) {
        const double ms = timeOneStart(korva);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: korva did not report its start-up\n", run);
            return 1;
        }
        std::printf("run %2d: %7.1f ms\n", run, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // kRuns is even (10), so the median is the mean of the fifth and sixth sorted times, at
    // indices 4 and 5.
    const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
    std::printf("start-up to the end of the first activation, median of %d runs: %.1f ms\n", kRuns, median);
    return 0;
}
