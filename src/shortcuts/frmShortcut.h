#pragma once

#include "ShortcutRules.h"

#include <QDialog>

class Dialogs;
class QLineEdit;

// The shortcut dialog of Add and Edit: a name and a key for a position captured in the script.
// The caller fills the boxes, sets the mode, shows it modally and reads it back unless Canceled.
class frmShortcut final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmShortcut)

public:
    // `rows` are the table's rows at the time, for the key check and the refill of mode "EDIT".
    frmShortcut(Dialogs &dialogs, QList<ShortcutRow> rows, QWidget *parent = nullptr);

    // "ADD" or "EDIT".
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }
    // True until OK passes its checks.
    bool Canceled() const { return m_canceled; }
    // The 1-based row being edited.
    qint32 LvwIdx() const { return m_lvwIdx; }
    void SetLvwIdx(qint32 index) { m_lvwIdx = index; }

    QLineEdit *txtName = nullptr;
    QLineEdit *txtKey = nullptr;
    QLineEdit *txtPosition = nullptr;
    QLineEdit *txtPreview = nullptr;
    QLineEdit *txtCharIndex = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accept() override;
    void fillForMode();

    Dialogs &m_dialogs;
    QList<ShortcutRow> m_rows;
    QString m_tag;
    bool m_canceled = true;
    qint32 m_lvwIdx = 0;
};
