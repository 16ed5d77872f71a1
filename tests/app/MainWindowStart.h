#pragma once

#include "ScriptedDialogs.h"
#include "TestSettings.h"
#include "frmMain.h"

#include <QTemporaryDir>

#include <memory>

// What a test of the desk starts the main window with: a fresh settings store, its own program and
// data folders (the English help installed), scripted dialogs and a display probe it can change.
class DeskTestBed final
{
public:
    DeskTestBed();

    // What a window of this bed starts with.
    frmMainEnvironment environment(const QString &argumentText = {});
    frmMain &makeWindow(const QString &argumentText = {});
    // Shows the window and waits for its start-up sequence to finish.
    frmMain &startWindow(const QString &argumentText = {});
    static frmMain &startUp(frmMain &window);

    // An (empty) help file of the language, which makes the language available.
    void installHelp(QStringView helpCode) const;
    // Writes a file into the data folder and returns its path.
    QString writeDataFile(const QString &name, QByteArrayView content) const;

    std::unique_ptr<TestSettings> store = std::make_unique<TestSettings>();
    QTemporaryDir programFolder;
    QTemporaryDir dataFolder;
    ScriptedDialogs dialogs;
    DisplayCapabilities display{true, false};
    std::function<std::optional<KorvaError>(const RichTextBox &, QPrinter &)> printJob; // empty: the real one
    std::shared_ptr<PieHid> pedalLibrary;                                               // empty: no pedal
    std::unique_ptr<frmMain> window; // last: it goes before the dialogs it uses
};
