/*
 * Builds the shortcut tab on top of ReportPanel: five columns of text per row, with Add, Edit and
 * Delete wired to the buttons and a double-click also opening Edit. rowOf and writeRow convert one
 * tree item to and from a ShortcutRow in column order. Add and Edit open a modal frmShortcut with
 * a copy of all rows, and write the dialog's fields back only when it was not canceled. Delete
 * asks yes or no first. A single click emits rowClicked with the row's 1-based index, matching
 * SelectedIndex, and its cells.
 */
#include "ShortcutPanel.h"

#include "Dialogs.h"
#include "StringTable.h"
#include "frmShortcut.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// String ids for LoadLocalizedString: one is the notice shown when no row is selected, the other
// is the delete question.
enum : int
{
    StringSelectShortcutFirst = 124,
    StringDeleteShortcut = 125,
};

// These values index both the header captions passed to ReportPanel and each item's text cells, so
// the two orders must stay the same.
enum Column : int
{
    ColumnName,
    ColumnKey,
    ColumnLinePosition,
    ColumnPreview,
    ColumnCharIndex,
};

// A row of the report is one line high: a preview that runs past a line break shows the break as
// a blank, while the cell keeps the text as captured.
class SingleLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        // The regex is compiled once. A CRLF pair is matched first so it becomes a single blank,
        // so "a\r\nb" shows as "a b", not "a  b".
        static const QRegularExpression lineBreak(u"\\r\\n|[\\r\\n\\v\\x{2028}\\x{2029}]"_s);
        return QStyledItemDelegate::displayText(value, locale).replace(lineBreak, u" "_s);
    }
};

} // namespace

ShortcutPanel::ShortcutPanel(Dialogs &dialogs, QWidget *parent)
    : ReportPanel(u"lvwShortcut"_s, {u"44"_s, u"45"_s, u"46"_s, u"47"_s, u"48"_s},
                  {{{u"cmdShortCutAdd"_s, u"49"_s, u"Add ShortCut"_s},
                    {u"cmdShortCutEdit"_s, u"50"_s, u"Edit ShortCut"_s},
                    {u"cmdShortCutDel"_s, u"51"_s, u"Delete ShortCut"_s}}},
                  parent)
    , lvwShortcut(list())
    , cmdShortCutAdd(command(0))
    , cmdShortCutEdit(command(1))
    , cmdShortCutDel(command(2))
    , m_dialogs(dialogs)
{
    setObjectName(u"picShortCut"_s);
    lvwShortcut->setItemDelegate(new SingleLineDelegate(lvwShortcut));
    // With stretching off, the last column (the char index) keeps its own width, and the preview
    // holds its 320 px.
    lvwShortcut->header()->setStretchLastSection(false);
    lvwShortcut->header()->resizeSection(ColumnPreview, 320);

    connect(cmdShortCutAdd, &QPushButton::clicked, this, &ShortcutPanel::addRequested);
    connect(cmdShortCutEdit, &QPushButton::clicked, this, &ShortcutPanel::EditShortcut);
    connect(cmdShortCutDel, &QPushButton::clicked, this, &ShortcutPanel::DeleteShortcut);
    connect(lvwShortcut, &QTreeWidget::itemDoubleClicked, this, &ShortcutPanel::EditShortcut);
    connect(lvwShortcut, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        emit rowClicked(lvwShortcut->indexOfTopLevelItem(item) + 1, rowOf(*item));
    });
}

ShortcutRow ShortcutPanel::rowOf(const QTreeWidgetItem &item)
{
    return {item.text(ColumnName), item.text(ColumnKey), item.text(ColumnLinePosition), item.text(ColumnPreview),
            item.text(ColumnCharIndex)};
}

void ShortcutPanel::writeRow(QTreeWidgetItem &item, const ShortcutRow &row)
{
    item.setText(ColumnName, row.name);
    item.setText(ColumnKey, row.key);
    item.setText(ColumnLinePosition, row.linePosition);
    item.setText(ColumnPreview, row.preview);
    item.setText(ColumnCharIndex, row.charIndex);
}

QList<ShortcutRow> ShortcutPanel::Rows() const
{
    QList<ShortcutRow> rows;
    for (int index = 0; index < lvwShortcut->topLevelItemCount(); ++index)
        rows.append(rowOf(*lvwShortcut->topLevelItem(index)));
    return rows;
}

void ShortcutPanel::AppendRow(const ShortcutRow &row)
{
    auto *item = new QTreeWidgetItem(lvwShortcut);
    writeRow(*item, row);
}

void ShortcutPanel::ClearRows()
{
    lvwShortcut->clear();
}

bool ShortcutPanel::refuseWithoutSelection() const
{
    return ReportPanel::refuseWithoutSelection(m_dialogs, StringSelectShortcutFirst);
}

void ShortcutPanel::AddShortcut(const ShortcutPosition &position)
{
    // The dialog gets a snapshot of the rows as they are when it opens.
    frmShortcut dialog(m_dialogs, Rows(), window());
    dialog.txtPosition->setText(position.linePosition);
    dialog.txtCharIndex->setText(position.charIndex);
    dialog.txtPreview->setText(position.preview);
    dialog.SetTag(u"ADD"_s);
    dialog.exec();
    if (dialog.Canceled())
        return;
    // The char index is stored in whatever form CharIndexCell gives it, not as it was typed.
    AppendRow({dialog.txtName->text(), dialog.txtKey->text(), dialog.txtPosition->text(), dialog.txtPreview->text(),
               CharIndexCell(dialog.txtCharIndex->text())});
}

void ShortcutPanel::EditShortcut()
{
    if (refuseWithoutSelection())
        return;
    const int index = SelectedIndex();
    const QList<ShortcutRow> rows = Rows();
    // refuseWithoutSelection has ruled out 0, so index - 1 is a valid row.
    const ShortcutRow &row = rows[index - 1];
    frmShortcut dialog(m_dialogs, rows, window());
    dialog.txtName->setText(row.name);
    dialog.txtKey->setText(row.key);
    dialog.txtPosition->setText(row.linePosition);
    dialog.txtPreview->setText(row.preview);
    dialog.txtCharIndex->setText(row.charIndex);
    dialog.SetLvwIdx(index);
    dialog.SetTag(u"EDIT"_s);
    dialog.exec();
    if (dialog.Canceled())
        return;
    // The item is looked up again after the modal dialog, and the write is skipped if no row
    // remains at that index.
    if (QTreeWidgetItem *item = lvwShortcut->topLevelItem(index - 1))
        writeRow(*item, {dialog.txtName->text(), dialog.txtKey->text(), dialog.txtPosition->text(),
                         dialog.txtPreview->text(), CharIndexCell(dialog.txtCharIndex->text())});
}

void ShortcutPanel::DeleteShortcut()
{
    if (refuseWithoutSelection())
        return;
    const int index = SelectedIndex();
    if (!m_dialogs.askYesNo(LoadLocalizedString(StringDeleteShortcut), Dialogs::Icon::Question))
        return;
    // takeTopLevelItem detaches the item and delete frees it; the rows below move up by one.
    delete lvwShortcut->takeTopLevelItem(index - 1);
}
