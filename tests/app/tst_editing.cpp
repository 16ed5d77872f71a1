/*
 * Tests the main window's editing commands, each on a fresh DeskTestBed: global and custom text
 * size, the margin dialog and its application to paragraphs, Find, Replace and Replace All, and
 * right-click handling of the caret. Each test starts the window, sets the editor's text, drives
 * dialogs either directly or through a zero-delay timer that answers a modal dialog once its loop
 * runs, and checks text, selection, formats and the messages the scripted dialogs record.
 */
#include "EditCommands.h"
#include "MainToolbar.h"
#include "MainWindowStart.h"
#include "RichTextBox.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "Twips.h"
#include "frmFind.h"
#include "frmMargin.h"
#include "frmTextSize.h"
#include "numbers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// "A" at 12 points, "B" at 20, "C" at 10.5, "D" at 1, in two paragraphs.
const QByteArray kSizes = "{\\rtf1\\ansi\\fs24 A\\fs40 B\\par\\fs21 C\\fs2 D}";

// The size of each character of the editor's text, paragraph breaks left out.
QList<double> Sizes(RichTextBox &editor)
{
    QList<double> sizes;
    const int start = editor.SelStart();
    const QString text = editor.Text();
    for (int position = 0; position < text.size(); ++position) {
        // Text may count a paragraph break as "\r\n", so both characters are skipped and only real
        // characters are measured.
        if (text[position] == u'\r' || text[position] == u'\n')
            continue;
        editor.SetSelStart(position);
        editor.SetSelLength(1);
        // Each character is selected alone; -1 stands for a selection without a single font size.
        sizes.append(editor.SelFontSize().value_or(-1));
    }
    // Only the selection's start is put back; its earlier length is not.
    editor.SetSelStart(start);
    return sizes;
}

// Answers the margin dialog once it shows: the unit, the left indent and the line spacing typed in,
// then OK (and Cancel, should OK refuse).
void AnswerMarginDialog(int unit, const QString &left, const QString &lineSpacing)
{
    // The timer fires only once the event loop runs, which is inside the margin dialog's modal
    // loop started by the toolbar button.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<frmMargin *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->cboMeasureUnit->setCurrentIndex(unit);
        dialog->txtLeft->setText(left);
        dialog->txtLineSpacing->setText(lineSpacing);
        // Calling accept through QDialog reaches the dialog's own override by virtual dispatch.
        static_cast<QDialog *>(dialog)->accept();
        // A dialog still visible means OK refused the entry; rejecting it ends the modal loop so
        // the test can go on.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The left indents of every paragraph of an editor, in twips, as the editor reads them one by one.
QList<int> LeftIndents(RichTextBox &editor)
{
    QList<int> indents;
    const int start = editor.SelStart();
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // Moving the editor's cursor into each block lets SelIndent read that paragraph alone.
        editor.setTextCursor(cursor);
        indents.append(editor.SelIndent().value_or(-1));
    }
    editor.SetSelStart(start);
    return indents;
}

} // namespace

class EditingTest : public QObject
{
    Q_OBJECT

private slots:
    // A new bed per test gives fresh folders, settings and dialogs; cleanup destroys the window
    // with it.
    void init() { m_bed = std::make_unique<DeskTestBed>(); }
    void cleanup() { m_bed.reset(); }

    void textSize_changesEveryCharacter_data()
    {
        QTest::addColumn<bool>("isCustom");
        QTest::addColumn<bool>("isIncrement");
        QTest::addColumn<int>("otherSize");
        QTest::addColumn<QList<double>>("sizes");
        // kSizes holds 12, 20, 10.5 and 1 points: increase adds 1 to each, decrease takes 1 off
        // but leaves 1 at 1, custom 24 sets all, and custom 0 changes nothing.
        QTest::addRow("increase") << false << true << 0 << QList<double>{13, 21, 11.5, 2};
        QTest::addRow("decrease") << false << false << 0 << QList<double>{11, 19, 9.5, 1};
        QTest::addRow("custom") << true << false << 24 << QList<double>{24, 24, 24, 24};
        QTest::addRow("custom 0") << true << false << 0 << QList<double>{12, 20, 10.5, 1};
    }
    void textSize_changesEveryCharacter()
    {
        QFETCH(bool, isCustom);
        QFETCH(bool, isIncrement);
        QFETCH(int, otherSize);
        QFETCH(QList<double>, sizes);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.SetTextRTF(kSizes);
        editor.document()->clearUndoRedoStacks();
        // The selection covers only part of the text, yet every character changes, and afterwards
        // the selection collapses at its start.
        editor.SetSelStart(2);
        editor.SetSelLength(3);
        window.ChangeGlobalFontSize(isCustom, isIncrement, otherSize);
        QCOMPARE(Sizes(editor), sizes);
        QCOMPARE(editor.SelStart(), 2);
        QCOMPARE(editor.SelLength(), 0);
        // A single undo restores every size, so the change is one undo step.
        editor.undo(); // one step for the whole change
        QCOMPARE(Sizes(editor), (QList<double>{12, 20, 10.5, 1}));
    }

