/*
 * A panel that holds a QTreeWidget and three push buttons, laid out by hand rather than by a
 * layout. ArrangePanel runs on every resize: it sizes each button to its hint, gives the list the
 * full width above the buttons, and lines the buttons up from the right edge. SelectedIndex turns
 * the single selection into a 1-based row number. refuseWithoutSelection uses that number to show
 * a localized notice when no row is selected.
 */
#include "ReportPanel.h"

#include "Dialogs.h"
#include "StringTable.h"
#include "Twips.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// The buttons hang this far below the panel's lower edge.
constexpr int kButtonDropTwips = 15;

} // namespace

ReportPanel::ReportPanel(const QString &listName, const QStringList &headers, const std::array<Command, 3> &commands,
                         QWidget *parent)
    : QWidget(parent)
    , m_list(new QTreeWidget(this))
{
    m_list->setObjectName(listName);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHeaderLabels(headers);
    for (size_t index = 0; index < commands.size(); ++index) {
        auto *button = new QPushButton(commands[index].caption, this);
        button->setObjectName(commands[index].name);
        button->setToolTip(commands[index].toolTip);
        button->setAutoDefault(false);
        m_commands[index] = button;
    }
}

int ReportPanel::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // The first row gives 1, so 0 is free to mean that no row is selected.
    return selected.isEmpty() ? 0 : m_list->indexOfTopLevelItem(selected.first()) + 1;
}

bool ReportPanel::refuseWithoutSelection(Dialogs &dialogs, int stringId) const
{
    if (SelectedIndex() != 0)
        return false;
    dialogs.showMessage(LoadLocalizedString(stringId), Dialogs::Icon::Information);
    return true;
}

void ReportPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ArrangePanel();
}

void ReportPanel::ArrangePanel()
{
    // The list fills the panel above the buttons; the last button stands at the right edge, the
    // others to its left, all on one line at the bottom.
    for (QPushButton *button : m_commands)
        button->resize(button->sizeHint());
    const int panelWidth = width();
    const int panelHeight = height();
    // The list's height is clamped at 0 for a panel shorter than a button.
    m_list->setGeometry(0, 0, panelWidth, std::max(0, panelHeight - m_commands.front()->height()));
    // The drop pushes the buttons partly past the lower edge. For example, with a panel 200 px
    // high, buttons 30 px high and a drop of 1 px, top is 171.
    const int top = panelHeight - m_commands.back()->height() + TwipsToPixelsY(kButtonDropTwips);
    int right = panelWidth;
    // The walk runs from the last button, so it takes the right edge and the others follow
    // leftwards with no gap. With a width of 300 and 80 px buttons, they land at x = 220, 140 and
    // 60.
    for (auto button = m_commands.rbegin(); button != m_commands.rend(); ++button) {
        right -= (*button)->width();
        (*button)->move(right, top);
    }
}
