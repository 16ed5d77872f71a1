// The operator's desk: the page layout on a resize and Load Demo, timed in the real main window
// on the offscreen platform. Prints the median of repeated runs.
#include "RichTextBox.h"
#include "frmMain.h"
#include "silent_dialogs.h"
#include "timing.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    SilentDialogs dialogs;
    frmMainEnvironment environment;
    environment.dialogs = &dialogs;
    environment.programFolder = folder.path();
    environment.dataFolder = folder.path();
    frmMain window(std::move(environment));
    QSignalSpy started(&window, &frmMain::startupFinished);
    window.resize(1280, 800);
    window.show();
    if (!started.wait(10000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }

    int step = 0;
    const double arrange = Median(TimesMs(200, [&] {
        window.resize(1280 - (step % 2) * 100, 800);
        ++step;
        window.ArrangeMainWindow();
    }));
    std::printf("ArrangeMainWindow on a resize, median of 200: %.3f ms\n", arrange);

    const double loadDemo = Median(TimesMs(21, [&] {
        window.LoadDemo();
        window.txtPrompt().repaint();
    }));
    std::printf("Load Demo to the text shown, median of 21: %.1f ms\n", loadDemo);
    window.SetBypassQuit(true);
    return 0;
}
