/*
 * Tests clsActionAssignment, which keeps a stroke string for each command name, builds single
 * strokes from raw key, button, wheel and modifier input, joins them into full strokes, renders
 * them readably and finds the commands a stroke triggers. init gives each test a fresh
 * TestSettings and a fresh map, and LoadMapCommandAssignment fills the map from the settings
 * store, writing the defaults when the store is empty. cleanup destroys the map before the
 * settings it was loaded from. Test rows write strokes readably as "MODE|stroke", with '&' between
 * the single strokes of a pair and '^' after each modifier, and pass them through enc before they
 * reach the map.
 */
#include "Registry.h"
#include "StrokeText.h"
#include "TestSettings.h"
#include "clsActionAssignment.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads what the map wrote, straight from the ActionAssignment values under kApplicationKey,
// without going through the map.
QString stored(const QString &valueName)
{
    return GetRegistryValue(kApplicationKey, u"ActionAssignment", valueName);
}

// Writes a raw value under ActionAssignment so that a fresh map's Load will find it.
void store(const QString &valueName, const QString &text)
{
    SaveRegistryValue(kApplicationKey, u"ActionAssignment", valueName, text);
}

} // namespace

class ActionMapTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_settings = std::make_unique<TestSettings>();
        m_map = std::make_unique<clsActionAssignment>();
        // Each test starts from the default map, because the store TestSettings has just created
        // is empty.
        m_map->LoadMapCommandAssignment();
    }
    void cleanup()
    {
        m_map.reset();
        m_settings.reset();
    }

    void separators_areTheStoredCharacters()
    {
        // Each separator is a single character. The stored EnterLeaveScroll value checked in the
        // empty-store test shows the extract separator standing between the mode and the stroke.
        QCOMPARE(m_map->ExtractSeparator(), QString(QChar(0xFE)));
        QCOMPARE(m_map->MultiKeySeparator(), QString(QChar(0xFD)));
        QCOMPARE(m_map->ShiftSeparator(), QString(QChar(0xFC)));
    }

    // shift is a bitmask: 1 Shift, 2 Ctrl, 4 Alt. Modifiers always come out in the order Shift,
    // Ctrl, Alt, so 7 with key 116 gives "Shift^Ctrl^Alt^F5". On the keyboard, a modifier key
    // pressed alone (16, 17, 18) or a key with no label (255, 0) gives an empty string. With the
    // mouse, buttons 1 and 2 are Left and Right Click and 4 gives nothing. Any non-zero wheel
    // delta takes priority over a button: negative means Scroll Up and positive means Scroll Down,
    // even for 1. An unknown mode gives an empty string.
    void constructSingleStroke_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("expected");
        QTest::addRow("space") << u"KEYBOARD"_s << 32 << 0 << 0 << 0 << u"Spacebar"_s;
        QTest::addRow("ctrl+shift+a") << u"KEYBOARD"_s << 65 << 0 << 0 << 3 << u"Shift^Ctrl^A"_s;
        QTest::addRow("all modifiers in fixed order") << u"KEYBOARD"_s << 116 << 0 << 0 << 7 << u"Shift^Ctrl^Alt^F5"_s;
        QTest::addRow("alt only") << u"KEYBOARD"_s << 27 << 0 << 0 << 4 << u"Alt^Escape"_s;
        QTest::addRow("return key") << u"KEYBOARD"_s << 13 << 0 << 0 << 0 << u"Enter"_s;
        QTest::addRow("separator key") << u"KEYBOARD"_s << 108 << 0 << 0 << 0 << u"Enter"_s;
        QTest::addRow("shift alone") << u"KEYBOARD"_s << 16 << 0 << 0 << 1 << QString();
        QTest::addRow("ctrl alone") << u"KEYBOARD"_s << 17 << 0 << 0 << 2 << QString();
        QTest::addRow("alt alone") << u"KEYBOARD"_s << 18 << 0 << 0 << 4 << QString();
        QTest::addRow("unknown key") << u"KEYBOARD"_s << 255 << 0 << 0 << 2 << QString();
        QTest::addRow("no key") << u"KEYBOARD"_s << 0 << 1 << 0 << 0 << QString();
        QTest::addRow("left click") << u"MOUSE"_s << 0 << 1 << 0 << 0 << u"Left Click"_s;
        QTest::addRow("ctrl right click") << u"MOUSE"_s << 0 << 2 << 0 << 2 << u"Ctrl^Right Click"_s;
        QTest::addRow("middle click") << u"MOUSE"_s << 0 << 4 << 0 << 0 << QString();
        QTest::addRow("wheel away") << u"MOUSE"_s << 0 << 0 << -120 << 0 << u"Scroll Up"_s;
        QTest::addRow("wheel towards") << u"MOUSE"_s << 0 << 0 << 1 << 1 << u"Shift^Scroll Down"_s;
        QTest::addRow("wheel wins over button") << u"MOUSE"_s << 0 << 1 << -1 << 0 << u"Scroll Up"_s;
        QTest::addRow("mouse ignores key") << u"MOUSE"_s << 65 << 0 << 0 << 0 << QString();
        QTest::addRow("unknown mode") << u"PEDAL"_s << 65 << 1 << 0 << 0 << QString();
    }
    void constructSingleStroke()
    {
        QFETCH(QString, mode);
        QFETCH(int, keyCode);
        QFETCH(int, button);
        QFETCH(int, delta);
        QFETCH(int, shift);
        QFETCH(QString, expected);
        QCOMPARE(m_map->ConstructSingleStroke(mode, keyCode, button, delta, shift), enc(expected));
    }

    // Full strokes prefix the mode. A repeated key collapses to one, but a repeated click stays so
    // that it can form a double click. An unmodified wheel stroke stands alone and drops whatever
    // follows, while a modified one joins. Empty entries are skipped, and if none remain the
    // result is empty: {"", "A"} gives "KEYBOARD|A".
    void constructFullStroke_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("strokes");
        QTest::addColumn<QString>("expected");
        QTest::addRow("one key") << u"KEYBOARD"_s << QStringList{u"Spacebar"_s} << u"KEYBOARD|Spacebar"_s;
        QTest::addRow("two keys") << u"KEYBOARD"_s << QStringList{u"A"_s, u"B"_s} << u"KEYBOARD|A&B"_s;
        QTest::addRow("repeated key counts once") << u"KEYBOARD"_s << QStringList{u"A"_s, u"A"_s} << u"KEYBOARD|A"_s;
        QTest::addRow("double click") << u"MOUSE"_s << QStringList{u"Left Click"_s, u"Left Click"_s}
                                      << u"MOUSE|Left Click&Left Click"_s;
        QTest::addRow("wheel never combines")
            << u"MOUSE"_s << QStringList{u"Scroll Up"_s, u"Left Click"_s} << u"MOUSE|Scroll Up"_s;
        QTest::addRow("wheel down never combines")
            << u"MOUSE"_s << QStringList{u"Scroll Down"_s, u"Scroll Down"_s} << u"MOUSE|Scroll Down"_s;
        QTest::addRow("modified wheel joins") << u"MOUSE"_s << QStringList{u"Shift^Scroll Up"_s, u"Left Click"_s}
                                              << u"MOUSE|Shift^Scroll Up&Left Click"_s;
        QTest::addRow("nothing") << u"KEYBOARD"_s << QStringList{} << QString();
        QTest::addRow("only empty entries") << u"MOUSE"_s << QStringList{QString(), QString()} << QString();
        QTest::addRow("empty entry left out") << u"KEYBOARD"_s << QStringList{QString(), u"A"_s} << u"KEYBOARD|A"_s;
    }
    void constructFullStroke()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, strokes);
        QFETCH(QString, expected);
        QCOMPARE(m_map->ConstructFullStroke(mode, enc(strokes)), enc(expected));
    }

    void isKeyboardStroke_data()
    {
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<bool>("expected");
        QTest::addRow("keyboard") << u"KEYBOARD|Shift^A"_s << true;
        QTest::addRow("mouse") << u"MOUSE|Left Click"_s << false;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("no mode") << u"Spacebar"_s << false;
        // Only the mode before the first separator counts, so a stroke label that reads like a
        // mode does not make the stroke a keyboard stroke.
        QTest::addRow("label named like the mode") << u"MOUSE|KEYBOARD"_s << false;
    }
    void isKeyboardStroke()
    {
        QFETCH(QString, stroke);
        QFETCH(bool, expected);
        QCOMPARE(m_map->IsKeyboardStroke(enc(stroke)), expected);
    }

    // The readable form turns '^' into '-' and '&' into '+'. The same click twice becomes
    // "DoubleClick", and the same wheel stroke twice shows once. A missing or unknown mode, a
    // second mode, or a dangling '&' or '^' gives an empty string. "Ctrl^-" becomes "Ctrl--"
    // because the minus key's label is itself "-".
    void getFriendlyStroke_data()
    {
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QString>("expected");
        QTest::addRow("space") << u"KEYBOARD|Spacebar"_s << u"Spacebar"_s;
        QTest::addRow("modifiers") << u"KEYBOARD|Shift^Ctrl^A"_s << u"Shift-Ctrl-A"_s;
        QTest::addRow("two keys") << u"KEYBOARD|A&B"_s << u"A+B"_s;
        QTest::addRow("ctrl minus") << u"KEYBOARD|Ctrl^-"_s << u"Ctrl--"_s;
        QTest::addRow("same key twice stays two") << u"KEYBOARD|A&A"_s << u"A+A"_s;
        QTest::addRow("double click") << u"MOUSE|Ctrl^Left Click&Ctrl^Left Click"_s << u"Ctrl-Left DoubleClick"_s;
        QTest::addRow("right double click")
            << u"MOUSE|Shift^Right Click&Shift^Right Click"_s << u"Shift-Right DoubleClick"_s;
        QTest::addRow("two different clicks") << u"MOUSE|Left Click&Right Click"_s << u"Left Click+Right Click"_s;
        QTest::addRow("wheel twice") << u"MOUSE|Scroll Up&Scroll Up"_s << u"Scroll Up"_s;
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("no mode") << u"Spacebar"_s << QString();
        QTest::addRow("mode only") << u"KEYBOARD|"_s << QString();
        QTest::addRow("two modes") << u"KEYBOARD|A|B"_s << QString();
        QTest::addRow("dangling key separator") << u"KEYBOARD|A&"_s << QString();
        QTest::addRow("dangling modifier") << u"KEYBOARD|Ctrl^"_s << QString();
        QTest::addRow("unknown mode") << u"PEDAL|A"_s << QString();
    }
    void getFriendlyStroke()
    {
        QFETCH(QString, stroke);
        QFETCH(QString, expected);
        QCOMPARE(m_map->GetFriendlyStroke(enc(stroke)), expected);
    }

    // Each row changes the default map ("Command=stroke") and then looks a stroke up.
    void getCommandFromStroke_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QStringList>("only");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        QTest::addRow("default space") << none << u"KEYBOARD|Spacebar"_s << none << u"StartStopScroll"_s;
        QTest::addRow("default escape") << none << u"KEYBOARD|Escape"_s << none << u"EnterLeaveScroll"_s;
        QTest::addRow("default left") << none << u"KEYBOARD|Left Arrow"_s << none << u"PrevShortcut"_s;
        QTest::addRow("unbound key") << none << u"KEYBOARD|A"_s << none << QString();
        QTest::addRow("other mode") << none << u"MOUSE|Spacebar"_s << none << QString();
        QTest::addRow("extra modifier") << none << u"KEYBOARD|Shift^Spacebar"_s << none << QString();
        // Modifiers are matched as a set, so their order in the stroke does not matter, but a
        // missing modifier means no match.
        QTest::addRow("modifier order ignored") << QStringList{u"NextShortcut=KEYBOARD|Shift^Ctrl^A"_s}
                                                << u"KEYBOARD|Ctrl^Shift^A"_s << none << u"NextShortcut"_s;
        QTest::addRow("missing modifier")
            << QStringList{u"NextShortcut=KEYBOARD|Shift^Ctrl^A"_s} << u"KEYBOARD|Ctrl^A"_s << none << QString();
        // A pair matches in either order, but a single stroke matches only single assignments,
        // even when it is one half of an assigned pair.
        QTest::addRow("stroke order ignored")
            << QStringList{u"RestartScroll=KEYBOARD|A&B"_s} << u"KEYBOARD|B&A"_s << none << u"RestartScroll"_s;
        QTest::addRow("single does not match a pair")
            << QStringList{u"RestartScroll=KEYBOARD|A&B"_s} << u"KEYBOARD|A"_s << none << QString();
        QTest::addRow("single matches a single beside a pair")
            << QStringList{u"RestartScroll=KEYBOARD|A&B"_s, u"NextShortcut=KEYBOARD|A"_s} << u"KEYBOARD|A"_s << none
            << u"NextShortcut"_s;
        // A left double click finds the action assigned to a left click followed by a right click.
        QTest::addRow("one assigned click serves both")
            << QStringList{u"StartStopScroll=MOUSE|Left Click&Right Click"_s} << u"MOUSE|Left Click&Left Click"_s
            << none << u"StartStopScroll"_s;
        // only limits the search to the named actions. Space belongs to StartStopScroll, which is
        // not among them, so nothing is found.
        QTest::addRow("filtered out") << none << u"KEYBOARD|Spacebar"_s << QStringList{u"EnterLeaveScroll"_s}
                                      << QString();
        // When two actions share a stroke, the one earlier in the map wins (StartStopScroll before
        // EnterLeaveScroll), unless the filter leaves only the later one.
        QTest::addRow("filter picks the later action")
            << QStringList{u"EnterLeaveScroll=KEYBOARD|Spacebar"_s} << u"KEYBOARD|Spacebar"_s
            << QStringList{u"EnterLeaveScroll"_s} << u"EnterLeaveScroll"_s;
        QTest::addRow("earlier action wins") << QStringList{u"EnterLeaveScroll=KEYBOARD|Spacebar"_s}
                                             << u"KEYBOARD|Spacebar"_s << none << u"StartStopScroll"_s;
        QTest::addRow("names are case-sensitive")
            << none << u"KEYBOARD|Spacebar"_s << QStringList{u"startstopscroll"_s} << QString();

        // Each entry is malformed in a different way: empty, no mode, mode only, a dangling '&',
        // and two modes. None of them matches anything, not even its own text, and they do not
        // stop the remaining defaults from matching.
        const QStringList broken = {u"StartStopScroll="_s, u"IncreaseScrollSpeed=Spacebar"_s,
                                    u"DecreaseScrollSpeed=KEYBOARD|"_s, u"NextShortcut=KEYBOARD|Right Arrow&"_s,
                                    u"PrevShortcut=KEYBOARD|Left Arrow|X"_s};
        QTest::addRow("broken map still finds good strokes")
            << broken << u"KEYBOARD|Home"_s << none << u"RestartScroll"_s;
        // StartStopScroll is emptied and IncreaseScrollSpeed's "Spacebar" has no mode, so space no
        // longer finds any action.
        QTest::addRow("broken map: space") << broken << u"KEYBOARD|Spacebar"_s << none << QString();
        QTest::addRow("broken map: empty stroke") << broken << QString() << none << QString();
        QTest::addRow("broken map: mode only") << broken << u"KEYBOARD|"_s << none << QString();
        QTest::addRow("broken map: dangling separator") << broken << u"KEYBOARD|Right Arrow&"_s << none << QString();
        QTest::addRow("broken map: same malformed text") << broken << u"KEYBOARD|Left Arrow|X"_s << none << QString();
    }
    void getCommandFromStroke()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, stroke);
        QFETCH(QStringList, only);
        QFETCH(QString, expected);
        m_map->GetCommandFromStroke(enc(stroke), only); // an answer from before the changes must not outlive them
        applyChanges(changes);
        QCOMPARE(m_map->GetCommandFromStroke(enc(stroke), only), expected);
    }

    // A finished stroke's actions: its own, or each of its two single strokes' when the pair is
    // assigned to nothing.
    void getCommandsFromStroke_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QStringList>("only");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::addRow("a single stroke") << none << u"KEYBOARD|Spacebar"_s << none << QStringList{u"StartStopScroll"_s};
        // A has no action, so only Escape contributes; single strokes that trigger nothing are
        // dropped from the list.
        QTest::addRow("a letter, then Escape")
            << none << u"KEYBOARD|A&Escape"_s << none << QStringList{u"EnterLeaveScroll"_s};
        // The split actions keep the order of the strokes in the pair.
        QTest::addRow("both in order") << none << u"KEYBOARD|Up Arrow&Spacebar"_s << none
                                       << QStringList{u"IncreaseScrollSpeed"_s, u"StartStopScroll"_s};
        QTest::addRow("filtered one by one")
            << none << u"KEYBOARD|Up Arrow&Escape"_s << QStringList{u"EnterLeaveScroll"_s}
            << QStringList{u"EnterLeaveScroll"_s};
        QTest::addRow("an assigned pair keeps winning")
            << QStringList{u"RestartScroll=KEYBOARD|Up Arrow&Spacebar"_s} << u"KEYBOARD|Up Arrow&Spacebar"_s << none
            << QStringList{u"RestartScroll"_s};
        // Because the pair is assigned, it is never split, even when the filter rejects its own
        // action, so the list comes back empty rather than falling back to Escape's action.
        QTest::addRow("an assigned pair is not split for a filter")
            << QStringList{u"RestartScroll=KEYBOARD|A&Escape"_s} << u"KEYBOARD|A&Escape"_s
            << QStringList{u"EnterLeaveScroll"_s} << QStringList{};
        // Right Click has no action, so splitting the pair yields only Left Click's.
        QTest::addRow("two clicks") << QStringList{u"StartStopScroll=MOUSE|Left Click"_s}
                                    << u"MOUSE|Left Click&Right Click"_s << none << QStringList{u"StartStopScroll"_s};
        QTest::addRow("unassigned keys") << none << u"KEYBOARD|A&B"_s << none << QStringList{};
        QTest::addRow("malformed") << none << u"KEYBOARD|A&"_s << none << QStringList{};
    }
    void getCommandsFromStroke()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, stroke);
        QFETCH(QStringList, only);
        QFETCH(QStringList, expected);
        applyChanges(changes);
        QCOMPARE(m_map->GetCommandsFromStroke(enc(stroke), only), expected);
    }

    void isStrokeExistInMultiKey_data()
    {
        QTest::addColumn<QString>("single");
        QTest::addColumn<bool>("expected");
        QTest::addRow("first of a pair") << u"A"_s << true;
        QTest::addRow("second of a pair, modified") << u"Shift^B"_s << true;
        QTest::addRow("unmodified differs") << u"B"_s << false;
        QTest::addRow("mode not compared") << u"Left Click"_s << true;
        QTest::addRow("single assignment") << u"Spacebar"_s << false;
        QTest::addRow("empty") << QString() << false;
    }
    void isStrokeExistInMultiKey()
    {
        QFETCH(QString, single);
        QFETCH(bool, expected);
        // Two pairs are assigned alongside two malformed entries. A single stroke counts when it
        // equals either half of an assigned pair, with modifiers compared and the mode ignored.
        // Spacebar is assigned alone, so it does not count.
        applyChanges({u"RestartScroll=KEYBOARD|A&Shift^B"_s, u"NextShortcut=MOUSE|Left Click&Right Click"_s,
                      u"PrevShortcut=KEYBOARD|A&"_s, u"IncreaseScrollSpeed="_s});
        QCOMPARE(m_map->IsStrokeExistInMultiKey(enc(single)), expected);
    }

    void isStrokeTaken_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("expected");
        const QStringList any;
        // The stroke is built from the raw input in the same way as in the single-stroke test,
        // then compared with single assignments only. A, which is assigned only inside a pair,
        // counts as free. An empty command list means any action.
        QTest::addRow("space") << u"KEYBOARD"_s << 32 << 0 << 0 << any << true;
        QTest::addRow("shift space") << u"KEYBOARD"_s << 32 << 0 << 1 << any << false;
        QTest::addRow("space for another action")
            << u"KEYBOARD"_s << 32 << 0 << 0 << QStringList{u"NextShortcut"_s} << false;
        QTest::addRow("space for its action")
            << u"KEYBOARD"_s << 32 << 0 << 0 << QStringList{u"StartStopScroll"_s} << true;
        QTest::addRow("key of a pair") << u"KEYBOARD"_s << 65 << 0 << 0 << any << false;
        QTest::addRow("ctrl right click") << u"MOUSE"_s << 0 << 2 << 2 << any << true;
        QTest::addRow("right click") << u"MOUSE"_s << 0 << 2 << 0 << any << false;
        QTest::addRow("mouse ignores key") << u"MOUSE"_s << 32 << 0 << 0 << any << false;
        QTest::addRow("shift alone") << u"KEYBOARD"_s << 16 << 0 << 1 << any << false;
    }
    void isStrokeTaken()
    {
        QFETCH(QString, mode);
        QFETCH(int, keyCode);
        QFETCH(int, button);
        QFETCH(int, shift);
        QFETCH(QStringList, commands);
        QFETCH(bool, expected);
        applyChanges({u"RestartScroll=KEYBOARD|A&B"_s, u"NextShortcut=MOUSE|Ctrl^Right Click"_s});
        QCOMPARE(m_map->IsStrokeTaken(mode, keyCode, button, shift, commands), expected);
    }

    void assignments_unknownNames()
    {
        // Unknown names read as empty strings, setting them changes nothing, and default lookups
        // are case-sensitive too.
        QCOMPARE(m_map->GetMapAssigment(u"Nothing"_s), QString());
        QCOMPARE(m_map->GetMapDefaultAssigment(u"startstopscroll"_s), QString());
        const QStringList before = m_map->Assignments();
        m_map->SetMapAssignment(u"Nothing"_s, enc(u"KEYBOARD|A"_s));
        QCOMPARE(m_map->Assignments(), before);
        // Setting changes only the current assignment; the default NextShortcut stays Right Arrow.
        m_map->SetMapAssignment(u"NextShortcut"_s, enc(u"KEYBOARD|A"_s));
        QCOMPARE(m_map->GetMapAssigment(u"NextShortcut"_s), enc(u"KEYBOARD|A"_s));
        QCOMPARE(m_map->GetMapDefaultAssigment(u"NextShortcut"_s), enc(u"KEYBOARD|Right Arrow"_s));
    }

    void keyLookups_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        QTest::addRow("A") << 65 << u"A"_s;
        QTest::addRow("Numpad5") << 101 << u"Numpad5"_s;
        QTest::addRow("F16") << 127 << u"F16"_s;
        QTest::addRow("Snapshot") << 44 << u"Snapshot"_s;
        QTest::addRow("NumLock") << 144 << u"NumLock"_s;
        QTest::addRow("grave") << 192 << u"`"_s;
        QTest::addRow("backslash") << 220 << u"\\"_s;
        // Codes 13 and 108 both have the label Enter, and GetMapKey returns the first, 13, which
        // is why 108 is checked only one way in the next test.
        QTest::addRow("Enter, first row") << 13 << u"Enter"_s;
    }
    void keyLookups()
    {
        QFETCH(int, code);
        QFETCH(QString, label);
        QCOMPARE(m_map->GetMapLabel(code), label);
        QCOMPARE(m_map->GetMapKey(label), code);
    }

    void keyLookups_unknown()
    {
        QCOMPARE(m_map->GetMapLabel(108), u"Enter"_s);
        QCOMPARE(m_map->GetMapLabel(16), QString());
        QCOMPARE(m_map->GetMapLabel(0), QString());
        // Modifier keys have no label, and labels are case-sensitive, so "a" gives 0 while "A"
        // gives 65.
        QCOMPARE(m_map->GetMapKey(u"Shift"_s), 0);
        QCOMPARE(m_map->GetMapKey(QString()), 0);
        QCOMPARE(m_map->GetMapKey(u"a"_s), 0);
    }

    void sensitivityLookups_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("milliseconds");
        // Only values 1 to 3 are valid: 1 is 500 ms, 2 is 350 ms and 3 is 200 ms. Values outside
        // that range give an empty label and 0 ms.
        QTest::addRow("low") << 1 << u"Low"_s << 500;
        QTest::addRow("medium") << 2 << u"Med"_s << 350;
        QTest::addRow("high") << 3 << u"High"_s << 200;
        QTest::addRow("zero") << 0 << QString() << 0;
        QTest::addRow("four") << 4 << QString() << 0;
    }
    void sensitivityLookups()
    {
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(int, milliseconds);
        QCOMPARE(m_map->GetMapMultipleKeySensitivityLabel(value), label);
        QCOMPARE(m_map->GetMapMultipleKeySensitivityMilisecond(value), milliseconds);
    }

    // init loaded from an empty store, so Load must have written every command's default plus
    // sensitivity "2".
    void load_emptyStore_writesDefaults()
    {
        const QStringList names = m_map->CommandNames();
        for (const QString &name : names) {
            QCOMPARE(stored(name), m_map->GetMapDefaultAssigment(name));
            QCOMPARE(m_map->GetMapAssigment(name), m_map->GetMapDefaultAssigment(name));
        }
        QCOMPARE(stored(u"EnterLeaveScroll"_s), u"KEYBOARD\u00FEEscape"_s);
        QCOMPARE(stored(u"MultipleKeySensitivity"_s), u"2"_s);
        QCOMPARE(m_map->ActionAssignmentMultipleKeySensitivityCurrentValue(), 2);
    }

    void load_storedValues_data()
    {
        QTest::addColumn<QString>("sensitivity");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("milliseconds");
        QTest::addRow("high") << u"3"_s << 3 << 200;
        QTest::addRow("low") << u"1"_s << 1 << 500;
        // An out-of-range 9 is kept as the current value but maps to 0 ms. Text that is not a
        // number loads as 0, and in both cases the stored text is left as it was.
        QTest::addRow("out of range") << u"9"_s << 9 << 0;
        QTest::addRow("not a number") << u"fast"_s << 0 << 0;
    }
    void load_storedValues()
    {
        QFETCH(QString, sensitivity);
        QFETCH(int, value);
        QFETCH(int, milliseconds);
        store(u"MultipleKeySensitivity"_s, sensitivity);
        store(u"NextShortcut"_s, enc(u"MOUSE|Alt^Right Click"_s));
        // A value with a mode and no stroke is loaded as it stands, renders as an empty readable
        // stroke, and leaves the other defaults, such as Home, working.
        store(u"PrevShortcut"_s, u"KEYBOARD"_s); // left behind by a broken profile

        clsActionAssignment map;
        map.LoadMapCommandAssignment();
        QCOMPARE(map.ActionAssignmentMultipleKeySensitivityCurrentValue(), value);
        QCOMPARE(map.GetMapMultipleKeySensitivityMilisecond(map.ActionAssignmentMultipleKeySensitivityCurrentValue()),
                 milliseconds);
        QCOMPARE(stored(u"MultipleKeySensitivity"_s), sensitivity);
        QCOMPARE(map.GetCommandFromStroke(enc(u"MOUSE|Alt^Right Click"_s), {}), u"NextShortcut"_s);
        QCOMPARE(map.GetMapAssigment(u"PrevShortcut"_s), u"KEYBOARD"_s);
        QCOMPARE(map.GetFriendlyStroke(map.GetMapAssigment(u"PrevShortcut"_s)), QString());
        QCOMPARE(map.GetCommandFromStroke(enc(u"KEYBOARD|Home"_s), {}), u"RestartScroll"_s);
    }

    // Every key label, with modifiers and as part of a pair, survives the settings file: the
    // punctuation labels include the characters a settings file treats specially.
    void saveThenLoad_roundTripsEveryKeyLabel()
    {
        const QStringList names = m_map->CommandNames();
        const QStringList labels = m_map->KeyLabels();
        // Labels are handed out in rounds of names.size(), one label per command per round, each
        // as a fully modified pair of itself. The inner bound stops at the last label in the
        // final, shorter round.
        for (qsizetype i = 0; i < labels.size(); i += names.size()) {
            QStringList assigned;
            for (qsizetype n = 0; n < names.size() && i + n < labels.size(); ++n) {
                const QString label = labels[i + n];
                const QString stroke = enc(u"KEYBOARD|Shift^Ctrl^Alt^"_s + label + u'&' + label);
                m_map->SetMapAssignment(names[n], stroke);
                assigned.append(stroke);
            }
            m_map->SetMapMultipleKeySensitivityValue(3);
            m_map->SaveMapCommandAssignment();

            clsActionAssignment loaded;
            loaded.LoadMapCommandAssignment();
            // Only this round's assignments are compared, because commands beyond the final
            // round's count still hold labels from earlier rounds.
            for (qsizetype n = 0; n < assigned.size(); ++n)
                QCOMPARE(loaded.GetMapAssigment(names[n]), assigned[n]);
            QCOMPARE(loaded.ActionAssignmentMultipleKeySensitivityCurrentValue(), 3);
        }
    }

private:
    // Splits each change at its first '=': the name goes before it and the stroke text after it
    // goes through enc, so "Name=" assigns an empty stroke.
    void applyChanges(const QStringList &changes)
    {
        for (const QString &change : changes) {
            const qsizetype equals = change.indexOf(u'=');
            m_map->SetMapAssignment(change.left(equals), enc(change.mid(equals + 1)));
        }
    }

    // Declared before m_map, so even without cleanup the map would be destroyed first.
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<clsActionAssignment> m_map;
};

QTEST_GUILESS_MAIN(ActionMapTest)
#include "tst_actionmap.moc"
