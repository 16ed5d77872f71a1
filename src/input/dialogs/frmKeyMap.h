#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;
class QPushButton;
class QSlider;
class clsActionAssignment;

// The Action Assignment dialog: a row per action with its stroke and a Change button, the
// multiple-key sensitivity, Reset to the defaults and Import of a controller profile. What the
// rows show is pending until OK, which writes it to the action map and the settings store.
class frmKeyMap final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKeyMap)

public:
    frmKeyMap(clsActionAssignment &actionMap, Dialogs &dialogs, QWidget *parent = nullptr);

    bool Canceled() const { return m_canceled; }
    // The stroke a row holds, pending until OK; the row's box shows its friendly text.
    QString PendingStroke(const QString &action) const;
    QLineEdit *ActionBox(const QString &action) const;

    QSlider *sldMultiKeySensitivity = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdImport = nullptr;

    // The row's Change: the detection dialog, run with the slider's sensitivity as it stands.
    void ChangeAssignment(const QString &action);
    void ResetAssignments();
    void ImportProfile();

private:
    void accept() override;
    void setRowStroke(qsizetype row, const QString &stroke);

    clsActionAssignment &m_actionMap;
    Dialogs &m_dialogs;
    const QStringList m_actions;
    QList<QLineEdit *> m_boxes;
    QStringList m_pendingStrokes;
    bool m_canceled = true;
};
