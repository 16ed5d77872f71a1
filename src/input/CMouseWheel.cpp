#include "CMouseWheel.h"

#include <QWheelEvent>

CMouseWheel::CMouseWheel(QObject *parent)
    : QObject(parent)
{
}

CMouseWheel::~CMouseWheel()
{
    SubClassUnHookForm();
}

void CMouseWheel::setForm(QObject *form)
{
    m_form = form;
}

void CMouseWheel::SubClassHookForm()
{
    SubClassUnHookForm();
    m_hookedForm = m_form;
    m_pendingDelta = 0;
    if (m_hookedForm)
        m_hookedForm->installEventFilter(this);
}

void CMouseWheel::SubClassUnHookForm()
{
    if (m_hookedForm)
        m_hookedForm->removeEventFilter(this);
    m_hookedForm = nullptr;
}

void CMouseWheel::FireMouseWheel(int lDelta)
{
    emit MouseWheel(lDelta);
}

bool CMouseWheel::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel events over a child that leaves them alone reach the window too, and are seen here then.
    if (watched == m_hookedForm && event->type() == QEvent::Wheel)
        addWheelTurn(static_cast<QWheelEvent *>(event)->angleDelta().y());
    return MouseWheelCancel();
}

void CMouseWheel::addWheelTurn(int angleDelta)
{
    if (angleDelta == 0)
        return; // a sideways turn
    if ((angleDelta > 0) != (m_pendingDelta > 0))
        m_pendingDelta = 0; // a turn back drops what was left of the other direction
    m_pendingDelta += angleDelta;
    // Positive turns point away from the user, which is "Scroll Up", a negative lDelta.
    while (m_pendingDelta >= NotchDelta) {
        m_pendingDelta -= NotchDelta;
        FireMouseWheel(-1);
    }
    while (m_pendingDelta <= -NotchDelta) {
        m_pendingDelta += NotchDelta;
        FireMouseWheel(1);
    }
}
