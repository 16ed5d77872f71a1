/*
 * Builds the main tool bar from the kButtons table and keeps its formatting buttons in step with
 * the selection. Buttons without a tooltip id reuse the EditorActions action of the same key and
 * only gain an icon, so menus and tool bar share one checked and enabled state; the rest are new
 * actions owned here. Icons are rendered from SVG resources; a mixed state is drawn as a faded
 * copy over a checker and remembered in the action's "mixed" property, which showCheckState and
 * isMixed read.
 */
#include "MainToolbar.h"

#include "EditCommands.h"
#include "EditorActions.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int kIconSize = 32;

// A button with a tooltip id is the tool bar's own; one without shows the editor action of its key,
// which brings its own texts.
struct ButtonDesign
{
    QStringView key;
    QStringView icon;
    QStringView tooltipId;
};

// The order here is the order of the buttons; every key with an empty tooltip id must exist in
// EditorActions, since the constructor calls setIcon on its action without a null test.
constexpr std::array<ButtonDesign, 19> kButtons{{
    {u"New", u"new", u"4"},
    {u"Open", u"open", u"5"},
    {u"Save", u"save", u"7"},
    {u"Print", u"print", u"8"},
    {u"Cut", u"cut", {}},
    {u"Copy", u"copy", {}},
    {u"Paste", u"paste", {}},
    {u"Undo", u"undo", {}},
    {u"Font", u"font", u"30"},
    {u"BackColor", u"backcolor", u"31"},
    {u"Bold", u"bold", {}},
    {u"Italic", u"italic", {}},
    {u"Underline", u"underline", {}},
    {u"LeftAlignment", u"leftalignment", {}},
    {u"Centered", u"centered", {}},
    {u"RightAlignment", u"rightalignment", {}},
    {u"Margin", u"margin", u"39"},
    {u"LoadDemo", u"loaddemo", u"40"},
    {u"Go", u"go", u"38"},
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
    // The pixmap holds size times scale device pixels and is marked with the scale: a 32-pixel
    // icon at 2.0 is 64 by 64 pixels shown as 32 logical pixels.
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
    // Drawn only at the screen's own ratio, unlike SvgIcon, which adds both 1x and 2x.
    const qreal scale = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(kIconSize, kIconSize) * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), QBrush(QColor(128, 128, 128, 90), Qt::Dense6Pattern));
    painter.setOpacity(0.55);
    // The picture is rendered at the same scale so it covers the whole 32 by 32 logical area over
    // the checker.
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
    // Two resolutions let QIcon pick the sharper one on high-density screens.
    for (const qreal scale : {1.0, 2.0})
        icon.addPixmap(renderSvg(resourcePath, size, scale));
    return icon;
}

MainToolbar::MainToolbar(const EditorActions &editorActions, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(u"tolPrompt"_s);
    setMovable(false);
    for (const ButtonDesign &design : kButtons) {
        const QIcon icon = SvgIcon(iconPath(design.icon), kIconSize);
        if (design.tooltipId.isEmpty()) {
            QAction *shared = editorActions.action(design.key);
            shared->setIcon(icon);
            addAction(shared);
            continue;
        }
        // Text and tooltip both start as the string number.
        QAction *action = addAction(icon, design.tooltipId.toString());
        action->setObjectName(design.key.toString());
        action->setToolTip(design.tooltipId.toString());
    }
}

QAction *MainToolbar::button(const QString &key) const
{
    // A linear search by object name; shared actions carry the key EditorActions gave them.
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
    // An empty value means the selection holds both states.
    const bool mixed = !on.has_value();
    // The selection is followed on every key and caret move: the picture is drawn only when the
    // mixed state changes.
    if (mixed != isMixed(key)) {
        // The key is expected in kButtons, as design is used without a test against end().
        const auto design =
            std::find_if(kButtons.begin(), kButtons.end(), [&](const ButtonDesign &b) { return b.key == key; });
        const QString path = iconPath(design->icon);
        action->setProperty("mixed", mixed);
        action->setIcon(mixed ? mixedIcon(path) : SvgIcon(path, kIconSize));
    }
    // In the mixed state the checked flag is left as it was; only the picture shows the mix.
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
    // Codes map 0 to left, 2 to centered and 1 to right; checking one unchecks the others through
    // the exclusive group EditorActions made.
    for (const auto &[code, key] : kAlignmentKeys) {
        if (code == *style.alignment)
            button(key.toString())->setChecked(true);
    }
}
