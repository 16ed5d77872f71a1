#pragma once

#include <QtGlobal>

#include <array>

// The HID access Korva's foot pedal support is written against: four calls with 32-bit results,
// as the pedal maker's library offers them. HidapiPie backs them with hidapi; tests put a fake
// device behind the same calls.
class PieHid
{
public:
    static constexpr qint32 VendorId = 0x05F3; // the pedal maker's USB vendor id
    static constexpr qint32 Success = 0;
    static constexpr qint32 Disconnected = 307; // ReadData: the device has gone
    static constexpr qint32 NoNewReport = 1;    // ReadData: nothing new since the last read
    static constexpr int MaxRecords = 25;
    static constexpr int ReportBytes = 4;

    // One interface of a device found by EnumeratePIE.
    struct Record
    {
        qint32 productId = 0;
        qint32 usage = 0;
        qint32 usagePage = 0;
        qint32 handle = 0;
    };
    using Records = std::array<Record, MaxRecords>;
    // A report as Windows gives it: the report number (0 when the device does not number its
    // reports) first, then the data bytes; what does not fit is cut off.
    using Report = std::array<quint8, ReportBytes>;

    virtual ~PieHid() = default;

    // Fills records with the interfaces of the vendor's devices and count with their number (at
    // most MaxRecords); Success unless the enumeration failed.
    virtual qint32 EnumeratePIE(qint32 vendorId, Records &records, qint32 &count) = 0;
    // Opens the device for reading without waiting; Success when it is ready.
    virtual qint32 SetupInterface(qint32 handle) = 0;
    // Success when a new report was written to report; Disconnected when the device has gone;
    // NoNewReport (or any other value) when nothing came since the last read.
    virtual qint32 ReadData(qint32 handle, Report &report) = 0;
    virtual qint32 CleanupInterface(qint32 handle) = 0;
};
