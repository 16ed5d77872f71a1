/*
 * Checks the rules behind the shortcut table without widgets: the one-based marker collection,
 * turning a caret position into row cells, rebuilding markers from table rows, the order of entry
 * refusals, key upper-casing and char index parsing, and whether any row sits on a non-zero line.
 * Each data-driven test pairs with a _data function giving inputs and expected results. The row
 * helper names each row "Cue " plus its key, so rows differ only in key, line position and char
 * index.
 */
#include "ShortcutRules.h"
#include "clsMarkerCol.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ShortcutRow row(const QString &key, const QString &linePosition, const QString &charIndex = u"1"_s)
{
    return {u"Cue "_s + key, key, linePosition, u"preview"_s, charIndex};
}

} // namespace

class ShortcutModelTest : public QObject
{
    Q_OBJECT

private slots:
    void markerCollection_isOneBased()
    {
        clsMarkerCol markers;
        QCOMPARE(markers.count(), 0);
        QCOMPARE(markers.CurrentIndex(), 0);
        for (const QString &key : {u"A"_s, u"B"_s, u"C"_s})
            markers.Add().SetCharShortCut(key);
        QCOMPARE(markers.Item(1)->CharShortCut(), u"A"_s);
        QCOMPARE(markers.Item(3)->CharShortCut(), u"C"_s);
        QVERIFY(!markers.Item(0));
        QVERIFY(!markers.Item(4));
        markers.Remove(2);
        QCOMPARE(markers.count(), 2);
        QCOMPARE(markers.Item(2)->CharShortCut(), u"C"_s); // later markers move up
        markers.Remove(7);                                 // nothing there: nothing removed
        QCOMPARE(markers.count(), 2);
        const clsMarker &added = markers.Add();
        QCOMPARE(added.CharShortCut(), QString());
        QCOMPARE(added.LinePosition(), 0);
        QCOMPARE(added.SelIndex(), 0);
    }

