/*
 * Implements the pedal over PieHid. EnumeratePedals picks the handle of the first pedal record,
 * and OpenPedal sets it up and clears the kept state. CollectReports turns each report into a
 * state and queues it only when it differs from the latest one, and ReadPedal and
 * DiscardOldReports take from that queue.
 */
#include "modFootPedal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 kPedalUsagePage = 12;
// Reports read in one go at most: the device queues fewer, so a drain always ends.
constexpr int kReadsPerDrain = 64;
// Changes kept for a reader; past that, the oldest go (nobody has been reading for a while).
constexpr size_t kUnreadLimit = 32;

} // namespace

modFootPedal::modFootPedal(PieHid *library)
    : m_library(library)
{
}

modFootPedal::~modFootPedal()
{
    if (m_connected)
        ClosePedal();
}

bool modFootPedal::EnumeratePedals()
{
    m_found = false;
    m_connected = false;
    if (!m_library)
        return false;
    PieHid::Records records{};
    qint32 count = 0;
    if (m_library->EnumeratePIE(PieHid::VendorId, records, count) != PieHid::Success)
        return false;
    // The count is clamped to 0..MaxRecords, so a negative count or one above the limit cannot run
    // past the array.
    const auto listed = records.begin() + qBound(0, count, PieHid::MaxRecords);
    const auto pedal = std::find_if(records.begin(), listed,
                                    [](const PieHid::Record &record) { return record.usagePage == kPedalUsagePage; });
    if (pedal == listed)
        return false;
    m_pedalHandle = pedal->handle;
    m_found = true;
    m_connected = true;
    return true;
}

bool modFootPedal::OpenPedal()
{
    m_connected = m_library && m_found && m_library->SetupInterface(m_pedalHandle) == PieHid::Success;
    if (m_connected) {
        m_lastPedalState.clear();
        m_unread.clear();
    }
    return m_connected;
}

void modFootPedal::ClosePedal()
{
    if (m_library && m_found)
        m_library->CleanupInterface(m_pedalHandle);
    m_connected = false;
}

QString modFootPedal::StateOfReport(const PieHid::Report &report)
{
    // Byte 0 is the report number, and byte 1 holds one bit per pedal. With several pedals down
    // the left wins, then the centre: 6 (centre and right) gives "CENTER".
    const quint8 pedals = report[1];
    if (pedals & 1)
        return u"LEFT"_s;
    if (pedals & 2)
        return u"CENTER"_s;
    if (pedals & 4)
        return u"RIGHT"_s;
    return {};
}

void modFootPedal::keep(const QString &state)
{
    // Only changes are queued. A state equal to the newest queued one, or, when the queue is
    // empty, to the last one taken, is dropped, so repeated reports of a held pedal add nothing.
    const QString &latest = m_unread.empty() ? m_lastPedalState : m_unread.back();
    if (state == latest)
        return;
    if (m_unread.size() == kUnreadLimit)
        m_unread.pop_front();
    m_unread.push_back(state);
}

void modFootPedal::CollectReports()
{
    if (!m_library || !m_found)
        return;
    for (int read = 0; read < kReadsPerDrain; ++read) {
        PieHid::Report report{};
        const qint32 result = m_library->ReadData(m_pedalHandle, report);
        if (result != PieHid::Success) {
            if (result == PieHid::Disconnected)
                keep(Disconnected);
            return;
        }
        keep(StateOfReport(report));
    }
}

QString modFootPedal::ReadPedal()
{
    CollectReports();
    if (m_unread.empty())
        return m_lastPedalState.isEmpty() ? u"NONE"_s : m_lastPedalState;
    const QString state = m_unread.front();
    m_unread.pop_front();
    if (state == Disconnected) {
        m_lastPedalState.clear();
        return Disconnected;
    }
    m_lastPedalState = state;
    return state.isEmpty() ? u"NONE"_s : state;
}

void modFootPedal::DiscardOldReports()
{
    CollectReports();
    if (m_unread.empty())
        return;
    const QString present = m_unread.back();
    m_unread.clear();
    // Only the newest queued state survives, as the present one. Disconnected leaves no known
    // state.
    m_lastPedalState = present == Disconnected ? QString() : present;
}
