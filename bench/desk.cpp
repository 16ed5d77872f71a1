// The operator's desk: the page layout on a resize, Load Demo, saving and loading a session state
// file of 200 shortcuts and 100 run-list rows, and opening a 5 MB RTF script and saving and opening
// it as a document container, timed in the real main window on the offscreen platform. Prints the
// median and the slowest of repeated runs.
#include "RichTextBox.h"
#include "RunListPanel.h"
#include "ShortcutPanel.h"
#include "frmMain.h"
#include "silent_dialogs.h"
#include "synthetic_script.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

// The steps share one window and build on each other: the shortcuts and run-list rows are filled
// before the session is saved, the session file is loaded only after it is saved, and the
// container is opened only after it is saved.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Test mode points QStandardPaths at test locations, and the QSettings path below points at a
    // temporary folder that is removed when main returns.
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
    // The spy is made before show() so that startupFinished cannot be missed; if it has not come
    // within 10 s, main returns 1.
    QSignalSpy started(&window, &frmMain::startupFinished);
    window.resize(1280, 800);
    window.show();
    if (!started.wait(10000)) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }

    int step = 0;
    // The width alternates so that every call sees a new size: step 0 gives 1280, step 1 gives
    // 1180, step 2 gives 1280 again.
    const double arrange = Median(TimesMs(200, [&] {
        window.resize(1280 - (step % 2) * 100, 800);
        ++step;
        window.ArrangeMainWindow();
    }));
    std::printf("ArrangeMainWindow on a resize, median of 200: %.3f ms\n", arrange);

    const double loadDemo = Median(TimesMs(21, [&] {
        window.LoadDemo();
        // repaint() paints at once, so the time includes drawing the loaded text.
        window.txtPrompt().repaint();
    }));
    std::printf("Load Demo to the text shown, median of 21: %.1f ms\n", loadDemo);

    // The key letter follows row % 26: row 1 gets 'B', row 25 gets 'Z' and row 26 gets 'A'. The
    // last column is row * 40, so row 3 gets "120".
    for (int row = 1; row <= 200; ++row)
        window.ShortCuts().AppendRow({u"Shortcut %1"_s.arg(row), QString(QChar(u'A' + row % 26)), QString::number(row),
                                      u"Preview text of line %1 of the script"_s.arg(row), QString::number(row * 40)});
    QList<QStringList> runList;
    for (int row = 1; row <= 100; ++row)
        runList.append({u"script %1.rtf"_s.arg(row), u"/home/anna/shows/evening/"_s});
    window.RunList().SetRows(runList);
    const QString session = folder.filePath(u"show.kvs"_s);
    const std::vector<double> saves = TimesMs(21, [&] { window.SaveSessionState(session); });
    const std::vector<double> loads = TimesMs(21, [&] { window.LoadSessionState(session); });
    std::printf("Save Session State, 200 shortcuts and 100 run-list rows, median of 21: %.1f ms (slowest %.1f ms)\n",
                Median(saves), saves.back());
    std::printf("Load Session State, the same file, median of 21: %.1f ms (slowest %.1f ms)\n", Median(loads),
                loads.back());

    const QString script = folder.filePath(u"script.rtf"_s);
    QFile file(script);
    const QByteArray rtf = SyntheticScript();
    // A short write counts as a failure, so the timed opens always read the whole
    // SyntheticScript().
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
        std::fprintf(stderr, "cannot write the script\n");
        return 1;
    }
    file.close();
    const std::vector<double> opens = TimesMs(5, [&] { window.OpenScript(script, false); });
    const QString container = folder.filePath(u"script.kvd"_s);
    // The file the save asks for comes from SilentDialogs::chooseFile, which returns fileToChoose,
    // so every save goes to script.kvd.
    dialogs.fileToChoose = container;
    const std::vector<double> containerSaves = TimesMs(5, [&] { window.SaveScript(true); });
    const std::vector<double> containerOpens = TimesMs(5, [&] { window.OpenScript(container, false); });
    std::printf("Open a 5 MB RTF script, median of 5: %.0f ms (slowest %.0f ms)\n", Median(opens), opens.back());
    std::printf("Save it as a container, median of 5: %.0f ms (slowest %.0f ms)\n", Median(containerSaves),
                containerSaves.back());
    std::printf("Open the container, median of 5: %.0f ms (slowest %.0f ms)\n", Median(containerOpens),
                containerOpens.back());

    QString lines;
    for (int line = 1; line <= 10'000; ++line)
        lines += u"Line %1 of the evening news, read at a steady pace.\n"_s.arg(line);
    window.txtPrompt().setPlainText(lines);
    const std::vector<double> increases = TimesMs(5, [&] { window.ChangeGlobalFontSize(false, true, 0); });
    std::printf("Increase Text Size on 10,000 lines, median of 5: %.0f ms (slowest %.0f ms)\n", Median(increases),
                increases.back());

    QString matches;
    for (int line = 1; line <= 1'000; ++line)
        matches += u"cue cue cue cue cue cue cue cue cue cue, line %1\n"_s.arg(line);
    std::vector<double> replaceAlls;
    int replaced = 0;
    // The timing is done by hand so that setPlainText can reset the text before each run without
    // being timed. Every run then starts from 1,000 lines of ten "cue"s each, and replaced keeps
    // the count from the last run.
    for (int run = 0; run < 5; ++run) {
        window.txtPrompt().setPlainText(matches);
        QElapsedTimer replacing;
        replacing.start();
        replaced = window.txtPrompt().ReplaceAll(u"cue"_s, u"CUE"_s);
        replaceAlls.push_back(double(replacing.nsecsElapsed()) / 1e6);
    }
    // The times are sorted so that back() is the slowest run, as the message prints it.
    std::sort(replaceAlls.begin(), replaceAlls.end());
    std::printf("Replace All of %d matches, median of 5: %.0f ms (slowest %.0f ms)\n", replaced, Median(replaceAlls),
                replaceAlls.back());
    window.SetBypassQuit(true);
    return 0;
}
