// The main window's foot pedal: found and opened once at start-up, drained every 50 ms so that its
// reports are taken while no prompt runs, read once a frame by the prompter, tested from the
// option panel.
#include "frmMain.h"

#include "OptionPanel.h"
#include "frmPedalTest.h"
#include "modFootPedal.h"

#include <QPushButton>
#include <QTimer>

void frmMain::openFootPedal()
{
    if (!m_footPedal->EnumeratePedals())
        return; // a pedal plugged in later is used after a restart
    m_footPedal->OpenPedal();
    m_tmrPedal->start(modFootPedal::PollMilisecond);
}

void frmMain::closeFootPedal()
{
    m_tmrPedal->stop();
    if (m_footPedal->PedalConnected())
        m_footPedal->ClosePedal();
}

void frmMain::showPedalTest()
{
    frmPedalTest dialog(*m_footPedal, this);
    dialog.exec();
}

std::function<PedalState()> frmMain::pedalForRun() const
{
    if (!m_footPedal->PedalConnected())
        return {};
    // The run starts from the pedal as it is now, not from presses made before it.
    m_footPedal->DiscardOldReports();
    modFootPedal *pedal = m_footPedal.get();
    return [pedal] { return PedalStateOfReading(pedal->ReadPedal()); };
}