    // caret is a UTF-16 offset from 0 and line counts from 0; the expected cells are line+1,
    // lineLength units from the caret, and caret+1. For example, caret 14 falls just after "Good
    // evening\r\n" (12+2 units), giving "2", "and welcome" and "15".
    void capture_previewRunsFromTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<QStringList>("cells");
        const QString script = u"Good evening\r\nand welcome\r\nto the news"_s;
        QTest::addRow("line start") << script << 14 << 1 << 11 << QStringList{u"2"_s, u"and welcome"_s, u"15"_s};
        QTest::addRow("mid-line runs into the next line")
            << script << 18 << 1 << 11 << QStringList{u"2"_s, u"welcome\r\nto"_s, u"19"_s};
        QTest::addRow("last line is cut at the end")
            << script << 34 << 2 << 11 << QStringList{u"3"_s, u"news"_s, u"35"_s};
        QTest::addRow("end of the text") << script << 38 << 2 << 11 << QStringList{u"3"_s, QString(), u"39"_s};
        QTest::addRow("empty script") << QString() << 0 << 0 << 0 << QStringList{u"1"_s, QString(), u"1"_s};
        // Caret 5 starts the second Hebrew word; 11 units would include the CRLF, but the 9-unit
        // length takes 4 letters, CRLF and 3 Arabic letters.
        QTest::addRow("right to left") << u"שלום עולם\r\nمساء الخير"_s << 5 << 0 << 9
                                       << QStringList{u"1"_s, u"עולם\r\nمسا"_s, u"6"_s};
        // U+20000 is two UTF-16 units: a preview never ends between them.
        QTest::addRow("surrogate pair at the cut")
            << u"ab\r\n\U00020000c"_s << 1 << 0 << 4 << QStringList{u"1"_s, u"b\r\n"_s, u"2"_s};
    }
    void capture_previewRunsFromTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, line);
        QFETCH(int, lineLength);
        QFETCH(QStringList, cells);
        const ShortcutPosition position = CaptureShortcutPosition(text, caret, line, lineLength);
        QCOMPARE(QStringList({position.linePosition, position.preview, position.charIndex}), cells);
    }

    // The current index is kept while it is still in range, drops to the new count (3 to 2) when
    // rows go, and becomes 0 when the table is empty. Line positions read their leading number
    // with halves going to the even neighbour: " 12.5" gives 12, "13.5" gives 14, and no number
    // gives 0.
    void rebuild_followsTheTable_data()
    {
        QTest::addColumn<QList<ShortcutRow>>("rows");
        QTest::addColumn<int>("currentBefore");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<int>("currentAfter");
        const QList<ShortcutRow> three{row(u"B"_s, u"7"_s), row(u"A"_s, u"2"_s), row(u"C"_s, u"12"_s)};
        QTest::addRow("table order, current kept")
            << three << 2 << QStringList{u"B"_s, u"A"_s, u"C"_s} << QList<int>{7, 2, 12} << 2;
        QTest::addRow("rows deleted below the current one")
            << three.mid(0, 2) << 3 << QStringList{u"B"_s, u"A"_s} << QList<int>{7, 2} << 2;
        QTest::addRow("table emptied") << QList<ShortcutRow>() << 3 << QStringList() << QList<int>() << 0;
        QTest::addRow("line positions read as leading numbers")
            << QList<ShortcutRow>{row(u"1"_s, u"abc"_s), row(u"2"_s, u" 12.5"_s), row(u"3"_s, u"13.5"_s),
                                  row(u"4"_s, u"7 lines"_s), row(u"5"_s, QString())}
            << 0 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << QList<int>{0, 12, 14, 7, 0} << 0;
    }
    void rebuild_followsTheTable()
    {
        QFETCH(QList<ShortcutRow>, rows);
        QFETCH(int, currentBefore);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, lines);
        QFETCH(int, currentAfter);
        clsMarkerCol markers;
        // Four stale Z markers show that rebuilding replaces the collection rather than appending
        // to it.
        for (int stale = 0; stale < 4; ++stale)
            markers.Add().SetCharShortCut(u"Z"_s);
        markers.SetCurrentIndex(currentBefore);
        RebuildMarkers(markers, rows);
        QStringList markerKeys;
        QList<int> markerLines;
        for (int index = 1; index <= markers.count(); ++index) {
            markerKeys.append(markers.Item(index)->CharShortCut());
            markerLines.append(markers.Item(index)->LinePosition());
        }
        QCOMPARE(markerKeys, keys);
        QCOMPARE(markerLines, lines);
        QCOMPARE(markers.CurrentIndex(), currentAfter);
    }

    // Each cell lands in its own marker field: the line position as a number, the preview
    // verbatim, and the char index as SelIndex.
    void rebuild_carriesEveryCell()
    {
        clsMarkerCol markers;
        RebuildMarkers(markers, {{u"Ответ 答え"_s, u"Q"_s, u"4"_s, u"مرحبا\r\nbonjour"_s, u"88"_s}});
        const clsMarker &marker = *markers.Item(1);
        QCOMPARE(marker.Name(), u"Ответ 答え"_s);
        QCOMPARE(marker.CharShortCut(), u"Q"_s);
        QCOMPARE(marker.LinePosition(), 4);
        QCOMPARE(marker.Preview(), u"مرحبا\r\nbonjour"_s);
        QCOMPARE(marker.SelIndex(), 88);
    }

    // Checks run in the order name, key present, key character, key clash; editedIndex 0 means
    // adding, otherwise the one-based row being edited may keep its own key. Accented and Cyrillic
    // letters get the same refusal as '#', and "k" does not clash with "K".
    void entryRefusal_checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("editedIndex");
        QTest::addColumn<int>("refusal");
        QTest::addRow("no name before no key") << QString() << QString() << 0 << 138;
        QTest::addRow("no key") << u"Intro"_s << QString() << 0 << 139;
        QTest::addRow("number sign") << u"Intro"_s << u"#"_s << 0 << 140;
        QTest::addRow("accented letter") << u"Intro"_s << u"É"_s << 0 << 140;
        QTest::addRow("Cyrillic letter") << u"Intro"_s << u"Ж"_s << 0 << 140;
        QTest::addRow("key of another row") << u"Intro"_s << u"K"_s << 0 << 141;
        QTest::addRow("key of another row while editing") << u"Intro"_s << u"K"_s << 2 << 141;
        QTest::addRow("the edited row's own key") << u"Intro"_s << u"K"_s << 1 << 0;
        QTest::addRow("lower case is another key") << u"Intro"_s << u"k"_s << 0 << 0;
        QTest::addRow("digit") << u"Intro"_s << u"7"_s << 0 << 0;
        QTest::addRow("name of blanks") << u"   "_s << u"M"_s << 0 << 0;
    }
    void entryRefusal_checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(int, editedIndex);
        QFETCH(int, refusal);
        const QList<ShortcutRow> rows{row(u"K"_s, u"3"_s), row(u"P"_s, u"9"_s)};
        QCOMPARE(ShortcutEntryRefusal(name, key, rows, editedIndex), refusal);
    }

    // Letters are upper-cased but ß comes back unchanged; the char index cell keeps a leading
    // number, so a letter gives "0", " 42" gives "42", "12.5x" gives "12.5" and "-0" gives "0".
    void keyText_andCharIndexCell_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("upperKey");
        QTest::addColumn<QString>("charIndexCell");
        QTest::addRow("letter") << u"k"_s << u"K"_s << u"0"_s;
        QTest::addRow("number") << u" 42"_s << u" 42"_s << u"42"_s;
        QTest::addRow("Cyrillic") << u"ж"_s << u"Ж"_s << u"0"_s;
        QTest::addRow("sharp s stays itself") << u"ß"_s << u"ß"_s << u"0"_s;
        QTest::addRow("fraction") << u"12.5x"_s << u"12.5X"_s << u"12.5"_s;
        QTest::addRow("negative zero") << u"-0"_s << u"-0"_s << u"0"_s;
    }
    void keyText_andCharIndexCell()
    {
        QFETCH(QString, input);
        QFETCH(QString, upperKey);
        QFETCH(QString, charIndexCell);
        QCOMPARE(UpperCaseKeyText(input), upperKey);
        QCOMPARE(CharIndexCell(input), charIndexCell);
    }

    void placedShortcut_isALineOtherThanZero_data()
    {
        QTest::addColumn<QStringList>("linePositions");
        QTest::addColumn<bool>("placed");
        QTest::addRow("no rows") << QStringList() << false;
        QTest::addRow("zero and no number") << QStringList{u"0"_s, u"none"_s, QString()} << false;
        QTest::addRow("one placed") << QStringList{u"0"_s, u"5"_s} << true;
        // Only a non-zero value counts, so "0.25" is placed although it is below 1.
        QTest::addRow("fraction") << QStringList{u"0.25"_s} << true;
    }
    void placedShortcut_isALineOtherThanZero()
    {
        QFETCH(QStringList, linePositions);
        QFETCH(bool, placed);
        QList<ShortcutRow> rows;
        for (const QString &line : linePositions)
            rows.append(row(u"A"_s, line));
        QCOMPARE(HasPlacedShortcut(rows), placed);
    }
};

QTEST_GUILESS_MAIN(ShortcutModelTest)
#include "tst_shortcutmodel.moc"
