#pragma once

#include "frmMain.h"

#include <QObject>

#include <functional>
#include <memory>

// Owns the main window for the life of the program, and rebuilds it when the interface language
// changes: the old window closes without the quit question, and a new one, started in the new
// language, takes over its work.
class MainWindowHost final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindowHost)

public:
    // `prepare` is given every new window before it is shown (placing it, pointing dialogs at it).
    MainWindowHost(frmMainEnvironment environment, std::function<void(frmMain &)> prepare);
    ~MainWindowHost() override;

    frmMain &window() const { return *m_window; }

private:
    void build(frmMainEnvironment environment);
    void rebuild();

    std::function<void(frmMain &)> m_prepare;
    std::unique_ptr<frmMain> m_window;
};
