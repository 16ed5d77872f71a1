/*
 * Implements the run list tab: a two-column list of script paths, file name then folder, with Add,
 * Edit and Delete buttons and a double click to open. Rows go out and come back as string lists
 * through Rows and SetRows in the same cell order. Each path is split at its last '/', so that
 * folder plus file name rebuilds it when OpenFile emits openRequested. Edit, Delete and Open first
 * refuse, with a message, when no row is selected.
 */
#include "RunListPanel.h"

#include "Dialogs.h"
#include "StringTable.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringSelectRunListFileFirst = 127,
    StringDeleteRunList = 128,
};

// Column indexes double as cell positions in the rows that Rows and SetRows exchange.
enum Column : int
{
    ColumnFileName,
    ColumnFolder,
};

void writeRow(QTreeWidgetItem &item, const SplitPath &path)
{
    item.setText(ColumnFileName, path.fileName);
    item.setText(ColumnFolder, path.folder);
}

} // namespace

SplitPath SplitFilePath(const QString &path)
{
    // Example: "/a/b/c.txt" gives "c.txt" and "/a/b/"; with no '/' the index is -1, so the whole
    // path is the file name and the folder is empty.
    const qsizetype separator = path.lastIndexOf(u'/');
    return {path.sliced(separator + 1), path.first(separator + 1)};
}

RunListPanel::RunListPanel(Dialogs &dialogs, QWidget *parent)
    : ReportPanel(u"lvwRunList"_s, {u"52"_s, u"53"_s},
                  {{{u"cmdRunListAdd"_s, u"49"_s, u"Add Run List"_s},
                    {u"cmdRunListEdit"_s, u"50"_s, u"Edit Run List"_s},
                    {u"cmdRunListDel"_s, u"51"_s, u"Delete Run List"_s}}},
                  parent)
    , lvwRunList(list())
    , cmdRunListAdd(command(0))
    , cmdRunListEdit(command(1))
    , cmdRunListDel(command(2))
    , m_dialogs(dialogs)
{
    setObjectName(u"picRunList"_s);
    connect(cmdRunListAdd, &QPushButton::clicked, this, &RunListPanel::AddFile);
    connect(cmdRunListEdit, &QPushButton::clicked, this, &RunListPanel::EditFile);
    connect(cmdRunListDel, &QPushButton::clicked, this, &RunListPanel::DeleteFile);
    connect(lvwRunList, &QTreeWidget::itemDoubleClicked, this, &RunListPanel::OpenFile);
}

QList<QStringList> RunListPanel::Rows() const
{
    QList<QStringList> rows;
    for (int index = 0; index < lvwRunList->topLevelItemCount(); ++index) {
        const QTreeWidgetItem *item = lvwRunList->topLevelItem(index);
        rows.append({item->text(ColumnFileName), item->text(ColumnFolder)});
    }
    return rows;
}

void RunListPanel::SetRows(const QList<QStringList> &rows)
{
    lvwRunList->clear();
    QList<QTreeWidgetItem *> items;
    for (const QStringList &row : rows) {
        auto *item = new QTreeWidgetItem;
        // value() gives empty text for a missing cell, so a short row still loads.
        writeRow(*item, {row.value(ColumnFileName), row.value(ColumnFolder)});
        items.append(item);
    }
    lvwRunList->addTopLevelItems(items);
}

std::optional<SplitPath> RunListPanel::chooseFile(const QString &title)
{
    const auto path =
        m_dialogs.chooseFile({Dialogs::FileRequest::Mode::Open,
                              title,
                              u"All Files|*.txt;*.rtf;*.doc|Text Files|*.txt|RTF Files|*.rtf|Word Files|*.doc"_s,
                              {}});
    return path ? std::optional(SplitFilePath(*path)) : std::nullopt;
}

void RunListPanel::AddFile()
{
    if (const auto path = chooseFile(u"Add Run List File"_s))
        writeRow(*new QTreeWidgetItem(lvwRunList), *path);
}

void RunListPanel::EditFile()
{
    if (refuseWithoutSelection(m_dialogs, StringSelectRunListFileFirst))
        return;
    // The selection is read before the file dialog opens; it is offset by one to address the item.
    const int index = SelectedIndex();
    if (const auto path = chooseFile(u"Edit Run List File"_s))
        writeRow(*lvwRunList->topLevelItem(index - 1), *path);
}

void RunListPanel::DeleteFile()
{
    if (refuseWithoutSelection(m_dialogs, StringSelectRunListFileFirst))
        return;
    const int index = SelectedIndex();
    if (m_dialogs.askYesNo(LoadLocalizedString(StringDeleteRunList), Dialogs::Icon::Question))
        delete lvwRunList->takeTopLevelItem(index - 1);
}

void RunListPanel::OpenFile()
{
    if (refuseWithoutSelection(m_dialogs, StringSelectRunListFileFirst))
        return;
    const QTreeWidgetItem *item = lvwRunList->topLevelItem(SelectedIndex() - 1);
    // The stored folder ends with its separator, so plain concatenation rebuilds the full path.
    emit openRequested(item->text(ColumnFolder) + item->text(ColumnFileName));
}
