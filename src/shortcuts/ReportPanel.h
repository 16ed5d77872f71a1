#pragma once

#include <QWidget>

#include <array>

class Dialogs;
class QPushButton;
class QTreeWidget;

// A tab of the main window's lower part: a report-style list over the whole panel and three
// command buttons (Add, Edit, Delete) on one line at its bottom right. Rows are numbered from 1.
class ReportPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPanel)

public:
    struct Command
    {
        QString name;
        QString caption; // a string number, translated with the window
        QString toolTip;
    };

    // The list's header captions are string numbers too.
    ReportPanel(const QString &listName, const QStringList &headers, const std::array<Command, 3> &commands,
                QWidget *parent = nullptr);

    // The selected row's 1-based index, 0 when none is selected.
    int SelectedIndex() const;

    // Lays the list and the buttons out in the panel; the main window's layout runs it too.
    void ArrangePanel();

protected:
    QTreeWidget *list() const { return m_list; }
    QPushButton *command(size_t index) const { return m_commands[index]; }
    // Shows the string as a notice and returns true when no row is selected.
    bool refuseWithoutSelection(Dialogs &dialogs, int stringId) const;

    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidget *m_list = nullptr;
    std::array<QPushButton *, 3> m_commands{};
};
