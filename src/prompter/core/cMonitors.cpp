/*
 * Lists the desktop's screens as cMonitor snapshots and answers placement questions about them.
 * The constructor fills the list through Refresh. Monitor, MonitorCount and VirtualScreenLeft/Top
 * read that stored list, so they do not see a screen change until Refresh runs again. The other
 * queries ask QGuiApplication on each call, and MonitorForWindow and MonitorForPoint return a
 * fresh snapshot of the screen they pick.
 */
#include "cMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Size in device pixels: a 1920x1080 geometry at ratio 1.5 gives 2880x1620.
QSize devicePixelSize(const QScreen *screen)
{
    return (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
}

// The window's frame in virtual-desktop coordinates.
QRect globalFrame(const QWindow &window)
{
    QRect frame = window.frameGeometry();
    // A child window's frame is relative to its parent, so its corner is mapped onto the desktop
    // before it is compared with screen geometry.
    if (const QWindow *parent = window.parent())
        frame.moveTopLeft(parent->mapToGlobal(frame.topLeft()));
    return frame;
}

} // namespace

cMonitors::cMonitors()
{
    Refresh();
}

void cMonitors::Refresh()
{
    // Old snapshots are dropped first, so a removed screen does not stay in the list.
    m_monitors.clear();
    const QList<QScreen *> screens = QGuiApplication::screens();
    m_monitors.reserve(screens.size());
    for (QScreen *screen : screens)
        m_monitors.append(cMonitor(screen));
}

int cMonitors::MonitorCount() const
{
    return int(m_monitors.size());
}

std::optional<cMonitor> cMonitors::Monitor(int index) const
{
    // Index 1 is element 0; zero, negatives and indices past the end give nothing.
    if (index < 1 || index > m_monitors.size())
        return std::nullopt;
    return m_monitors.at(index - 1);
}

int cMonitors::DisplayMonitorCount() const
{
    return int(QGuiApplication::screens().size());
}

bool cMonitors::AllMonitorsSame() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true;
    const QScreen *first = screens.first();
    return std::all_of(screens.cbegin(), screens.cend(), [first](const QScreen *screen) {
        // Two screens with the same logical size but different scaling count as different here.
        return screen->depth() == first->depth() && devicePixelSize(screen) == devicePixelSize(first);
    });
}

int cMonitors::VirtualScreenLeft() const
{
    if (m_monitors.isEmpty())
        return 0;
    return std::min_element(m_monitors.cbegin(), m_monitors.cend(),
                            [](const cMonitor &a, const cMonitor &b) { return a.Left() < b.Left(); })
        ->Left();
}

int cMonitors::VirtualScreenTop() const
{
    if (m_monitors.isEmpty())
        return 0;
    return std::min_element(m_monitors.cbegin(), m_monitors.cend(),
                            [](const cMonitor &a, const cMonitor &b) { return a.Top() < b.Top(); })
        ->Top();
}

int cMonitors::VirtualScreenWidth() const
{
    // Read from the primary screen's virtual geometry, not from the stored list, so it reflects
    // the current screens.
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->virtualGeometry().width() : 0;
}

int cMonitors::VirtualScreenHeight() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->virtualGeometry().height() : 0;
}

std::optional<cMonitor> cMonitors::MonitorForWindow(const QWindow *window) const
{
    if (!window)
        return std::nullopt;
    const QRect frame = globalFrame(*window);
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = frame & screen->geometry();
        // The area is computed in 64 bits; a frame that misses a screen gives an empty overlap and
        // area 0.
        const qint64 area = qint64(overlap.width()) * overlap.height();
        // Strict comparison: on a tie the screen earlier in the list wins, and a frame on no
        // screen leaves best null.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        return std::nullopt;
    return cMonitor(best);
}

std::optional<cMonitor> cMonitors::MonitorForPoint(int x, int y) const
{
    QScreen *screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        return std::nullopt;
    return cMonitor(screen);
}
