#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The small borderless window that shows how far a line capture has got. It has no task bar entry
// and never takes the keyboard focus, so that Escape still reaches the editor.
class frmWait final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmWait)

public:
    // Centred over the parent's window, or over the primary screen without a parent.
    explicit frmWait(QWidget *parent = nullptr);

    QProgressBar &pbWait() const { return *m_pbWait; }
    QLabel &lblWait() const { return *m_lblWait; }

private:
    QProgressBar *m_pbWait = nullptr;
    QLabel *m_lblWait = nullptr;
};
