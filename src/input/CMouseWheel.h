#pragma once

#include <QObject>
#include <QPointer>

// Watches one window's wheel events and raises MouseWheel once per whole notch: lDelta is -1 for a
// notch turned away from the user ("Scroll Up") and +1 for one towards the user ("Scroll Down").
// Touchpads report wheel turns in small pieces; those are added up until they make a notch. The
// window still gets every wheel event itself.
class CMouseWheel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMouseWheel)

public:
    // A wheel notch in the units of QWheelEvent::angleDelta().
    static constexpr int NotchDelta = 120;

    explicit CMouseWheel(QObject *parent = nullptr);
    ~CMouseWheel() override;

    // The window to watch; takes effect at SubClassHookForm.
    void setForm(QObject *form);
    // Nothing in Korva consumes the window's wheel events: always false.
    bool MouseWheelCancel() const { return false; }

    void SubClassHookForm();
    void SubClassUnHookForm();
    void FireMouseWheel(int lDelta);

signals:
    void MouseWheel(int lDelta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addWheelTurn(int angleDelta);

    QPointer<QObject> m_form;
    QPointer<QObject> m_hookedForm;
    int m_pendingDelta = 0; // the turn not yet making a whole notch
};
