#pragma once

#include <QCoreApplication>
#include <QWheelEvent>

// Sends a vertical wheel turn to `receiver`; 120 is one notch, positive away from the user.
inline void TurnWheel(QObject *receiver, int angleDelta)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(receiver, &wheel);
}
