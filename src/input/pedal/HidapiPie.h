#pragma once

#include "PieHid.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

struct hid_device_;

// The pedal maker's calls over hidapi (the hidraw back end): the devices of a vendor with their
// usage pages, opened for reads that never wait. A handle is the 1-based number of a record of
// the last enumeration.
class HidapiPie final : public PieHid
{
public:
    HidapiPie();
    ~HidapiPie() override;
    Q_DISABLE_COPY_MOVE(HidapiPie)

    qint32 EnumeratePIE(qint32 vendorId, Records &records, qint32 &count) override;
    qint32 SetupInterface(qint32 handle) override;
    qint32 ReadData(qint32 handle, Report &report) override;
    qint32 CleanupInterface(qint32 handle) override;

private:
    struct Device
    {
        std::string path;
        hid_device_ *open = nullptr;
        bool numberedReports = false;
    };
    Device *deviceOf(qint32 handle);
    void closeAll();

    bool m_initialized = false;
    std::vector<Device> m_devices;
};

// True when a HID report descriptor gives its reports numbers (a Report ID item): hidapi then puts
// the number first in what it reads, as Windows always does.
bool ReportsAreNumbered(QByteArrayView reportDescriptor);

// What hidapi read, in the layout Windows gives: the report number first, 0 for a device that does
// not number its reports.
PieHid::Report WindowsReport(QByteArrayView read, bool numberedReports);

// The report descriptor of a hidraw device ("/dev/hidraw3"), read from sysfs; empty when unknown.
QByteArray HidrawReportDescriptor(const QString &devicePath);
