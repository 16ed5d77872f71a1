#include "MainWindowStart.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

std::unique_ptr<frmMain> MakeMainWindow(Dialogs &dialogs, const QString &programFolder, const QString &dataFolder,
                                        std::function<DisplayCapabilities()> probeDisplay, const QString &argumentText)
{
    frmMainEnvironment environment;
    environment.dialogs = &dialogs;
    environment.argumentText = argumentText;
    environment.programFolder = programFolder;
    environment.dataFolder = dataFolder;
    environment.probeDisplay = std::move(probeDisplay);
    return std::make_unique<frmMain>(std::move(environment));
}

frmMain &StartUp(frmMain &window)
{
    QSignalSpy started(&window, &frmMain::startupFinished);
    window.show();
    if (!started.wait(5000))
        qFatal("the start-up sequence did not finish");
    return window;
}

void InstallHelp(const QString &programFolder, QStringView helpCode)
{
    QFile file(QDir(programFolder).filePath(u"Korva_"_s + helpCode + u".html"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
}
