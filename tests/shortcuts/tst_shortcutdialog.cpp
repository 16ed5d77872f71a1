/*
 * Exercises the shortcut entry dialog and the panel that holds its table under Qt Test. Every
 * message box and question goes to a ScriptedDialogs recorder, so a refusal is checked by its
 * localized string id and icon rather than by a real window. The dialog runs modally when the
 * panel opens it, so tests arm whenShown before the call that opens it; a zero-delay timer then
 * acts on the active modal widget from inside the dialog's event loop. init replaces the recorder
 * before each test, so each test starts with an empty shown list.
 */
#include "ScriptedDialogs.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "frmShortcut.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Cells in the order name, key, line position, preview, char index; the key W of the second row is
// the one the add and edit cases try to reuse.
const QList<ShortcutRow> kRows{{u"Opening"_s, u"K"_s, u"3"_s, u"Good evening"_s, u"40"_s},
                               {u"Weather"_s, u"W"_s, u"9"_s, u"Rain later"_s, u"212"_s}};

// Answers the next shortcut dialog once it is shown modally.
void whenShown(std::function<void(frmShortcut &)> answer)
{
    // A zero-delay timer only fires once an event loop runs, which here is the modal loop the
    // caller starts next, so whenShown must be called before the dialog is opened.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto *dialog = qobject_cast<frmShortcut *>(QApplication::activeModalWidget());
        // If no modal frmShortcut is active, QVERIFY records the failure and returns from this
        // lambda, so answer is never handed a null dialog.
        QVERIFY(dialog);
        answer(*dialog);
        // An accept or reject inside answer has already hidden the dialog; only an entry that OK
        // refused is still visible here.
        if (dialog->isVisible())
            dialog->reject(); // a refused entry must not leave the test waiting
    });
}

void clickOk(frmShortcut &dialog)
{
    // Clicking the button by its object name runs the dialog's own OK handling, including its
    // refusal checks, instead of closing it directly.
    dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
}

} // namespace

class ShortcutDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and each data row, so messages and queued
    // answers never carry over.
    void init() { m_dialogs = ScriptedDialogs(); }

    // keyClicks goes through the box's own input handling, so both the upper-casing and the
    // one-character limit show up: typing "ab" leaves only "A".
    void keyBox_showsTypedLettersInUpperCase()
    {
        frmShortcut dialog(m_dialogs, {});
        dialog.SetTag(u"ADD"_s);
        dialog.show();
        QTest::keyClicks(dialog.txtKey, u"k"_s);
        QCOMPARE(dialog.txtKey->text(), u"K"_s);
        dialog.txtKey->clear();
        QTest::keyClicks(dialog.txtKey, u"ab"_s); // one character at most
        QCOMPARE(dialog.txtKey->text(), u"A"_s);
    }

    // The position box is filled before SetTag to show that ADD keeps it, "12" staying as set,
    // while name and key are reset; Canceled is true before any button is pressed.
    void add_startsFromANewNameAndAnEmptyKey()
    {
        frmShortcut dialog(m_dialogs, kRows);
        dialog.txtPosition->setText(u"12"_s);
        dialog.SetTag(u"ADD"_s);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), u"Shortcut"_s);
        QCOMPARE(dialog.txtName->text(), u"New ShortCut"_s);
        QCOMPARE(dialog.txtKey->text(), QString());
        QCOMPARE(dialog.txtPosition->text(), u"12"_s);
        for (QLineEdit *box : {dialog.txtPosition, dialog.txtPreview, dialog.txtCharIndex})
            QVERIFY(box->isReadOnly());
        QVERIFY(!dialog.txtName->isReadOnly());
        QVERIFY(dialog.Canceled());
    }

    // The refusal column is the localized string id expected in the message, with 0 meaning the
    // entry is accepted; a name made only of blanks counts as a name.
    void ok_refusesOrAccepts_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("refusal");
        QTest::addRow("empty name") << u"ADD"_s << QString() << u"M"_s << 138;
        QTest::addRow("empty key") << u"ADD"_s << u"Sports"_s << QString() << 139;
        QTest::addRow("number sign") << u"ADD"_s << u"Sports"_s << u"#"_s << 140;
        QTest::addRow("accented letter") << u"ADD"_s << u"Sports"_s << u"é"_s << 140;
        QTest::addRow("key taken") << u"ADD"_s << u"Sports"_s << u"W"_s << 141;
        QTest::addRow("edited row keeps its key") << u"EDIT"_s << u"Opening titles"_s << u"K"_s << 0;
        QTest::addRow("edited row takes another's key") << u"EDIT"_s << u"Opening"_s << u"W"_s << 141;
        QTest::addRow("name of blanks") << u"ADD"_s << u"  "_s << u"S"_s << 0;
    }
    void ok_refusesOrAccepts()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(int, refusal);
        frmShortcut dialog(m_dialogs, kRows);
        dialog.SetTag(mode);
        // Row indexes are one-based, so 1 is the Opening row with key K; that is why EDIT may keep
        // K but not take W, the second row's key.
        dialog.SetLvwIdx(1);
        dialog.show();
        dialog.txtName->setText(name);
        dialog.txtKey->setText(key);
        clickOk(dialog);
        // Accepted: no message, not canceled, dialog hidden. Refused: exactly one Information
        // message, and the dialog stays open and still canceled.
        if (refusal == 0) {
            QVERIFY(m_dialogs.shown.isEmpty());
            QVERIFY(!dialog.Canceled());
            QVERIFY(!dialog.isVisible());
        } else {
            QCOMPARE(m_dialogs.shown.size(), 1);
            QCOMPARE(m_dialogs.shown[0].text, LoadLocalizedString(refusal));
            QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Information);
            QVERIFY(dialog.Canceled());
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.txtName->text(), name); // the contents stay for correcting
            QCOMPARE(dialog.txtKey->text(), key);
        }
    }

    // Runs once for Escape and once for the Cancel button; a filled key box must still end
    // canceled.
    void escapeAndCancel_leaveItCanceled()
    {
        for (bool escape : {true, false}) {
            frmShortcut dialog(m_dialogs, {});
            dialog.SetTag(u"ADD"_s);
            dialog.show();
            dialog.txtKey->setText(u"Q"_s);
            if (escape)
                QTest::keyClick(dialog.txtName, Qt::Key_Escape);
            else
                dialog.findChild<QPushButton *>(u"cmdCancel"_s)->click();
            QVERIFY(!dialog.isVisible());
            QVERIFY(dialog.Canceled());
        }
    }

    // geometry().right() is inclusive, so in a 600-pixel-wide panel 599 is the last column, and
    // adding 1 checks that each button starts right where the previous one ends, with no gap.
    void panel_isTheTableWithItsButtons()
    {
        ShortcutPanel panel(m_dialogs);
        panel.resize(600, 200);
        panel.show();
        QCOMPARE(panel.lvwShortcut->columnCount(), 5);
        QCOMPARE(panel.cmdShortCutAdd->toolTip(), u"Add ShortCut"_s);
        QCOMPARE(panel.cmdShortCutEdit->toolTip(), u"Edit ShortCut"_s);
        QCOMPARE(panel.cmdShortCutDel->toolTip(), u"Delete ShortCut"_s);
        // Delete at the right edge, Edit and Add to its left on one line, the table above them.
        QCOMPARE(panel.cmdShortCutDel->geometry().right(), 599);
        QCOMPARE(panel.cmdShortCutEdit->geometry().right() + 1, panel.cmdShortCutDel->x());
        QCOMPARE(panel.cmdShortCutAdd->geometry().right() + 1, panel.cmdShortCutEdit->x());
        QCOMPARE(panel.cmdShortCutAdd->y(), panel.cmdShortCutDel->y());
        // The table fills the width and everything above the button row: at 200 high, it is 200
        // minus the button height.
        QCOMPARE(panel.lvwShortcut->geometry(), QRect(0, 0, 600, 200 - panel.cmdShortCutAdd->height()));
    }

    // AddShortcut takes the line position, preview and char index; " 0731" comes back as "731"
    // because the char index cell is read as a number, while the CRLF preview and the mixed-script
    // name are kept as given.
    void add_appendsARowInAnyScript()
    {
        ShortcutPanel panel(m_dialogs);
        for (const ShortcutRow &row : kRows)
            panel.AppendRow(row);
        whenShown([](frmShortcut &dialog) {
            dialog.txtName->setText(u"Прогноз · 天気 · نشرة · Café"_s);
            dialog.txtKey->setText(u"9"_s);
            clickOk(dialog);
        });
        panel.AddShortcut({u"14"_s, u"שלום\r\n你好"_s, u" 0731"_s});
        const QList<ShortcutRow> rows = panel.Rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.mid(0, 2), kRows);
        QCOMPARE(rows[2],
                 (ShortcutRow{u"Прогноз · 天気 · نشرة · Café"_s, u"9"_s, u"14"_s, u"שלום\r\n你好"_s, u"731"_s}));
        QCOMPARE(panel.lvwShortcut->topLevelItem(2)->text(0), u"Прогноз · 天気 · نشرة · Café"_s);

        // A rejected dialog adds nothing, so the table stays at three rows.
        whenShown([](frmShortcut &dialog) { dialog.reject(); });
        panel.AddShortcut({u"1"_s, u"x"_s, u"1"_s});
        QCOMPARE(panel.Rows().size(), 3);
    }

    // The dialog is filled from the selected row, and LvwIdx is 2 for the second row (one-based);
    // OK changes only the name and key, leaving line position, preview and char index as they
    // were.
    void edit_changesNameAndKeyOnly()
    {
        ShortcutPanel panel(m_dialogs);
        for (const ShortcutRow &row : kRows)
            panel.AppendRow(row);
        panel.resize(600, 200);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        whenShown([](frmShortcut &dialog) {
            QCOMPARE(dialog.txtName->text(), u"Weather"_s);
            QCOMPARE(dialog.txtCharIndex->text(), u"212"_s);
            QCOMPARE(dialog.LvwIdx(), 2);
            dialog.txtName->setText(u"Погода"_s);
            dialog.txtKey->setText(u"Y"_s);
            clickOk(dialog);
        });
        // A double click selects the row and edits it.
        const QRect second = panel.lvwShortcut->visualItemRect(panel.lvwShortcut->topLevelItem(1));
        // The single click selects the row first; the double click then opens the dialog modally,
        // and the armed answer runs inside it.
        QTest::mouseClick(panel.lvwShortcut->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(panel.lvwShortcut->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(panel.Rows()[1], (ShortcutRow{u"Погода"_s, u"Y"_s, u"9"_s, u"Rain later"_s, u"212"_s}));

        whenShown([](frmShortcut &dialog) {
            dialog.txtName->setText(u"Discarded"_s);
            QTest::keyClick(dialog.txtName, Qt::Key_Escape);
        });
        // Still works on the second row selected above; Escape discards the typed name, and no
        // message is shown.
        panel.EditShortcut();
        QCOMPARE(panel.Rows()[1].name, u"Погода"_s);
        QVERIFY(m_dialogs.shown.isEmpty());
    }

    // With no current item, both buttons show the same Information string id 124 and leave the
    // rows untouched.
    void editAndDelete_needASelectedRow()
    {
        ShortcutPanel panel(m_dialogs);
        for (const ShortcutRow &row : kRows)
            panel.AppendRow(row);
        panel.cmdShortCutEdit->click();
        panel.cmdShortCutDel->click();
        QCOMPARE(m_dialogs.shown.size(), 2);
        for (const ScriptedDialogs::Shown &shown : m_dialogs.shown) {
            QCOMPARE(shown.text, LoadLocalizedString(124));
            QCOMPARE(shown.icon, Dialogs::Icon::Information);
        }
        QCOMPARE(panel.Rows(), kRows);
    }

    void delete_asksFirst()
    {
        ShortcutPanel panel(m_dialogs);
        for (const ShortcutRow &row : kRows)
            panel.AppendRow(row);
        panel.lvwShortcut->setCurrentItem(panel.lvwShortcut->topLevelItem(0));
        // The first delete gets No and keeps the rows; the second gets Yes and removes the first
        // row, after the Question message with id 125.
        m_dialogs.yesNoAnswers = {false, true};
        panel.cmdShortCutDel->click();
        QCOMPARE(panel.Rows(), kRows);
        QCOMPARE(m_dialogs.shown[0].text, LoadLocalizedString(125));
        QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Question);
        panel.cmdShortCutDel->click();
        QCOMPARE(panel.Rows(), kRows.mid(1));
    }

private:
    // Passed by reference to every dialog and panel the tests build.
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(ShortcutDialogTest)
#include "tst_shortcutdialog.moc"
