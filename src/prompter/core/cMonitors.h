#pragma once

#include "cMonitor.h"

#include <QList>

#include <optional>

class QWindow;

// The monitors of the desktop, in Qt's order of QGuiApplication::screens() (the primary screen
// comes first), read when the list is made and again on Refresh. Monitor indices are 1-based.
// The members that ask the system (DisplayMonitorCount, AllMonitorsSame, VirtualScreenWidth and
// VirtualScreenHeight, MonitorForWindow, MonitorForPoint) see the screens as they are now.
class cMonitors final
{
public:
    cMonitors();

    // Empties the list and reads the screens again.
    void Refresh();

    int MonitorCount() const;
    // The monitor at 1-based index, nothing outside 1..MonitorCount().
    std::optional<cMonitor> Monitor(int index) const;

    // The number of screens the system has now.
    int DisplayMonitorCount() const;
    // True when every screen has the same colour depth and the same size in device pixels, so
    // that one picture fits every output pixel for pixel (true with one screen or none).
    bool AllMonitorsSame() const;

    // The smallest Left and Top over the listed monitors (0 for an empty list).
    int VirtualScreenLeft() const;
    int VirtualScreenTop() const;
    // The size of the rectangle around all screens of the desktop (0 without a screen).
    int VirtualScreenWidth() const;
    int VirtualScreenHeight() const;

    // The monitor that holds the largest part of the window's frame, nothing when the window is
    // null or lies on no monitor. For a widget pass widget->window()->windowHandle().
    std::optional<cMonitor> MonitorForWindow(const QWindow *window) const;
    // The monitor that contains the point (virtual-desktop coordinates), nothing when none does.
    std::optional<cMonitor> MonitorForPoint(int x, int y) const;

private:
    QList<cMonitor> m_monitors;
};
