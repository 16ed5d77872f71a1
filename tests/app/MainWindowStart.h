#pragma once

#include "frmMain.h"

#include <memory>

// The main window as the tests of the desk start it: their own dialogs, program and data folders
// and display probe.
std::unique_ptr<frmMain> MakeMainWindow(Dialogs &dialogs, const QString &programFolder, const QString &dataFolder,
                                        std::function<DisplayCapabilities()> probeDisplay,
                                        const QString &argumentText = {});

// Shows the window and waits for its start-up sequence to finish.
frmMain &StartUp(frmMain &window);

// An (empty) help file of the language, which makes the language available.
void InstallHelp(const QString &programFolder, QStringView helpCode);
