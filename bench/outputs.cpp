// A prompting run with all three outputs (full screen primary, the small window mirrored, the second
// monitor mirrored) in the real main window and prompter windows, on the offscreen platform with
// two screens: CPU time of the process from /proc, frame rate and resident memory. Xvfb offers one
// monitor, so this is how the second monitor's window takes part in a run here; the X server's
// own work of showing the windows is not counted.
//   bench_outputs [WIDTHxHEIGHT] [seconds]
#include "OptionPanel.h"
#include "frmMain.h"
#include "silent_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// utime + stime of this process, in clock ticks.
long long processTicks()
{
    QFile stat(u"/proc/self/stat"_s);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.value(13).toLongLong() + fields.value(14).toLongLong();
}

// A line of /proc/self/status, in MB.
long long statusMegabytes(const QByteArray &name)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return 0;
}

void writeScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs72 ");
    for (int line = 1; line <= 2000; ++line)
        file.write(QByteArray("Line ") + QByteArray::number(line) +
                   ": good evening, and welcome to the news at ten.\\par ");
    file.write("}");
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray size = argc > 1 ? QByteArray(argv[1]) : QByteArray("1920x1080");
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    const int width = size.split('x').value(0).toInt();
    const int height = size.split('x').value(1).toInt();
    QTemporaryDir folder;
    QFile layout(folder.filePath(u"screens.json"_s));
    if (width <= 0 || height <= 0 || !layout.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "usage: bench_outputs [WIDTHxHEIGHT] [seconds]\n");
        return 2;
    }
    const QByteArray screen = R"("width":%1,"height":%2,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1)";
    layout.write(QString::fromLatin1(R"({"screens":[{"name":"A","x":0,"y":0,%1},{"name":"B","x":%2,"y":0,%1}]})")
                     .arg(QString::fromLatin1(screen).arg(width).arg(height))
                     .arg(width)
                     .toUtf8());
    layout.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + layout.fileName().toLocal8Bit());

    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    const QString script = folder.filePath(u"script.rtf"_s);
    writeScript(script);

    SilentDialogs dialogs;
    frmMainEnvironment environment;
    environment.dialogs = &dialogs;
    environment.programFolder = folder.path();
    environment.dataFolder = folder.path();
    environment.argumentText = script;
    frmMain window(std::move(environment));
    QSignalSpy started(&window, &frmMain::startupFinished);
    window.setGeometry(0, 0, width, height);
    window.show();
    if (!started.wait(20000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    OptionPanel &options = window.Options();
    options.chkSmallWindow->setChecked(true);
    options.optSmallMirror->setChecked(true);
    options.chkSecondDisplay->setChecked(true);
    options.optSecMirror->setChecked(true);
    options.sldSpeed->setValue(8);

    constexpr int kSettleMs = 2000;
    long long startTicks = 0;
    QTimer::singleShot(kSettleMs, &app, [&] { startTicks = processTicks(); });
    QTimer::singleShot(kSettleMs + seconds * 1000, &app, [&] {
        const double cpu = double(processTicks() - startTicks) / double(sysconf(_SC_CLK_TCK)) / seconds * 100;
        std::printf("screens %dx%d twice, three outputs (primary, small mirrored, second mirrored), %d s\n", width,
                    height, seconds);
        std::printf("CPU of the process (utime + stime from /proc/self/stat): %.1f %% of one core\n", cpu);
        std::printf("resident memory: %lld MB (peak %lld MB)\n", statusMegabytes("VmRSS"), statusMegabytes("VmHWM"));
        if (QWidget *prompter = QApplication::activeModalWidget())
            QTest::keyClick(prompter, Qt::Key_Escape);
    });
    QTimer::singleShot(0, &window, [&] {
        window.StartPrompting();
        std::printf("%s\n", qPrintable(window.findChild<QLabel *>(u"sbrPanelText"_s)->text()));
        window.SetBypassQuit(true);
        app.quit();
    });
    return app.exec();
}
