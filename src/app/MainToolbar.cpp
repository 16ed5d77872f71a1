#include "MainToolbar.h"

#include "EditCommands.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int kIconSize = 32;

enum class ButtonKind
{
    Push,
    Check,
    AlignmentGroup,
};

struct ButtonDesign
{
    QStringView key;
    QStringView icon;
    QStringView tooltipId;
    ButtonKind kind;
};

constexpr std::array<ButtonDesign, 19> kButtons{{
    {u"New", u"new", u"4", ButtonKind::Push},
    {u"Open", u"open", u"5", ButtonKind::Push},
    {u"Save", u"save", u"7", ButtonKind::Push},
    {u"Print", u"print", u"8", ButtonKind::Push},
    {u"Cut", u"cut", u"14", ButtonKind::Push},
    {u"Copy", u"copy", u"15", ButtonKind::Push},
    {u"Paste", u"paste", u"16", ButtonKind::Push},
    {u"Undo", u"undo", u"13", ButtonKind::Push},
    {u"Font", u"font", u"30", ButtonKind::Push},
    {u"BackColor", u"backcolor", u"31", ButtonKind::Push},
    {u"Bold", u"bold", u"32", ButtonKind::Check},
    {u"Italic", u"italic", u"33", ButtonKind::Check},
    {u"Underline", u"underline", u"34", ButtonKind::Check},
    {u"LeftAlignment", u"leftalignment", u"35", ButtonKind::AlignmentGroup},
    {u"Centered", u"centered", u"36", ButtonKind::AlignmentGroup},
    {u"RightAlignment", u"rightalignment", u"37", ButtonKind::AlignmentGroup},
    {u"Margin", u"margin", u"39", ButtonKind::Push},
    {u"LoadDemo", u"loaddemo", u"40", ButtonKind::Push},
    {u"Go", u"go", u"38", ButtonKind::Push},
}};

// The alignment codes of the group buttons.
constexpr std::array<std::pair<int, QStringView>, 3> kAlignmentKeys{{
    {0, u"LeftAlignment"},
    {2, u"Centered"},
    {1, u"RightAlignment"},
}};

QPixmap renderSvg(const QString &resourcePath, int size, qreal scale)
{
    QSvgRenderer renderer(resourcePath);
    QPixmap pixmap(QSize(size, size) * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// The mixed state: the picture faded over a fine checker, as a half-pressed button looks.
QIcon mixedIcon(const QString &resourcePath)
{
    const qreal scale = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(kIconSize, kIconSize) * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), QBrush(QColor(128, 128, 128, 90), Qt::Dense6Pattern));
    painter.setOpacity(0.55);
    painter.drawPixmap(0, 0, renderSvg(resourcePath, kIconSize, scale));
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return QIcon(pixmap);
}

QString iconPath(QStringView name)
{
    return u":/icons/"_s + name + u".svg"_s;
}

} // namespace

QIcon SvgIcon(const QString &resourcePath, int size)
{
    QIcon icon;
    for (const qreal scale : {1.0, 2.0})
        icon.addPixmap(renderSvg(resourcePath, size, scale));
    return icon;
}

MainToolbar::MainToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(u"tolPrompt"_s);
    setMovable(false);
    auto *alignment = new QActionGroup(this);
    alignment->setExclusive(true);
    for (const ButtonDesign &design : kButtons) {
        QAction *action = addAction(SvgIcon(iconPath(design.icon), kIconSize), design.tooltipId.toString());
        action->setObjectName(design.key.toString());
        action->setToolTip(design.tooltipId.toString());
        action->setCheckable(design.kind != ButtonKind::Push);
        if (design.kind == ButtonKind::AlignmentGroup)
            alignment->addAction(action);
    }
}

QAction *MainToolbar::button(const QString &key) const
{
    for (QAction *action : actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

void MainToolbar::StyleToolbar()
{
    setIconSize(QSize(kIconSize, kIconSize));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    update();
}

void MainToolbar::showCheckState(const QString &key, std::optional<bool> on)
{
    QAction *action = button(key);
    const auto design =
        std::find_if(kButtons.begin(), kButtons.end(), [&](const ButtonDesign &b) { return b.key == key; });
    const QString path = iconPath(design->icon);
    action->setProperty("mixed", !on.has_value());
    action->setIcon(on ? SvgIcon(path, kIconSize) : mixedIcon(path));
    if (on)
        action->setChecked(*on);
}

bool MainToolbar::isMixed(const QString &key) const
{
    const QAction *action = button(key);
    return action && action->property("mixed").toBool();
}

void MainToolbar::followSelection(const SelectionStyle &style)
{
    showCheckState(u"Bold"_s, style.bold);
    showCheckState(u"Italic"_s, style.italic);
    showCheckState(u"Underline"_s, style.underline);
    if (!style.alignment)
        return;
    for (const auto &[code, key] : kAlignmentKeys) {
        if (code == *style.alignment)
            button(key.toString())->setChecked(true);
    }
}
