/*
 * Builds the desk test bed. The constructor installs an empty English help file; environment hands
 * a window the bed's dialogs, folders, display probe, print job and pedal library; startWindow
 * makes a window from it and shows it, waiting for its start-up to finish.
 */
#include "MainWindowStart.h"

#include "TestFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

DeskTestBed::DeskTestBed()
{
    installHelp(u"EN");
}

frmMainEnvironment DeskTestBed::environment(const QString &argumentText)
{
    frmMainEnvironment environment;
    environment.dialogs = &dialogs;
    environment.argumentText = argumentText;
    environment.programFolder = programFolder.path();
    environment.dataFolder = dataFolder.path();
    // The probe reads display at each call, so a test may change it after the window exists; the
    // capture of this ties the probe to the bed's lifetime.
    environment.probeDisplay = [this] { return display; };
    environment.printJob = printJob;
    environment.pedalLibrary = pedalLibrary;
    return environment;
}

frmMain &DeskTestBed::makeWindow(const QString &argumentText)
{
    // Making a new window destroys the previous one.
    window = std::make_unique<frmMain>(environment(argumentText));
    return *window;
}

frmMain &DeskTestBed::startWindow(const QString &argumentText)
{
    return startUp(makeWindow(argumentText));
}

frmMain &DeskTestBed::startUp(frmMain &window)
{
    // The spy is made before show, so a signal emitted while showing is still caught; start-up
    // gets five seconds.
    QSignalSpy started(&window, &frmMain::startupFinished);
    window.show();
    if (!started.wait(5000))
        qFatal("the start-up sequence did not finish");
    return window;
}

void DeskTestBed::installHelp(QStringView helpCode) const
{
    QFile file(programFolder.filePath(u"Korva_"_s + helpCode + u".html"_s));
    // Opening for writing creates the file, left empty; it closes when file leaves scope.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot install the help file");
}

QString DeskTestBed::writeDataFile(const QString &name, QByteArrayView content) const
{
    return WriteWholeFile(dataFolder.filePath(name), content);
}
