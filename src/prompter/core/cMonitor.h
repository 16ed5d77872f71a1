#pragma once

#include <QPointer>
#include <QRect>
#include <QString>

class QScreen;

// One monitor as it was when it was read: a plain value that stays valid when the screen set-up
// changes. Rectangles are in virtual-desktop coordinates, in Qt's device-independent pixels (the
// coordinates of window geometry).
class cMonitor final
{
public:
    cMonitor() = default;
    // Reads the screen's name, geometry, work area and primary flag once.
    explicit cMonitor(QScreen *screen);

    // The screen this monitor was read from; null once that screen has gone away, and for a
    // default-constructed monitor. Two monitors with the same handle are the same screen.
    QScreen *hMonitor() const { return m_screen.data(); }
    bool IsPrimary() const { return m_isPrimary; }
    // The screen's name (such as "HDMI-1"), up to its first NUL character; the display back end
    // matches outputs by it.
    QString Name() const { return m_name; }

    int Left() const { return m_rect.left(); }
    int Top() const { return m_rect.top(); }
    int Width() const { return m_rect.width(); }
    int Height() const { return m_rect.height(); }

    // The work area: the monitor without panels and taskbars.
    int WorkLeft() const { return m_workRect.left(); }
    int WorkTop() const { return m_workRect.top(); }
    int WorkWidth() const { return m_workRect.width(); }
    int WorkHeight() const { return m_workRect.height(); }

private:
    QPointer<QScreen> m_screen;
    QString m_name;
    QRect m_rect;
    QRect m_workRect;
    bool m_isPrimary = false;
};
