/*
 * Backs the PieHid calls with hidapi. Each enumeration closes what the last one opened and lists
 * the vendor's devices by path, and a handle indexes that list. SetupInterface opens a device
 * without blocking and learns from its sysfs report descriptor whether its reports are numbered.
 * ReadData then puts each read into the Windows layout.
 */
#include "HidapiPie.h"

#include <QFile>
#include <QFileInfo>

#include <hidapi/hidapi.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A pedal report is a few bytes; this holds the longest report a HID device may send at full speed.
constexpr size_t kLongestRead = 64;

} // namespace

// When hid_init fails, every enumeration returns -1 and the destructor skips hid_exit.
HidapiPie::HidapiPie()
    : m_initialized(hid_init() == 0)
{
}

HidapiPie::~HidapiPie()
{
    closeAll();
    if (m_initialized)
        hid_exit();
}

void HidapiPie::closeAll()
{
    for (Device &device : m_devices) {
        if (device.open)
            hid_close(device.open);
    }
    m_devices.clear();
}

HidapiPie::Device *HidapiPie::deviceOf(qint32 handle)
{
    // Handle 1 is the first device. Zero, negative numbers and handles past the last enumeration
    // give null.
    if (handle < 1 || size_t(handle) > m_devices.size())
        return nullptr;
    return &m_devices[size_t(handle) - 1];
}

qint32 HidapiPie::EnumeratePIE(qint32 vendorId, Records &records, qint32 &count)
{
    count = 0;
    if (!m_initialized)
        return -1;
    // Handles from an earlier enumeration become invalid here, and their open devices are closed.
    closeAll();
    hid_device_info *found = hid_enumerate(quint16(vendorId), 0);
    for (const hid_device_info *info = found; info && count < MaxRecords; info = info->next) {
        m_devices.push_back({info->path ? info->path : "", nullptr, false});
        // The handle stored is the device's 1-based position: the third record gets 3, which maps
        // to m_devices[2].
        records[size_t(count)] = {info->product_id, info->usage, info->usage_page, qint32(m_devices.size())};
        ++count;
    }
    hid_free_enumeration(found);
    return Success;
}

qint32 HidapiPie::SetupInterface(qint32 handle)
{
    Device *device = deviceOf(handle);
    if (!device || device->path.empty())
        return -1;
    if (!device->open) {
        device->open = hid_open_path(device->path.c_str());
        if (!device->open)
            return -1; // most often no permission to read the device
        // In non-blocking mode hid_read returns 0 at once when no report is queued, and ReadData
        // turns that into NoNewReport.
        hid_set_nonblocking(device->open, 1);
        device->numberedReports =
            ReportsAreNumbered(HidrawReportDescriptor(QString::fromLocal8Bit(device->path.c_str())));
    }
    return Success;
}

qint32 HidapiPie::ReadData(qint32 handle, Report &report)
{
    Device *device = deviceOf(handle);
    if (!device || !device->open)
        return Disconnected;
    unsigned char read[kLongestRead];
    const int length = hid_read(device->open, read, sizeof read);
    if (length < 0)
        return Disconnected;
    if (length == 0)
        return NoNewReport;
    report = WindowsReport(QByteArrayView(reinterpret_cast<const char *>(read), length), device->numberedReports);
    return Success;
}

qint32 HidapiPie::CleanupInterface(qint32 handle)
{
    Device *device = deviceOf(handle);
    if (device && device->open) {
        hid_close(device->open);
        device->open = nullptr;
    }
    return Success;
}

bool ReportsAreNumbered(QByteArrayView reportDescriptor)
{
    constexpr quint8 kLongItem = 0xFE;
    constexpr quint8 kReportIdItem = 0x85; // global item, tag 8, one data byte
    qsizetype at = 0;
    while (at < reportDescriptor.size()) {
        const auto prefix = quint8(reportDescriptor[at]);
        if (prefix == kLongItem) {
            if (at + 1 >= reportDescriptor.size())
                return false;
            // A long item is the prefix, a size byte, a tag byte and that many data bytes, hence 3
            // plus the size.
            at += 3 + quint8(reportDescriptor[at + 1]);
            continue;
        }
        // The mask drops the size bits, so a Report ID item of any size matches. Size code 3
        // stands for four data bytes, so prefix 0x27 skips 1 + 4.
        if ((prefix & 0xFC) == (kReportIdItem & 0xFC))
            return true;
        const int dataBytes = (prefix & 3) == 3 ? 4 : prefix & 3;
        at += 1 + dataBytes;
    }
    return false;
}

PieHid::Report WindowsReport(QByteArrayView read, bool numberedReports)
{
    PieHid::Report report{};
    // An unnumbered device's 8-byte read fills bytes 1 to 3, with byte 0 left at 0. A numbered
    // read starts at byte 0 with its report number. The rest is cut off.
    const size_t start = numberedReports ? 0 : 1;
    const size_t bytes = std::min(size_t(read.size()), report.size() - start);
    std::copy_n(reinterpret_cast<const quint8 *>(read.data()), bytes, report.begin() + qsizetype(start));
    return report;
}

QByteArray HidrawReportDescriptor(const QString &devicePath)
{
    // "/dev/hidraw3" gives "/sys/class/hidraw/hidraw3/device/report_descriptor". A file that
    // cannot be opened gives an empty descriptor, which is read as unnumbered.
    QFile descriptor(u"/sys/class/hidraw/"_s + QFileInfo(devicePath).fileName() + u"/device/report_descriptor"_s);
    if (!descriptor.open(QIODevice::ReadOnly))
        return {};
    return descriptor.readAll();
}
