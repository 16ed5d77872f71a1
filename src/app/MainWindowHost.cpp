#include "MainWindowHost.h"

#include <QGuiApplication>

MainWindowHost::MainWindowHost(frmMainEnvironment environment, std::function<void(frmMain &)> prepare)
    : m_prepare(std::move(prepare))
{
    build(std::move(environment));
}

MainWindowHost::~MainWindowHost() = default;

void MainWindowHost::build(frmMainEnvironment environment)
{
    m_window = std::make_unique<frmMain>(std::move(environment));
    connect(m_window.get(), &frmMain::restartRequested, this, &MainWindowHost::rebuild, Qt::QueuedConnection);
    if (m_prepare)
        m_prepare(*m_window);
}

void MainWindowHost::rebuild()
{
    frmMainEnvironment environment = m_window->Environment();
    environment.carriedWork = m_window->CarryWork();

    // The old window lets go of everything (the pedal, the recovery copy) before the new one starts;
    // the program must not end in between, when no window is open.
    const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<frmMain> old = std::move(m_window);
    old->SetBypassQuit(true);
    old->close();
    build(std::move(environment));
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    old.release()->deleteLater();
}
