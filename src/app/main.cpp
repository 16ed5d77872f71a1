/*
 * Starts Korva. The main window's environment is built from the command line, environment
 * variables and program folders, then handed to MainWindowHost with a callback that receives the
 * window, parents the dialogs to it and shows it maximized.
 */
#include "HidapiPie.h"
#include "MainWindowHost.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "StartupArguments.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(u"Korva Teleprompter"_s);
    QApplication::setApplicationName(u"Korva"_s);
    // Built before the current folder moves, so relative paths in the arguments resolve against
    // the folder Korva was started from.
    const QString argumentText = ArgumentText(QApplication::arguments().mid(1), QDir::currentPath());
    QDir::setCurrent(ProgramFolder());

    QtDialogs dialogs;
    frmMainEnvironment environment;
    environment.dialogs = &dialogs;
    environment.argumentText = argumentText;
    environment.frameLogPath = qEnvironmentVariable("KORVA_FRAME_LOG");
    environment.presentation = PresentationOfText(qgetenv("KORVA_PRESENTATION"));
    environment.programFolder = ProgramFolder();
    environment.dataFolder = WritableProgramFolder();
    environment.pedalLibrary = std::make_shared<HidapiPie>();
    const bool reportStartup = qEnvironmentVariableIsSet("KORVA_REPORT_STARTUP");
    // dialogs lives on main's stack until after app.exec() returns, so the window can use it for
    // its whole run.
    MainWindowHost host(std::move(environment), [&dialogs, reportStartup](frmMain &window) {
        dialogs.setParent(&window);
        // For the start-up benchmark: say when the window is ready, then leave.
        if (reportStartup) {
            QObject::connect(&window, &frmMain::startupFinished, qApp, [] {
                std::puts("korva: started");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        // The window is sized to the primary screen's available area only when a screen exists.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    });
    return app.exec();
}
