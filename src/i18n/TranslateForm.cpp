/*
 * Localizes designed windows whose texts are string numbers. TranslateForm walks the window title,
 * every QAction under the window and every descendant widget, and replaces each text or tool tip
 * that is a whole number with the string LoadLocalizedString returns for it. Tool tips also lose
 * accelerator marks and a trailing ellipsis through StripAccelerator. SetFormFontForLocale gives a
 * window's widgets the face that FontRuleOfCodePage names for the locale's ANSI code page, with a
 * minimum size, unless the locale is English in one of the listed territories.
 */
#include "TranslateForm.h"

#include "StringTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The string a designed text stands for, when the text is a whole number.
std::optional<QString> localizedTextOf(const QString &text)
{
    // The digit check turns away signed texts such as "-5", which toInt alone would accept. Digits
    // beyond ASCII, which isDigit also accepts, and numbers past int range such as "99999999999"
    // fail through ok instead.
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return LoadLocalizedString(id);
}

void replaceText(const QString &text, const std::function<void(const QString &)> &set)
{
    if (const auto localized = localizedTextOf(text))
        set(*localized);
}

void replaceToolTip(const QString &toolTip, const std::function<void(const QString &)> &set)
{
    // The loaded string goes through StripAccelerator before it becomes the tool tip: "&Open..."
    // becomes "Open".
    if (const auto localized = localizedTextOf(toolTip))
        set(StripAccelerator(*localized));
}

void translateAction(QAction *action)
{
    // The action gets both its text and its tool tip; entries of its menu get their text only.
    replaceText(action->text(), [action](const QString &t) { action->setText(t); });
    replaceToolTip(action->toolTip(), [action](const QString &t) { action->setToolTip(t); });
    if (QMenu *menu = action->menu()) {
        for (QAction *entry : menu->actions())
            replaceText(entry->text(), [entry](const QString &t) { entry->setText(t); });
    }
}

void translateTreeItem(QTreeWidgetItem *item)
{
    // Each column's text and tool tip, then all children, depth first.
    for (int column = 0; column < item->columnCount(); ++column) {
        replaceText(item->text(column), [item, column](const QString &t) { item->setText(column, t); });
        replaceToolTip(item->toolTip(column), [item, column](const QString &t) { item->setToolTip(column, t); });
    }
    for (int child = 0; child < item->childCount(); ++child)
        translateTreeItem(item->child(child));
}

void translateWidget(QWidget *widget)
{
    // The casts are tried in this order, and only the first match sets texts. Every widget still
    // has its tool tip done after the chain.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(widget)) {
        replaceText(lineEdit->text(), [lineEdit](const QString &t) { lineEdit->setText(t); });
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            replaceText(combo->itemText(i), [combo, i](const QString &t) { combo->setItemText(i, t); });
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            replaceText(item->text(), [item](const QString &t) { item->setText(t); });
        }
    } else if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            translateTreeItem(tree->topLevelItem(i));
        // The header item holds the column captions.
        translateTreeItem(tree->headerItem());
    } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            replaceText(tabs->tabText(i), [tabs, i](const QString &t) { tabs->setTabText(i, t); });
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        replaceText(label->text(), [label](const QString &t) { label->setText(t); });
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        replaceText(group->title(), [group](const QString &t) { group->setTitle(t); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // A tool bar's button shows its action's text, which the actions pass translated.
        const auto *toolButton = qobject_cast<QToolButton *>(widget);
        // Tool buttons without a default action, and all other buttons, set their own text.
        if (!toolButton || !toolButton->defaultAction())
            replaceText(button->text(), [button](const QString &t) { button->setText(t); });
    }
    replaceToolTip(widget->toolTip(), [widget](const QString &t) { widget->setToolTip(t); });
}

