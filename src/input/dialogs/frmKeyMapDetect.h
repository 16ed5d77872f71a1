#pragma once

#include <QDialog>

class Dialogs;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class clsActionAssignment;
class clsActionAssignmentCallback;
class clsActionAssignmentHandler;

// The detection dialog of one action: listens to the operator's keys in the key box, or to clicks
// and wheel turns in the mouse box, through a stroke handler of its own, and gives back the stroke.
// The caller sets the action's name and the multiple-key window, shows it modally and reads
// ResultTag unless Canceled. The key box takes every key, Escape, Tab and Enter included, so any
// of them can be assigned; closing the window cancels.
class frmKeyMapDetect final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKeyMapDetect)

public:
    frmKeyMapDetect(const clsActionAssignment &actionMap, Dialogs &dialogs, QWidget *parent = nullptr);
    ~frmKeyMapDetect() override;

    void SetMultipleKeySensitivityMilisecond(int milisecond) { m_multipleKeySensitivityMilisecond = milisecond; }
    bool Canceled() const { return m_canceled; }
    QString ResultTag() const { return m_resultTag; }

    // The last stroke each box detected.
    QString KeyboardStroke() const { return m_keyboardStroke; }
    QString MouseStroke() const { return m_mouseStroke; }

    QLineEdit *txtAction = nullptr;
    QLineEdit *txtMultipleKeySensitivity = nullptr;
    QRadioButton *optKeyboard = nullptr;
    QRadioButton *optMouse = nullptr;
    QGroupBox *fraKeyboard = nullptr;
    QGroupBox *fraMouse = nullptr;
    QLineEdit *txtKeyboard = nullptr;
    QLabel *txtMouse = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accept() override;
    void applyOptionState();
    void strokePressed(const QString &stroke);
    // Why the detected stroke cannot enter and leave scroll mode, or empty when it can.
    QString enterLeaveScrollRefusal() const;

    const clsActionAssignment &m_actionMap;
    Dialogs &m_dialogs;
    QTimer *m_tmrSensitivity = nullptr;
    clsActionAssignmentCallback *m_callback = nullptr;
    clsActionAssignmentHandler *m_handler = nullptr;
    int m_multipleKeySensitivityMilisecond = 0;
    bool m_hooked = false;
    bool m_canceled = true;
    QString m_resultTag;
    QString m_keyboardStroke;
    QString m_mouseStroke;
};
