#include "QtDialogs.h"

#include <QFontDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = u"Korva"_s;

QMessageBox::Icon messageBoxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtDialogs::QtDialogs(QWidget *parent)
    : m_parent(parent)
{
}

void QtDialogs::setParent(QWidget *parent)
{
    m_parent = parent;
}

void QtDialogs::showMessage(const QString &text, Icon icon)
{
    QMessageBox box(messageBoxIcon(icon), kTitle, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtDialogs::askYesNo(const QString &text, Icon icon, bool noIsDefault)
{
    QMessageBox box(messageBoxIcon(icon), kTitle, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(noIsDefault ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QFont> QtDialogs::chooseFont(const QFont &initial)
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, initial, m_parent);
    return accepted ? std::optional<QFont>(font) : std::nullopt;
}
