#pragma once

#include "ReportPanel.h"
#include "ShortcutRules.h"

class Dialogs;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Shortcut List tab (picShortCut): the shortcut table lvwShortcut, the master copy of the
// shortcuts, with Add, Edit and Delete under it. Rows are numbered from 1 in table order.
class ShortcutPanel final : public ReportPanel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutPanel)

public:
    explicit ShortcutPanel(Dialogs &dialogs, QWidget *parent = nullptr);

    QTreeWidget *lvwShortcut = nullptr;
    QPushButton *cmdShortCutAdd = nullptr;
    QPushButton *cmdShortCutEdit = nullptr;
    QPushButton *cmdShortCutDel = nullptr;

    QList<ShortcutRow> Rows() const;
    void AppendRow(const ShortcutRow &row);
    void ClearRows();

    // Add: asks for a name and a key for a shortcut at `position` and appends it.
    void AddShortcut(const ShortcutPosition &position);
    // Edit: the selected row's name and key, through the same dialog.
    void EditShortcut();
    // Delete: removes the selected row once the user confirms.
    void DeleteShortcut();

signals:
    // The Add button asks for a shortcut at the editor's caret.
    void addRequested();
    // A click on the row with this 1-based index.
    void rowClicked(int index, const ShortcutRow &row);

private:
    static ShortcutRow rowOf(const QTreeWidgetItem &item);
    static void writeRow(QTreeWidgetItem &item, const ShortcutRow &row);
    bool refuseWithoutSelection() const;

    Dialogs &m_dialogs;
};
