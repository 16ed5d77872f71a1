#pragma once

#include "PieHid.h"

#include <QString>

#include <deque>

// The three-pedal USB foot pedal: found and opened at start-up, polled into "LEFT", "CENTER",
// "RIGHT" or "NONE" (left held: faster, right held: slower, centre pressed and let go: start or
// stop).
//
// Every report the device sends is kept, in order, until a reader takes it: ReadPedal takes one
// change of state per call, so a tap shorter than one poll still shows as a press and then a
// release, whoever drained the device in between. CollectReports only drains the device (the
// main window's timer does that while no prompt runs), and DiscardOldReports lets a new reader
// start from the pedal's present state.
class modFootPedal final
{
public:
    // library may be null: there is no pedal then.
    explicit modFootPedal(PieHid *library);
    ~modFootPedal();
    Q_DISABLE_COPY_MOVE(modFootPedal)

    static constexpr int PollMilisecond = 50;
    static inline const QString Disconnected = QStringLiteral("ERR Foot Pedal Is Disconnected");

    // True when a pedal was found: the first interface of usage page 12 is chosen.
    bool EnumeratePedals();
    // True when the chosen pedal could be opened for reading.
    bool OpenPedal();
    void ClosePedal();
    // One poll: "LEFT", "CENTER", "RIGHT", "NONE" or Disconnected.
    QString ReadPedal();
    void CollectReports();
    void DiscardOldReports();

    bool PedalFound() const { return m_found; }
    bool PedalConnected() const { return m_connected; }
    QString LastPedalState() const { return m_lastPedalState; }

private:
    // What a report says: "LEFT", "CENTER", "RIGHT", or "" for no pedal down.
    static QString StateOfReport(const PieHid::Report &report);
    void keep(const QString &state);

    PieHid *m_library;
    qint32 m_pedalHandle = 0;
    bool m_found = false;
    bool m_connected = false;
    QString m_lastPedalState;
    std::deque<QString> m_unread; // changes of state not yet taken, oldest first
};
