#include "modTopMostWindow.h"

#include <QWidget>
#include <QWindow>

void SetTopMost(QWidget *window, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == window->windowFlags())
        return;
    // QWidget::setWindowFlags re-creates a shown window (it hides and may move it); a window that
    // exists already gets the new hint through its QWindow, which updates it in place.
    if (QWindow *handle = window->windowHandle()) {
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}
