#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QTimer;
class modFootPedal;

// The foot pedal test: three boxes, left, centre and right, the box of the pedal held down turning
// green, read every 50 ms while the dialog is open. Without a pedal it says why.
class frmPedalTest final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmPedalTest)

public:
    frmPedalTest(modFootPedal &pedal, QWidget *parent = nullptr);

    // Left, centre, right.
    std::array<QLabel *, 3> Boxes() const { return m_boxes; }
    QLabel *lblStatus = nullptr;
    QTimer *tmrPedal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showReading();
    void light(int box);

    modFootPedal &m_pedal;
    std::array<QLabel *, 3> m_boxes{};
};
