#include "ShortcutPanel.h"

#include "Dialogs.h"
#include "StringTable.h"
#include "Twips.h"
#include "frmShortcut.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringSelectShortcutFirst = 124,
    StringDeleteShortcut = 125,
};

enum Column : int
{
    ColumnName,
    ColumnKey,
    ColumnLinePosition,
    ColumnPreview,
    ColumnCharIndex,
};

// The buttons hang this far below the panel's lower edge.
constexpr int kButtonDropTwips = 15;

// A row of the report is one line high: a preview that runs past a line break shows the break as
// a blank, while the cell keeps the text as captured.
class SingleLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        static const QRegularExpression lineBreak(u"\\r\\n|[\\r\\n\\v\\x{2028}\\x{2029}]"_s);
        return QStyledItemDelegate::displayText(value, locale).replace(lineBreak, u" "_s);
    }
};

QPushButton *commandButton(const QString &name, const QString &caption, const QString &toolTip, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

ShortcutPanel::ShortcutPanel(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
{
    setObjectName(u"picShortCut"_s);
    lvwShortcut = new QTreeWidget(this);
    lvwShortcut->setObjectName(u"lvwShortcut"_s);
    lvwShortcut->setRootIsDecorated(false);
    lvwShortcut->setItemsExpandable(false);
    lvwShortcut->setUniformRowHeights(true);
    lvwShortcut->setAllColumnsShowFocus(true);
    lvwShortcut->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwShortcut->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwShortcut->setItemDelegate(new SingleLineDelegate(lvwShortcut));
    lvwShortcut->setHeaderLabels({u"44"_s, u"45"_s, u"46"_s, u"47"_s, u"48"_s});
    lvwShortcut->header()->setStretchLastSection(false);
    lvwShortcut->header()->resizeSection(ColumnPreview, 320);

    cmdShortCutAdd = commandButton(u"cmdShortCutAdd"_s, u"49"_s, u"Add ShortCut"_s, this);
    cmdShortCutEdit = commandButton(u"cmdShortCutEdit"_s, u"50"_s, u"Edit ShortCut"_s, this);
    cmdShortCutDel = commandButton(u"cmdShortCutDel"_s, u"51"_s, u"Delete ShortCut"_s, this);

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

int ShortcutPanel::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = lvwShortcut->selectedItems();
    return selected.isEmpty() ? 0 : lvwShortcut->indexOfTopLevelItem(selected.first()) + 1;
}

bool ShortcutPanel::refuseWithoutSelection()
{
    if (SelectedIndex() != 0)
        return false;
    m_dialogs.showMessage(LoadLocalizedString(StringSelectShortcutFirst), Dialogs::Icon::Information);
    return true;
}

void ShortcutPanel::AddShortcut(const ShortcutPosition &position)
{
    frmShortcut dialog(m_dialogs, Rows(), window());
    dialog.txtPosition->setText(position.linePosition);
    dialog.txtCharIndex->setText(position.charIndex);
    dialog.txtPreview->setText(position.preview);
    dialog.SetTag(u"ADD"_s);
    dialog.exec();
    if (dialog.Canceled())
        return;
    AppendRow({dialog.txtName->text(), dialog.txtKey->text(), dialog.txtPosition->text(), dialog.txtPreview->text(),
               CharIndexCell(dialog.txtCharIndex->text())});
}

void ShortcutPanel::EditShortcut()
{
    if (refuseWithoutSelection())
        return;
    const int index = SelectedIndex();
    const QList<ShortcutRow> rows = Rows();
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
    delete lvwShortcut->takeTopLevelItem(index - 1);
}

void ShortcutPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ArrangeShortcutPanel();
}

void ShortcutPanel::ArrangeShortcutPanel()
{
    // The table fills the panel above the buttons; Delete stands at the right edge, Edit and Add
    // to its left, all on one line at the bottom.
    for (QPushButton *button : {cmdShortCutAdd, cmdShortCutEdit, cmdShortCutDel})
        button->resize(button->sizeHint());
    const int panelWidth = width();
    const int panelHeight = height();
    lvwShortcut->setGeometry(0, 0, panelWidth, std::max(0, panelHeight - cmdShortCutAdd->height()));
    const int top = panelHeight - cmdShortCutDel->height() + TwipsToPixelsY(kButtonDropTwips);
    cmdShortCutDel->move(panelWidth - cmdShortCutDel->width(), top);
    cmdShortCutEdit->move(cmdShortCutDel->x() - cmdShortCutEdit->width(), top);
    cmdShortCutAdd->move(cmdShortCutEdit->x() - cmdShortCutAdd->width(), top);
}