bool isEnglishLocaleOfTheClassicList(const QLocale &locale)
{
    // English in one of these territories keeps the designed fonts.
    static constexpr std::array territories{
        QLocale::UnitedStates, QLocale::UnitedKingdom,     QLocale::Australia, QLocale::Canada, QLocale::NewZealand,
        QLocale::Ireland,      QLocale::SouthAfrica,       QLocale::Jamaica,   QLocale::Belize, QLocale::Zimbabwe,
        QLocale::Philippines,  QLocale::TrinidadAndTobago, QLocale::World};
    return locale.language() == QLocale::English &&
           std::find(territories.begin(), territories.end(), locale.territory()) != territories.end();
}

} // namespace

void TranslateForm(QWidget *window)
{
    if (!window)
        return;
    replaceText(window->windowTitle(), [window](const QString &t) { window->setWindowTitle(t); });
    // findChildren searches all descendants. A text replaced once is no longer a number, so an
    // action or widget reached twice keeps its translation, unless the loaded string is itself all
    // digits.
    for (QAction *action : window->findChildren<QAction *>())
        translateAction(action);
    for (QWidget *widget : window->findChildren<QWidget *>())
        translateWidget(widget);
}

// Trims, drops each single &, turns && into one &, then removes a trailing "...". Example: "Save
// && &Exit..." gives "Save & Exit". A lone & at the end is dropped.
QString StripAccelerator(const QString &text)
{
    QString result;
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] != u'&') {
            result.append(trimmed[i]);
        } else if (i + 1 < trimmed.size() && trimmed[i + 1] == u'&') {
            result.append(u'&');
            ++i;
        }
    }
    if (result.endsWith(u"..."))
        result.chop(3);
    return result;
}

// Maps a language to a Windows ANSI code page. Chinese in traditional script or in Taiwan, Hong
// Kong or Macao gives 950, and other Chinese 936. Latin-script Serbian gives 1250, and other
// Serbian 1251. Languages not listed give 1252.
int AnsiCodePageOfLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Japanese:
        return 932;
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalChineseScript || locale.territory() == QLocale::Taiwan ||
                       locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao
                   ? 950
                   : 936;
    case QLocale::Korean:
        return 949;
    case QLocale::Thai:
        return 874;
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
    case QLocale::Bosnian:
        return 1250;
    case QLocale::Serbian:
        return locale.script() == QLocale::LatinScript ? 1250 : 1251;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Mongolian:
    case QLocale::Tatar:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
    case QLocale::Uzbek:
        return 1254;
    case QLocale::Hebrew:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    default:
        return 1252;
    }
}

// Only the four East Asian code pages have a face, each with a 9 pt minimum. The rest get an empty
// face, which tells SetFormFontForLocale to change nothing.
LocaleFontRule FontRuleOfCodePage(int codePage)
{
    switch (codePage) {
    case 932:
        return {u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"_s, 9}; // MS PGothic
    case 936:
        return {u"\u5B8B\u4F53"_s, 9}; // SimSun
    case 949:
        return {u"\uAD74\uB9BC"_s, 9}; // Gulim
    case 950:
        return {u"\u65B0\u7D30\u660E\u9AD4"_s, 9}; // PMingLiU
    default:
        return {};
    }
}

void SetFormFontForLocale(QWidget *window, const QLocale &locale)
{
    if (!window || isEnglishLocaleOfTheClassicList(locale))
        return;
    const LocaleFontRule rule = FontRuleOfCodePage(AnsiCodePageOfLocale(locale));
    if (rule.face.isEmpty())
        return; // the platform's own face already covers the script
    // The window is prepended so that it gets the face along with all of its descendants.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        font.setFamilies({rule.face});
        // Sizes below the minimum are raised to it: 8 pt becomes 9, and 10 pt stays. A pixel-sized
        // font reports -1 as its point size and keeps its size.
        if (font.pointSizeF() > 0 && font.pointSizeF() < rule.minimumPointSize)
            font.setPointSizeF(rule.minimumPointSize);
        widget->setFont(font);
    }
}
