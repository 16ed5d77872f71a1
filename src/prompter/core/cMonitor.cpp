/*
 * Copies a screen's name, rectangles and primary flag once; a null screen leaves every field at
 * its default.
 */
#include "cMonitor.h"

#include <QGuiApplication>
#include <QScreen>

cMonitor::cMonitor(QScreen *screen)
    : m_screen(screen)
{
    if (!screen)
        return;
    m_name = screen->name();
    if (const qsizetype end = m_name.indexOf(QChar(u'\0')); end >= 0)
        m_name.truncate(end);
    m_rect = screen->geometry();
    m_workRect = screen->availableGeometry();
    m_isPrimary = screen == QGuiApplication::primaryScreen();
}