    void textSize_emptyScript_changesTheTypingFormat()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        // Scripted yes for the yes/no question that NewDocument may ask.
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        const double before = editor.SelFontSize().value_or(0);
        window.ChangeGlobalFontSize(false, true, 0);
        // With an empty script the typing format grows by one point.
        QCOMPARE(editor.SelFontSize(), std::optional(before + 1));
    }

    void customTextSize_dialog_data()
    {
        QTest::addColumn<QString>("entry");
        // Sizes are rounded half to even, so 2.5 gives 2 and 3.5 gives 4; " 99.4" with its leading
        // space gives 99; 0.9, 100, "abc" and an empty box are refused.
        QTest::addColumn<int>("size"); // 0: refused with string 142
        QTest::addRow("24") << u"24"_s << 24;
        QTest::addRow("2.5 to even") << u"2.5"_s << 2;
        QTest::addRow("3.5 to even") << u"3.5"_s << 4;
        QTest::addRow("99.4") << u" 99.4"_s << 99;
        QTest::addRow("0.9") << u"0.9"_s << 0;
        QTest::addRow("100") << u"100"_s << 0;
        QTest::addRow("abc") << u"abc"_s << 0;
        QTest::addRow("empty") << QString() << 0;
    }
    void customTextSize_dialog()
    {
        QFETCH(QString, entry);
        QFETCH(int, size);
        frmTextSize dialog(m_bed->dialogs);
        QVERIFY(dialog.txtTextSize->text().isEmpty());
        dialog.txtTextSize->setText(entry);
        // Both timers are bound to the dialog and die with it; the first presses OK inside exec,
        // the second closes a dialog that OK refused.
        QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog &>(dialog).accept(); }); // OK
        QTimer::singleShot(50, &dialog, [&dialog] { dialog.reject(); }); // closes it when refused
        const int result = dialog.exec();
        QCOMPARE(dialog.TextSize(), size);
        QCOMPARE(result, size != 0 ? QDialog::Accepted : QDialog::Rejected);
        // A refusal shows exactly one message and an accepted size shows none.
        QCOMPARE(m_bed->dialogs.shown.size(), size != 0 ? 0 : 1);
        if (size == 0)
            QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(142));
    }

    void marginDialog_convertsUnits()
    {
        // 720.555 twips shows as "720.56"; switching to unit 1 turns 1440 into "1" and 720.555
        // into "0.5", and switching back gives "1440" again.
        frmMargin dialog(m_bed->dialogs, {1440, 720.555, 0, 12}, false);
        QCOMPARE(dialog.txtLeft->text(), u"1440"_s);
        QCOMPARE(dialog.txtRight->text(), u"720.56"_s);
        QCOMPARE(dialog.txtLineSpacing->text(), u"12"_s);
        QVERIFY(!dialog.txtFirst->isVisibleTo(&dialog));
        dialog.cboMeasureUnit->setCurrentIndex(0); // the unit in effect: nothing changes
        QCOMPARE(dialog.txtLeft->text(), u"1440"_s);
        dialog.cboMeasureUnit->setCurrentIndex(1);
        QCOMPARE(dialog.txtLeft->text(), u"1"_s);
        QCOMPARE(dialog.txtRight->text(), u"0.5"_s);
        dialog.cboMeasureUnit->setCurrentIndex(0);
        QCOMPARE(dialog.txtLeft->text(), u"1440"_s);
    }

    void margins_applyToEveryParagraph_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("lineSpacing");
        QTest::addColumn<int>("indent"); // -1: refused, nothing applied
        QTest::addColumn<int>("spacing");
        // Half an inch in unit 1 is 720 twips; spacing 2.5 and 3.5 round half to even to 2 and 4;
        // empty spacing gives 0; negative spacing is refused with string 136; a negative indent
        // ends as 0.
        QTest::addRow("half an inch") << 1 << u"0.5"_s << u"2.5"_s << 720 << 2;
        QTest::addRow("twips") << 0 << u"1440"_s << u"3.5"_s << 1440 << 4;
        QTest::addRow("empty spacing") << 0 << u"100"_s << QString() << 100 << 0;
        QTest::addRow("negative spacing") << 0 << u"100"_s << u"-1"_s << -1 << 0;
        QTest::addRow("negative indent") << 0 << u"-500"_s << u"0"_s << 0 << 0;
    }
    void margins_applyToEveryParagraph()
    {
        QFETCH(int, unit);
        QFETCH(QString, left);
        QFETCH(QString, lineSpacing);
        QFETCH(int, indent);
        QFETCH(int, spacing);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"one\ntwo\nthree"_s);
        // The indents before the dialog are kept to prove a refusal changes no paragraph.
        const QList<int> before = LeftIndents(editor);
        m_bed->dialogs.shown.clear();
        AnswerMarginDialog(unit, left, lineSpacing);
        // The trigger opens the modal margin dialog, which the timer set up just above answers.
        window.Toolbar().button(u"Margin"_s)->trigger();
        if (indent < 0) {
            QCOMPARE(m_bed->dialogs.shown.size(), 1);
            QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(136));
            QCOMPARE(LeftIndents(editor), before);
            return;
        }
        QVERIFY(m_bed->dialogs.shown.isEmpty());
        QCOMPARE(LeftIndents(editor), QList<int>(3, indent));
        // The hidden txtPromptTemp editor gets the same indent as every visible paragraph.
        QCOMPARE(window.txtPromptTemp().IndentOfAll(), std::optional(indent));
        QCOMPARE(window.LineSpacing(), spacing);
    }

    void margins_areBounded_andWarnAboutPlacedShortcuts()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"one\ntwo"_s);
        // A row whose Line Position is "2" reads as a number other than 0, so the script holds a
        // placed shortcut.
        window.ShortCuts().AppendRow({u"Opening"_s, u"A"_s, u"2"_s, u"two"_s, u"5"_s});
        m_bed->dialogs.shown.clear();
        // An indent of 1000 inches and a spacing of 100000 are far beyond the editor's bounds.
        AnswerMarginDialog(1, u"1000"_s, u"100000"_s);
        window.Toolbar().button(u"Margin"_s)->trigger();
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(137));
        // The viewport width is turned into twips by the screen scale and rounded half to even, to
        // compare with the indents.
        const int widthTwips = RoundHalfEven(editor.viewport()->width() * ScreenTwipScale().horizontal);
        QVERIFY(editor.IndentOfAll().value_or(0) + editor.RightIndentOfAll().value_or(0) < widthTwips);
        QVERIFY(window.LineSpacing() <= window.ScreenHeight());
    }

    void find_firstFromTheTop_thenOnwards()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        // "go" starts at 0, 7 and 10 (in "going"), and "Go" at 17.
        editor.setPlainText(u"go on, go going, Go"_s);
        editor.SetSelStart(10);
        // The caret sits at 10, yet the first search starts from the top.
        frmFind &find = openFind(window, u"go"_s);
        QAction *findNext = window.findChild<QAction *>(u"mnu_EditFindNext"_s);
        // Find Next stays disabled until a search has found something.
        QVERIFY(!findNext->isEnabled());
        find.cmdFind->click();
        QCOMPARE(editor.SelStart(), 0);
        QCOMPARE(find.cmdFind->text(), LoadLocalizedString(20));
        QVERIFY(findNext->isEnabled());
        findNext->trigger(); // F3
        QCOMPARE(editor.SelStart(), 7);
        find.cmdFind->click();
        QCOMPARE(editor.SelStart(), 10); // "go" in "going"
        find.chkWholeWord->setChecked(true);
        find.chkMatchCase->setChecked(true);
        m_bed->dialogs.shown.clear();
        // With whole word and match case on, the search from 10 finds nothing, which shows string
        // 122 and resets the button's text.
        find.cmdFind->click(); // neither "going" nor "Go" any more
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(122));
        QCOMPARE(find.cmdFind->text(), LoadLocalizedString(81));
        QVERIFY(!findNext->isEnabled());

        find.chkMatchCase->setChecked(false);
        // After a failed search the next one starts from the top again.
        find.cmdFind->click(); // from the top again: "go" at 0, then 7, then "Go", skipping "going"
        find.cmdFind->click();
        find.cmdFind->click();
        QCOMPARE(editor.SelStart(), 17);
        QVERIFY(findNext->isEnabled());
        // Closing the dialog disables Find Next once more.
        find.close();
        QVERIFY(!findNext->isEnabled());
    }

    void find_ctrlF_bringsTheOpenDialogForward()
    {
        frmMain &window = m_bed->startWindow();
        frmFind &find = openFind(window, u"news"_s);
        find.chkMatchCase->setChecked(true);
        // A second Find command brings back the same dialog, keeping its text and Match Case.
        window.findChild<QAction *>(u"mnu_EditFind"_s)->trigger();
        QCOMPARE(window.FindDialog(), &find);
        QCOMPARE(find.cboFind->currentText(), u"news"_s);
        QVERIFY(find.chkMatchCase->isChecked());
        find.close();
        window.txtPrompt().setPlainText(u"late news"_s);
        window.txtPrompt().SetSelStart(5);
        window.txtPrompt().SetSelLength(4);
        window.findChild<QAction *>(u"mnu_EditFind"_s)->trigger();
        // On reopening, the selected "news" fills the find box.
        QCOMPARE(find.cboFind->currentText(), u"news"_s); // the selection, on opening
        QVERIFY(!find.cboReplace->isVisible());
    }

    void replace_onlyAMatch_thenOnwards()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"cat dog cat"_s);
        frmFind &find = openFind(window, u"cat"_s);
        // The first Replace click only reveals the replace row.
        find.cmdReplace->click(); // reveals the replace row, replaces nothing
        QVERIFY(find.cboReplace->isVisible());
        QCOMPARE(editor.Text(), u"cat dog cat"_s);
        find.cboReplace->setEditText(u"cow"_s);
        // A selection made by hand that is not a match is not replaced; Replace selects the next
        // match instead.
        editor.SetSelStart(4); // "dog", selected by hand: not a match
        editor.SetSelLength(3);
        find.cmdReplace->click();
        QCOMPARE(editor.Text(), u"cat dog cat"_s);
        QCOMPARE(editor.SelStart(), 8); // the next match is selected instead
        find.cmdReplace->click();
        QCOMPARE(editor.Text(), u"cat dog cow"_s);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("result");
        QTest::addRow("abab") << u"abab"_s << u"ab"_s << u"x"_s << u"xx"_s;
        // "growing" checks that a replacement holding the search text is not searched again.
        QTest::addRow("growing") << u"a a"_s << u"a"_s << u"aa"_s << u"aa aa"_s;
        QTest::addRow("none") << u"abc"_s << u"z"_s << u"y"_s << u"abc"_s;
        // The expected result has "\r\n" because Text reports each paragraph break as two
        // characters.
        QTest::addRow("across lines") << u"one\ntwo one"_s << u"one"_s << u"1"_s << u"1\r\ntwo 1"_s;
    }
    void replaceAll()
    {
        QFETCH(QString, script);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, result);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(script);
        editor.document()->clearUndoRedoStacks();
        const QString before = editor.Text();
        frmFind &dialog = openFind(window, find);
        dialog.cmdReplace->click();
        dialog.cboReplace->setEditText(replace);
        m_bed->dialogs.shown.clear();
        dialog.cmdReplaceAll->click();
        QCOMPARE(editor.Text(), result);
        // Message 134 is shown only when something was replaced.
        QCOMPARE(m_bed->dialogs.shown.size(), result == before ? 0 : 1);
        if (result != before) {
            QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(134));
            editor.undo(); // one step for all
            QCOMPARE(editor.Text(), before);
        }
    }

    void rightClick_outsideTheSelection_movesTheCaret()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"first line\nsecond line\nthird line"_s);
        editor.SetSelStart(0);
        editor.SetSelLength(5);
        QTextCursor third(editor.document()->findBlockByNumber(2));
        // Each point is 10 pixels right of a line's start, inside the line's text.
        const QPoint onThird = editor.cursorRect(third).center() + QPoint(10, 0);
        const QPoint onFirst = editor.cursorRect(QTextCursor(editor.document())).center() + QPoint(10, 0);
        // A right-button release inside the selection leaves it as it is; one on the third line
        // collapses it onto that line.
        QTest::mouseRelease(editor.viewport(), Qt::RightButton, {}, onFirst); // inside: the selection stays
        closeContextMenu(window);
        QCOMPARE(editor.SelLength(), 5);
        QTest::mouseRelease(editor.viewport(), Qt::RightButton, {}, onThird);
        closeContextMenu(window);
        QCOMPARE(editor.SelLength(), 0);
        QCOMPARE(editor.GetLineFromChar(editor.SelStart()), 2);

        // The menu key opens the menu at the caret, which stays.
        editor.SetSelStart(3);
        // The Menu key opens the context menu at the caret; QTRY_VERIFY waits until it shows.
        QTest::keyClick(&editor, Qt::Key_Menu);
        auto *menu = window.findChild<QMenu *>(u"mnu_Context"_s);
        QTRY_VERIFY(menu->isVisible());
        closeContextMenu(window);
        QCOMPARE(editor.SelStart(), 3);
    }

private:
    frmFind &openFind(frmMain &window, const QString &text)
    {
        window.findChild<QAction *>(u"mnu_EditFind"_s)->trigger();
        // The Find command is expected to leave FindDialog pointing at the open dialog.
        frmFind &find = *window.FindDialog();
        find.cboFind->setEditText(text);
        return find;
    }

    static void closeContextMenu(frmMain &window)
    {
        // findChild returns null when no context menu exists yet, which is skipped.
        if (auto *menu = window.findChild<QMenu *>(u"mnu_Context"_s))
            menu->close();
    }

    std::unique_ptr<DeskTestBed> m_bed;
};

QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
