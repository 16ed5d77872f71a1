#pragma once

#include "PieHid.h"

#include <QList>

#include <algorithm>
#include <deque>

// A foot pedal behind Korva's HID calls, for tests: the devices it lists, the reports it has
// queued (as Windows lays them out), and whether it has been unplugged.
class FakePie final : public PieHid
{
public:
    QList<Record> devices{{0x0438, 1, 12, 7}}; // one pedal, handle 7
    qint32 enumerateResult = Success;
    qint32 setupResult = Success;
    bool unplugged = false;
    std::deque<Report> reports;
    QList<qint32> setUp;
    QList<qint32> cleanedUp;

    // A report with these pedal bits (1 left, 2 centre, 4 right) in the data byte.
    void send(quint8 pedals) { reports.push_back({0, pedals, 0, 0}); }

    qint32 EnumeratePIE(qint32, Records &records, qint32 &count) override
    {
        count = qint32(std::min<qsizetype>(devices.size(), MaxRecords));
        std::copy_n(devices.begin(), count, records.begin());
        return enumerateResult;
    }
    qint32 SetupInterface(qint32 handle) override
    {
        setUp.append(handle);
        return setupResult;
    }
    qint32 ReadData(qint32, Report &report) override
    {
        if (unplugged)
            return Disconnected;
        if (reports.empty())
            return NoNewReport;
        report = reports.front();
        reports.pop_front();
        return Success;
    }
    qint32 CleanupInterface(qint32 handle) override
    {
        cleanedUp.append(handle);
        return Success;
    }
};
