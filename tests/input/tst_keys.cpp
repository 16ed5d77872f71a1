/*
 * Tests that Qt key and mouse input turns into the key codes, labels and strokes of
 * clsActionAssignment. pressForLabel gives one Qt key and modifier set for each label of the map's
 * key-name table. The first data-driven test walks the map's labels in row order and looks each
 * one up there. It then pushes the press through VirtualKeyFromQtKey and ShiftMaskFromQtModifiers,
 * the single and full stroke builders, GetFriendlyStroke and an assignment lookup. Two smaller
 * tables feed TranslateKeyEvent with shifted symbols, keypad keys and lone modifiers, and feed
 * ButtonFromQtButton with mouse buttons.
 */
#include "KeyTranslation.h"
#include "clsActionAssignment.h"

#include <QHash>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A Qt key together with the modifiers that must come with it to reach one label of the table.
struct QtKeyPress
{
    // Zero is the value passed for labels that have no entry in the press table.
    int key = 0;
    // Only the keypad modifier is set here; the data function ORs the held Shift, Alt or Ctrl on
    // top.
    Qt::KeyboardModifiers modifiers;
};

// One way to produce each label of the key-name table on a US keyboard, as Qt reports it.
QHash<QString, QtKeyPress> pressForLabel()
{
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Several labels share one Qt key and differ only by the keypad bit: Key_Period is "." alone
    // and "Decimal" with the keypad, and Minus/Subtract and Slash/Divide pair up the same way.
    QHash<QString, QtKeyPress> presses = {
        {u"Cancel"_s, {Qt::Key_Cancel, none}},
        {u"Back Space"_s, {Qt::Key_Backspace, none}},
        {u"Tab"_s, {Qt::Key_Tab, none}},
        {u"Clear"_s, {Qt::Key_Clear, keypad}},
        {u"Enter"_s, {Qt::Key_Return, none}},
        {u"Pause"_s, {Qt::Key_Pause, none}},
        {u"Caps Lock"_s, {Qt::Key_CapsLock, none}},
        {u"Escape"_s, {Qt::Key_Escape, none}},
        {u"Spacebar"_s, {Qt::Key_Space, none}},
        {u"Page Up"_s, {Qt::Key_PageUp, none}},
        {u"Page Down"_s, {Qt::Key_PageDown, none}},
        {u"End"_s, {Qt::Key_End, none}},
        {u"Home"_s, {Qt::Key_Home, none}},
        {u"Left Arrow"_s, {Qt::Key_Left, none}},
        {u"Up Arrow"_s, {Qt::Key_Up, none}},
        {u"Right Arrow"_s, {Qt::Key_Right, none}},
        {u"Down Arrow"_s, {Qt::Key_Down, none}},
        {u"Select"_s, {Qt::Key_Select, none}},
        {u"Print Screen"_s, {Qt::Key_Printer, none}},
        {u"Execute"_s, {Qt::Key_Execute, none}},
        {u"Snapshot"_s, {Qt::Key_Print, none}},
        {u"Insert"_s, {Qt::Key_Insert, none}},
        {u"Delete"_s, {Qt::Key_Delete, none}},
        {u"Help"_s, {Qt::Key_Help, none}},
        {u"NumLock"_s, {Qt::Key_NumLock, none}},
        {u"Multiply"_s, {Qt::Key_Asterisk, keypad}},
        {u"Add"_s, {Qt::Key_Plus, keypad}},
        {u"Subtract"_s, {Qt::Key_Minus, keypad}},
        {u"Decimal"_s, {Qt::Key_Period, keypad}},
        {u"Divide"_s, {Qt::Key_Slash, keypad}},
        {u"["_s, {Qt::Key_BracketLeft, none}},
        {u"]"_s, {Qt::Key_BracketRight, none}},
        {u"\\"_s, {Qt::Key_Backslash, none}},
        {u";"_s, {Qt::Key_Semicolon, none}},
        {u"'"_s, {Qt::Key_Apostrophe, none}},
        {u","_s, {Qt::Key_Comma, none}},
        {u"."_s, {Qt::Key_Period, none}},
        {u"/"_s, {Qt::Key_Slash, none}},
        {u"-"_s, {Qt::Key_Minus, none}},
        {u"="_s, {Qt::Key_Equal, none}},
        {u"`"_s, {Qt::Key_QuoteLeft, none}},
    };
    // Key_A to Key_Z are consecutive in Qt, so i = 2 gives the label "C" and Key_A + 2, which is
    // Key_C.
    for (int i = 0; i < 26; ++i)
        presses.insert(QString(QChar(u'A' + i)), {Qt::Key_A + i, none});
    // Each digit gives two labels from the same Qt key: "5" as typed and "Numpad5" with the keypad
    // modifier.
    for (int i = 0; i <= 9; ++i) {
        presses.insert(QString::number(i), {Qt::Key_0 + i, none});
        presses.insert(u"Numpad"_s + QString::number(i), {Qt::Key_0 + i, keypad});
    }
    // The loop counts from 1, so "F16" is Key_F1 + 15; F17 is left out, and keyTranslation expects
    // it to have no label.
    for (int i = 1; i <= 16; ++i)
        presses.insert(u"F"_s + QString::number(i), {Qt::Key_F1 + i - 1, none});
    return presses;
}

