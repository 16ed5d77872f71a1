#pragma once

#include "ReportPanel.h"

#include <QStringList>

class Dialogs;
class QPushButton;
class QTreeWidget;

// The file name and the folder (ending with the separator) of a full path.
struct SplitPath
{
    QString fileName;
    QString folder;
};
SplitPath SplitFilePath(const QString &path);

// The Run List tab (picRunList): lvwRunList, the scripts of a show by file name and folder, with
// Add, Edit and Delete under it. A double click opens a script. The same file may stand twice.
class RunListPanel final : public ReportPanel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunListPanel)

public:
    explicit RunListPanel(Dialogs &dialogs, QWidget *parent = nullptr);

    QTreeWidget *const lvwRunList;
    QPushButton *const cmdRunListAdd;
    QPushButton *const cmdRunListEdit;
    QPushButton *const cmdRunListDel;

    // The rows' cells: file name, then folder.
    QList<QStringList> Rows() const;
    void SetRows(const QList<QStringList> &rows);

    // Add: appends the file chosen in the dialog.
    void AddFile();
    // Edit: the selected row names the file chosen in the dialog.
    void EditFile();
    // Delete: removes the selected row once the user confirms.
    void DeleteFile();
    // Open: asks for the selected row's script to be opened.
    void OpenFile();

signals:
    void openRequested(const QString &path);

private:
    std::optional<SplitPath> chooseFile(const QString &title);

    Dialogs &m_dialogs;
};
