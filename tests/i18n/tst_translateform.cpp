/*
 * Tests TranslateForm, which walks a window's title, menus, actions, widgets, items and tabs and
 * replaces each text that is a string number with the current language's string of that number,
 * leaving other text as it is. It also tests the helpers StripAccelerator, AnsiCodePageOfLocale
 * and SetFormFontForLocale. init makes German current before each test and cleanup resets the code
 * to 0. Expected values therefore come from LocalizedStringForLanguage(1031, id) and do not depend
 * on the global state.
 */
#include "LanguageTable.h"
#include "StringTable.h"
#include "TranslateForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class TranslateFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { SetCurrentLanguageCode(LanguageOfKey(u"GERMAN")->code); }
    void cleanup() { SetCurrentLanguageCode(0); }

    // The rows show the rules: a trailing "..." is dropped, a single '&' is removed, "&&" becomes
    // "&", and surrounding blanks are trimmed. Dots inside the text stay, and a CJK "(&F)" keeps
    // its parentheses and letter.
    void stripAccelerator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("ellipsis") << u"Find and Replace..."_s << u"Find and Replace"_s;
        QTest::addRow("accelerator") << u"Fon&t"_s << u"Font"_s;
        QTest::addRow("double ampersand") << u"Cut && Paste"_s << u"Cut & Paste"_s;
        QTest::addRow("both, blanks") << u"  &Open...  "_s << u"Open"_s;
        QTest::addRow("ampersand at end") << u"Save&"_s << u"Save"_s;
        QTest::addRow("CJK accelerator") << u"ファイル(&F)"_s << u"ファイル(F)"_s;
        QTest::addRow("dots inside") << u"Wait... now"_s << u"Wait... now"_s;
    }
    void stripAccelerator()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripAccelerator(text), expected);
    }

    // One instance of each widget kind TranslateForm must reach: window title, menu titles and
    // actions, a tool button's tooltip and its drop-down menu, push button text and tooltip, group
    // box title, line edit text, combo and list items, tree header text and tooltip, tree rows and
    // tab labels.
    void translateForm_replacesNumbersInEveryWidgetKind()
    {
        QMainWindow window;
        window.setWindowTitle(u"43"_s);
        QMenu *file = window.menuBar()->addMenu(u"0"_s);
        QAction *open = file->addAction(u"5"_s);
        QToolBar *toolBar = window.addToolBar(u"tools"_s);
        QAction *go = toolBar->addAction(u"Go"_s);
        // Tooltips are translated and then passed through StripAccelerator, as the tooltip checks
        // below expect.
        go->setToolTip(u"5"_s);
        auto *goMenu = new QMenu(&window);
        QAction *goEntry = goMenu->addAction(u"38"_s);
        // The menu hangs off an action, not off the menu bar, so translating it requires following
        // QAction::menu.
        go->setMenu(goMenu);

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        auto *button = new QPushButton(u"84"_s);
        button->setToolTip(u"19"_s);
        // "Speed :" and "Mirror" are not numbers, so they must come through untouched.
        auto *label = new QLabel(u"Speed :"_s);
        auto *group = new QGroupBox(u"54"_s);
        auto *edit = new QLineEdit(u"85"_s);
        auto *combo = new QComboBox;
        combo->addItems({u"70"_s, u"71"_s});
        auto *list = new QListWidget;
        list->addItems({u"70"_s, u"Mirror"_s});
        auto *tree = new QTreeWidget;
        tree->setHeaderLabels({u"44"_s, u"45"_s});
        tree->headerItem()->setToolTip(0, u"5"_s);
        auto *row = new QTreeWidgetItem(tree, {u"49"_s, u"50"_s});
        auto *tabs = new QTabWidget;
        tabs->addTab(new QWidget, u"41"_s);
        tabs->addTab(new QWidget, u"42"_s);
        // Tab 1 is made current so the test can check that relabelling the tabs does not move the
        // selection.
        tabs->setCurrentIndex(1);
        for (QWidget *widget : std::initializer_list<QWidget *>{button, label, group, edit, combo, list, tree, tabs})
            layout->addWidget(widget);
        window.setCentralWidget(central);

        TranslateForm(&window);

        const auto de = [](int id) { return LocalizedStringForLanguage(1031, id); };
        QCOMPARE(window.windowTitle(), de(43));
        QCOMPARE(file->title(), de(0));
        QCOMPARE(open->text(), de(5));
        QCOMPARE(go->text(), u"Go"_s);
        QCOMPARE(go->toolTip(), StripAccelerator(de(5)));
        QCOMPARE(goEntry->text(), de(38));
        QCOMPARE(button->text(), de(84));
        QCOMPARE(button->toolTip(), StripAccelerator(de(19)));
        QCOMPARE(label->text(), u"Speed :"_s);
        QCOMPARE(group->title(), de(54));
        QCOMPARE(edit->text(), de(85));
        QCOMPARE(combo->itemText(1), de(71));
        QCOMPARE(list->item(0)->text(), de(70));
        QCOMPARE(list->item(1)->text(), u"Mirror"_s);
        QCOMPARE(tree->headerItem()->text(1), de(45));
        QCOMPARE(tree->headerItem()->toolTip(0), StripAccelerator(de(5)));
        QCOMPARE(row->text(0), de(49));
        QCOMPARE(tabs->tabText(0), de(41));
        QCOMPARE(tabs->tabText(1), de(42));
        QCOMPARE(tabs->currentIndex(), 1);
    }

    // Each row pairs a locale with the code page AnsiCodePageOfLocale must return for it; Western
    // European locales such as de_DE share one value.
    void codePageOfLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("codePage");
        QTest::addRow("Japanese") << u"ja_JP"_s << 932;
        QTest::addRow("Simplified Chinese") << u"zh_CN"_s << 936;
        QTest::addRow("Traditional Chinese") << u"zh_TW"_s << 950;
        QTest::addRow("Korean") << u"ko_KR"_s << 949;
        QTest::addRow("Polish") << u"pl_PL"_s << 1250;
        QTest::addRow("Russian") << u"ru_RU"_s << 1251;
        QTest::addRow("German") << u"de_DE"_s << 1252;
        QTest::addRow("Greek") << u"el_GR"_s << 1253;
        QTest::addRow("Arabic") << u"ar_EG"_s << 1256;
    }
    void codePageOfLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, codePage);
        QCOMPARE(AnsiCodePageOfLocale(QLocale(locale)), codePage);
    }

    // Fonts are set per label so that the two sides of a size rule can be checked. A Japanese
    // locale gives every widget, and the window itself, the face below, raises a 7-point font to 9
    // points and leaves 14 points as it is.
    void localeFont_japaneseSystemGetsItsFaceAtNinePoints()
    {
        QWidget window;
        auto *small = new QLabel(u"x"_s, &window);
        QFont font = small->font();
        font.setPointSize(7);
        small->setFont(font);
        auto *large = new QLabel(u"y"_s, &window);
        font.setPointSize(14);
        large->setFont(font);

        SetFormFontForLocale(&window, QLocale(u"ja_JP"_s));
        const QString face = u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"_s;
        QCOMPARE(small->font().families().value(0), face);
        QCOMPARE(small->font().pointSizeF(), 9.0);
        QCOMPARE(large->font().pointSizeF(), 14.0);
        QCOMPARE(window.font().families().value(0), face);
    }

    // Calling the function twice, for English and then for German, must leave the label's whole
    // QFont equal to what it had before.
    void localeFont_englishAndWesternSystemsKeepTheirFonts()
    {
        QWidget window;
        auto *label = new QLabel(u"x"_s, &window);
        const QFont before = label->font();
        SetFormFontForLocale(&window, QLocale(u"en_US"_s));
        SetFormFontForLocale(&window, QLocale(u"de_DE"_s));
        QCOMPARE(label->font(), before);
    }
};

QTEST_MAIN(TranslateFormTest)
#include "tst_translateform.moc"