// Rows no key produces: the places of the mouse buttons and of Shift, Ctrl and Alt.
bool isPlaceholderRow(const QString &label)
{
    // NOTUSED rows are matched by prefix, so every variant of that name is skipped, while the
    // middle-button row must match in full.
    return label.startsWith(u"NOTUSED") || label == u"Middle Mouse button";
}

// The prefix is always built in the order Shift, Ctrl, Alt, whatever the bit order is: a mask with
// the Shift and Alt bits gives "Shift-Alt-", and 0 gives "".
QString shiftPrefix(int shift)
{
    QString prefix;
    if (shift & kShiftMask)
        prefix += u"Shift-"_s;
    if (shift & kCtrlMask)
        prefix += u"Ctrl-"_s;
    if (shift & kAltMask)
        prefix += u"Alt-"_s;
    return prefix;
}

} // namespace

class KeysTest : public QObject
{
    Q_OBJECT

private slots:
    // Every label of the key-name table comes from a Qt key, alone and with every modifier, and
    // the stroke built from it shows as that label and finds the action it is bound to.
    void everyKeyLabel_comesFromAQtKey_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

        // The test builds its rows from a default-constructed map, so any label added to the table
        // becomes a test row with no edit here.
        const clsActionAssignment map;
        const QHash<QString, QtKeyPress> presses = pressForLabel();
        const QStringList labels = map.KeyLabels();
        for (qsizetype row = 0; row < labels.size(); ++row) {
            const QString &label = labels[row];
            if (isPlaceholderRow(label))
                continue;
            const auto press = presses.constFind(label);
            // A label the press table lacks is not skipped; it becomes a row with key 0 whose name
            // gives its 1-based row and label.
            if (press == presses.cend()) {
                QTest::addRow("row %d %s: no Qt key", int(row + 1), qPrintable(label))
                    << label << 0 << Qt::KeyboardModifiers();
                continue;
            }
            // Each press is tried bare, with Shift+Alt, and with Ctrl, each ORed with the press's
            // own modifiers. "Numpad5" thus gives the three sets Keypad, Keypad|Shift|Alt and
            // Keypad|Ctrl.
            for (const Qt::KeyboardModifiers held :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier),
                  Qt::KeyboardModifiers(Qt::ControlModifier)}) {
                // The hex modifier value keeps the three rows of one label apart in the test
                // names.
                QTest::addRow("row %d %s, modifiers %x", int(row + 1), qPrintable(label), held.toInt())
                    << label << press->key << (press->modifiers | held);
            }
        }
    }
    void everyKeyLabel_comesFromAQtKey()
    {
        QFETCH(QString, label);
        QFETCH(int, qtKey);
        QFETCH(Qt::KeyboardModifiers, modifiers);

        clsActionAssignment map;
        // The same label is expected whatever modifiers are held, so the key code must not carry
        // Shift, Alt or Ctrl; those go into the separate mask on the next line.
        const int keyCode = VirtualKeyFromQtKey(qtKey, modifiers);
        const int shift = ShiftMaskFromQtModifiers(modifiers);
        QCOMPARE(map.GetMapLabel(keyCode), label);

        // A keyboard stroke passes its code and shift mask and leaves the button argument at 0,
        // the reverse of mouseButtons.
        const QString single = map.ConstructSingleStroke(u"KEYBOARD"_s, keyCode, 0, 0, shift);
        QVERIFY(!single.isEmpty());
        const QString stroke = map.ConstructFullStroke(u"KEYBOARD"_s, {single});
        // The friendly form is the modifier prefix then the label; Ctrl held on "Numpad5" should
        // read "Ctrl-Numpad5".
        QCOMPARE(map.GetFriendlyStroke(stroke), shiftPrefix(shift) + label);

        // Binding the stroke and finding it again shows the encoded form round-trips through the
        // map's lookup tables.
        map.SetMapAssignment(u"RestartScroll"_s, stroke);
        QCOMPARE(map.GetCommandFromStroke(stroke, {}), u"RestartScroll"_s);
        QVERIFY(map.IsStrokeTaken(u"KEYBOARD"_s, keyCode, 0, shift, {u"RestartScroll"_s}));
    }

    // Keys named by the character they type are placed where that character sits on a US
    // keyboard; the keypad modifier picks the numpad keys.
    void keyTranslation_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("friendly");
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        // For a shifted key Qt reports the symbol typed, such as Key_Exclam, and the translation
        // must place it back on the US key that types it, "1", with the Shift bit.
        QTest::addRow("shift+1") << int(Qt::Key_Exclam) << shift << u"Shift-1"_s;
        QTest::addRow("shift+2") << int(Qt::Key_At) << shift << u"Shift-2"_s;
        QTest::addRow("shift+0") << int(Qt::Key_ParenRight) << shift << u"Shift-0"_s;
        QTest::addRow("shift+8") << int(Qt::Key_Asterisk) << shift << u"Shift-8"_s;
        QTest::addRow("shift+[") << int(Qt::Key_BraceLeft) << shift << u"Shift-["_s;
        QTest::addRow("shift+]") << int(Qt::Key_BraceRight) << shift << u"Shift-]"_s;
        QTest::addRow("shift+\\") << int(Qt::Key_Bar) << shift << u"Shift-\\"_s;
        QTest::addRow("shift+;") << int(Qt::Key_Colon) << shift << u"Shift-;"_s;
        QTest::addRow("shift+'") << int(Qt::Key_QuoteDbl) << shift << u"Shift-'"_s;
        QTest::addRow("shift+,") << int(Qt::Key_Less) << shift << u"Shift-,"_s;
        QTest::addRow("shift+.") << int(Qt::Key_Greater) << shift << u"Shift-."_s;
        QTest::addRow("shift+/") << int(Qt::Key_Question) << shift << u"Shift-/"_s;
        QTest::addRow("shift+-") << int(Qt::Key_Underscore) << shift << u"Shift--"_s;
        QTest::addRow("shift+=") << int(Qt::Key_Plus) << shift << u"Shift-="_s;
        QTest::addRow("shift+`") << int(Qt::Key_AsciiTilde) << shift << u"Shift-`"_s;
        // Qt turns Shift+Tab into Key_Backtab; it is expected to come back as Shift on the Tab
        // key.
        QTest::addRow("shift+tab") << int(Qt::Key_Backtab) << shift << u"Shift-Tab"_s;
        // Key_Enter with the keypad bit shows as "Enter", the same label that Key_Return gives in
        // the table above.
        QTest::addRow("keypad enter") << int(Qt::Key_Enter) << keypad << u"Enter"_s;
        // A keypad key that reports Key_Home stays "Home" rather than taking a Numpad label.
        QTest::addRow("keypad home without num lock") << int(Qt::Key_Home) << keypad << u"Home"_s;
        // The keypad decimal key is expected as "Decimal" even when Qt reports it as Key_Comma.
        QTest::addRow("keypad decimal comma") << int(Qt::Key_Comma) << keypad << u"Decimal"_s;
        QTest::addRow("ctrl keypad 5") << int(Qt::Key_5) << (keypad | Qt::ControlModifier) << u"Ctrl-Numpad5"_s;
        // Meta is not part of the shift mask, so Meta+A shows as plain "A".
        QTest::addRow("meta ignored") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier) << u"A"_s;
        QTest::addRow("ctrl alt delete") << int(Qt::Key_Delete) << (Qt::ControlModifier | Qt::AltModifier)
                                         << u"Ctrl-Alt-Delete"_s;
        // A modifier pressed alone, a key past F16, a letter with no US key, and Key_unknown are
        // each expected to give an empty friendly stroke.
        QTest::addRow("shift alone") << int(Qt::Key_Shift) << shift << QString();
        QTest::addRow("ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << QString();
        QTest::addRow("alt alone") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << QString();
        QTest::addRow("alt gr alone") << int(Qt::Key_AltGr) << Qt::KeyboardModifiers() << QString();
        QTest::addRow("meta alone") << int(Qt::Key_Meta) << Qt::KeyboardModifiers(Qt::MetaModifier) << QString();
        QTest::addRow("F17 has no label") << int(Qt::Key_F17) << Qt::KeyboardModifiers() << QString();
        QTest::addRow("letter beyond US keys") << int(Qt::Key_Adiaeresis) << Qt::KeyboardModifiers() << QString();
        QTest::addRow("unknown key") << int(Qt::Key_unknown) << Qt::KeyboardModifiers() << QString();
    }
    void keyTranslation()
    {
        QFETCH(int, qtKey);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, friendly);

        const clsActionAssignment map;
        // A real QKeyEvent is built so that TranslateKeyEvent is tested on the same input a window
        // would pass it.
        const QKeyEvent event(QEvent::KeyPress, qtKey, modifiers);
        const TranslatedKey key = TranslateKeyEvent(event);
        const QString single = map.ConstructSingleStroke(u"KEYBOARD"_s, key.keyCode, 0, 0, key.shift);
        QCOMPARE(map.GetFriendlyStroke(map.ConstructFullStroke(u"KEYBOARD"_s, {single})), friendly);
    }

    // Only the left and right buttons have labels; the middle and back buttons are expected to
    // give an empty friendly stroke.
    void mouseButtons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("friendly");
        QTest::addRow("left") << Qt::LeftButton << u"Left Click"_s;
        QTest::addRow("right") << Qt::RightButton << u"Right Click"_s;
        QTest::addRow("middle") << Qt::MiddleButton << QString();
        QTest::addRow("back") << Qt::BackButton << QString();
    }
    void mouseButtons()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, friendly);
        const clsActionAssignment map;
        // A mouse stroke passes key code 0 and the translated button in the second place.
        const QString single = map.ConstructSingleStroke(u"MOUSE"_s, 0, ButtonFromQtButton(button), 0, 0);
        QCOMPARE(map.GetFriendlyStroke(map.ConstructFullStroke(u"MOUSE"_s, {single})), friendly);
    }
};

// A GUI-less main is enough because no widget is ever created; the key events are built and used
// directly.
QTEST_GUILESS_MAIN(KeysTest)
#include "tst_keys.moc"
