/*
 * Holds the action map of seven commands, a table of 110 key codes and labels, and a three-row
 * sensitivity table, and turns key, click and wheel events into stroke text and stroke text back
 * into commands. ConstructSingleStroke and ConstructFullStroke build the text. parseStroke takes
 * it apart into a ParsedStroke, and matches compares that with each command's parsed assignment,
 * ignoring the order of modifiers and of single strokes. Every change of an assignment goes
 * through SetAssignmentAt, which keeps m_assignments, m_parsedAssignments and the memo
 * m_matchesOfStroke in step. Until LoadMapCommandAssignment or SetMapAssignment fills them,
 * assignments are empty and match nothing.
 */
#include "clsActionAssignment.h"

#include "Registry.h"
#include "numbers.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kSection = u"ActionAssignment";
constexpr QStringView kSensitivityValueName = u"MultipleKeySensitivity";

// None of the labels in the key table contain these characters, so splitting on them recovers the
// parts of a stroke.
constexpr QChar kExtractSeparator(0xFE);
constexpr QChar kMultiKeySeparator(0xFD);
constexpr QChar kShiftSeparator(0xFC);

// ConstructFullStroke and GetFriendlyStroke compare against these labels, and stored mouse strokes
// contain them as text, so changing one here stops stored strokes from matching.
const QString kScrollUp = u"Scroll Up"_s;
const QString kScrollDown = u"Scroll Down"_s;
const QString kLeftClick = u"Left Click"_s;
const QString kRightClick = u"Right Click"_s;

qint16 clampToInt16(int value)
{
    // Clamps before narrowing so an out-of-range value saturates rather than wraps: 40000 gives
    // 32767 and -40000 gives -32768.
    return static_cast<qint16>(
        std::clamp(value, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max())));
}

using ParsedStroke = clsActionAssignment::ParsedStroke;

// Anything that is not exactly one mode, a known one, followed by non-empty single strokes of
// non-empty parts is malformed and stays invalid.
ParsedStroke parseStroke(const QString &stroke)
{
    ParsedStroke parsed;
    // Exactly one separator is allowed: KEYBOARD, separator, A gives two halves, while an empty
    // stroke gives one empty half and is rejected.
    const QStringList halves = stroke.split(kExtractSeparator);
    if (halves.size() != 2 || (halves[0] != kKeyboardStrokeMode && halves[0] != kMouseStrokeMode) ||
        halves[1].isEmpty())
        return parsed;
    parsed.mode = halves[0];
    // A trailing or doubled multi-key separator leaves an empty single, which splits into one
    // empty part and is caught by the check below.
    parsed.singles = halves[1].split(kMultiKeySeparator);
    for (const QString &single : std::as_const(parsed.singles)) {
        QStringList singleParts = single.split(kShiftSeparator);
        // Returns a fresh invalid stroke, dropping the mode and singles already filled in; Shift
        // followed by a bare shift separator fails here.
        if (singleParts.contains(QString()))
            return {};
        parsed.parts.append(std::move(singleParts));
    }
    parsed.valid = true;
    return parsed;
}

// Every part of the given single stroke occurs among the parts of the assigned one, and both have
// as many parts: the order of the modifiers does not matter.
bool isHit(const QStringList &given, const QStringList &assigned)
{
    // Example: given Ctrl, Shift, A against assigned Shift, Ctrl, A has three parts on each side
    // and all three are found, so it hits.
    if (given.size() != assigned.size())
        return false;
    qsizetype found = 0;
    for (const QString &part : given) {
        if (assigned.contains(part))
            ++found;
    }
    return found >= given.size();
}

bool matches(const ParsedStroke &given, const ParsedStroke &assigned)
{
    // An assignment that failed to parse, including an empty one, matches nothing; A never matches
    // A+B because the counts differ.
    if (!assigned.valid || given.mode != assigned.mode || given.parts.size() != assigned.parts.size())
        return false;
    // One assigned single stroke may serve several given ones.
    qsizetype hits = 0;
    // Every given single is tried against every assigned one: given A+B against assigned B+A gives
    // one hit for A and one for B, two in all, so the order of the singles does not matter.
    for (const QStringList &a : given.parts) {
        for (const QStringList &b : assigned.parts) {
            if (isHit(a, b))
                ++hits;
        }
    }
    return hits >= given.parts.size();
}

} // namespace

clsActionAssignment::clsActionAssignment()
    : m_extractSeparator(kExtractSeparator)
    , m_multiKeySeparator(kMultiKeySeparator)
    , m_shiftSeparator(kShiftSeparator)
{
    InitializeTables();
}

void clsActionAssignment::InitializeTables()
{
    // Guards the appends below: a second run would add every key, command and sensitivity row a
    // second time.
    if (m_tablesInitialized)
        return;
    m_tablesInitialized = true;

    const auto addKey = [this](int code, const QString &label) {
        m_keyCodes.append(qint16(code));
        m_keyLabels.append(label);
    };
    // The order matters: lookups take the first row. The negative rows stand where the mouse
    // buttons and Shift, Ctrl and Alt would be, so a modifier pressed alone gives no stroke.
    addKey(-1000, u"NOTUSED1"_s);
    addKey(-1001, u"NOTUSED2"_s);
    addKey(3, u"Cancel"_s);
    addKey(4, u"Middle Mouse button"_s);
    addKey(8, u"Back Space"_s);
    addKey(9, u"Tab"_s);
    addKey(12, u"Clear"_s);
    addKey(13, u"Enter"_s);
    addKey(-1002, u"NOTUSED3"_s);
    addKey(-1003, u"NOTUSED4"_s);
    addKey(-1004, u"NOTUSED5"_s);
    addKey(19, u"Pause"_s);
    addKey(20, u"Caps Lock"_s);
    addKey(27, u"Escape"_s);
    // The block takes consecutive codes from 32: Spacebar is 32 and Page Up 33, so Delete at index
    // 14 gets 46 and Help gets 47.
    const QStringList block = {u"Spacebar"_s,   u"Page Up"_s,    u"Page Down"_s,    u"End"_s,
                               u"Home"_s,       u"Left Arrow"_s, u"Up Arrow"_s,     u"Right Arrow"_s,
                               u"Down Arrow"_s, u"Select"_s,     u"Print Screen"_s, u"Execute"_s,
                               u"Snapshot"_s,   u"Insert"_s,     u"Delete"_s,       u"Help"_s};
    for (qsizetype i = 0; i < block.size(); ++i)
        addKey(32 + int(i), block[i]);
    addKey(144, u"NumLock"_s);
    // Letters and digits use their character code as key code: A is 65 and 0 is 48.
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        addKey(letter, QString(QChar(letter)));
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        addKey(digit, QString(QChar(digit)));
    // F1 gets 112 and F16 gets 127.
    for (int f = 1; f <= 16; ++f)
        addKey(111 + f, u"F"_s + QString::number(f));
    for (int n = 0; n <= 9; ++n)
        addKey(96 + n, u"Numpad"_s + QString::number(n));
    addKey(106, u"Multiply"_s);
    addKey(107, u"Add"_s);
    addKey(109, u"Subtract"_s);
    addKey(110, u"Decimal"_s);
    addKey(111, u"Divide"_s);
    // A second row labelled Enter: GetMapLabel(108) gives Enter, but GetMapKey("Enter") finds the
    // row for 13 first, so the code that comes back is 13.
    addKey(108, u"Enter"_s);
    addKey(219, u"["_s);
    addKey(221, u"]"_s);
    addKey(220, u"\\"_s);
    addKey(186, u";"_s);
    addKey(222, u"'"_s);
    addKey(188, u","_s);
    addKey(190, u"."_s);
    addKey(191, u"/"_s);
    addKey(189, u"-"_s);
    addKey(187, u"="_s);
    addKey(192, u"`"_s);

    // Appends to five parallel lists at one index. The current assignment starts empty with an
    // invalid parsed copy, and the default is the keyboard mode, the separator and the key label,
    // so StartStopScroll defaults to KEYBOARD, separator, Spacebar.
    const auto addCommand = [this](const QString &name, const QString &key, const QString &label) {
        m_commandNames.append(name);
        m_defaultAssignments.append(kKeyboardStrokeMode + kExtractSeparator + key);
        m_commandLabels.append(label);
        m_assignments.append(QString());
        m_parsedAssignments.append(ParsedStroke());
    };
    addCommand(u"StartStopScroll"_s, u"Spacebar"_s, u"Start / Stop Scrolling"_s);
    addCommand(u"IncreaseScrollSpeed"_s, u"Up Arrow"_s, u"Increase Scroll Speed"_s);
    addCommand(u"DecreaseScrollSpeed"_s, u"Down Arrow"_s, u"Decrease Scroll Speed"_s);
    addCommand(u"RestartScroll"_s, u"Home"_s, u"Restart Scrolling"_s);
    addCommand(u"EnterLeaveScroll"_s, u"Escape"_s, u"Enter / Leave Scroll Mode"_s);
    addCommand(u"NextShortcut"_s, u"Right Arrow"_s, u"Next Shortcut"_s);
    addCommand(u"PrevShortcut"_s, u"Left Arrow"_s, u"Previous Shortcut"_s);

    // Three parallel rows: 1 is Low with 500 ms, 2 is Med with 350 ms and 3 is High with 200 ms,
    // so a higher sensitivity gives a shorter multiple-key window.
    m_sensitivityValues = {1, 2, 3};
    m_sensitivityLabels = {u"Low"_s, u"Med"_s, u"High"_s};
    m_sensitivityMiliseconds = {500, 350, 200};
    m_sensitivityCurrentValue = 2;
    m_sensitivityDefaultValue = 2;
}

QString clsActionAssignment::ConstructSingleStroke(const QString &strokeMode, int keyCode, int button, qint32 delta,
                                                   int shift) const
{
    // Modifiers are added in Shift, Ctrl, Alt order whatever the mask, so a mask of 5 gives Shift,
    // then Alt.
    QStringList parts;
    if (shift & 1)
        parts.append(u"Shift"_s);
    if (shift & 2)
        parts.append(u"Ctrl"_s);
    if (shift & 4)
        parts.append(u"Alt"_s);

    QString label;
    if (strokeMode == kKeyboardStrokeMode) {
        // A key code missing from the table gives an empty label and so no stroke.
        label = GetMapLabel(keyCode);
    } else if (strokeMode == kMouseStrokeMode) {
        // A non-zero delta wins over the button: -120 gives Scroll Up whatever button is passed.
        // Buttons other than 1 and 2 give no label.
        if (delta != 0)
            label = delta < 0 ? kScrollUp : kScrollDown;
        else if (button == 1)
            label = kLeftClick;
        else if (button == 2)
            label = kRightClick;
    }
    // Modifiers alone never form a stroke; an unknown mode ends here too.
    if (label.isEmpty())
        return {};
    parts.append(label);
    // Example: mask 2 with key 65 gives Ctrl, shift separator, A.
    return parts.join(kShiftSeparator);
}

QString clsActionAssignment::ConstructFullStroke(const QString &strokeMode, const QStringList &strokes) const
{
    QStringList entries = strokes;
    entries.removeAll(QString());

    QStringList joined;
    // Only the step to the second entry is checked; any entries after it are joined as they come.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i == 1) {
            // Example: entries A, A give KEYBOARD, separator, A; entries A, B give A and B joined
            // by the multi-key separator.
            if (strokeMode == kKeyboardStrokeMode && entries[0] == entries[1])
                break; // a key held down repeats; it counts once
            if (strokeMode == kMouseStrokeMode && (entries[0] == kScrollUp || entries[0] == kScrollDown))
                break; // a wheel notch stands alone
        }
        joined.append(entries[i]);
    }
    if (joined.isEmpty())
        return {};
    return strokeMode + kExtractSeparator + joined.join(kMultiKeySeparator);
}

bool clsActionAssignment::IsKeyboardStroke(const QString &stroke) const
{
    // Only the text before the first separator is checked, without parsing: text with no separator
    // gives false, while a keyboard prefix followed by anything gives true.
    const qsizetype separator = stroke.indexOf(kExtractSeparator);
    return separator >= 0 && QStringView(stroke).left(separator) == kKeyboardStrokeMode;
}

QString clsActionAssignment::GetFriendlyStroke(const QString &stroke) const
{
    // Malformed text shows as empty, which frmKeyMap's import uses as its validity test.
    const ParsedStroke parsed = parseStroke(stroke);
    if (!parsed.valid)
        return {};

    QList<QStringList> singles = parsed.parts;
    // Two equal mouse singles show as one: Ctrl with Left Click twice gives Ctrl-Left DoubleClick,
    // and a doubled wheel notch shows once as Scroll Up. Keyboard pairs such as A+A stay as they
    // are.
    if (parsed.mode == kMouseStrokeMode && singles.size() >= 2 && singles[0] == singles[1]) {
        singles.resize(1);
        QString &label = singles[0].last();
        if (label == kLeftClick)
            label = u"Left DoubleClick"_s;
        else if (label == kRightClick)
            label = u"Right DoubleClick"_s;
    }

    QStringList shown;
    for (const QStringList &single : std::as_const(singles))
        shown.append(single.join(u'-'));
    return shown.join(u'+');
}

bool clsActionAssignment::IsStrokeExistInMultiKey(const QString &singleStroke) const
{
    // Compares the exact text of each single, unlike matches, so the order of the modifiers counts
    // here; only assignments of two or more singles are searched.
    if (singleStroke.isEmpty())
        return false;
    for (const ParsedStroke &parsed : m_parsedAssignments) {
        if (parsed.valid && parsed.singles.size() >= 2 && parsed.singles.contains(singleStroke))
            return true;
    }
    return false;
}

QString clsActionAssignment::GetCommandFromStroke(const QString &stroke, const QStringList &onlyDetectCommands) const
{
    // Indexes come in table order, so when two actions share a stroke, the earlier one that passes
    // the filter wins.
    for (const qsizetype i : matchingCommands(stroke)) {
        if (onlyDetectCommands.isEmpty() || onlyDetectCommands.contains(m_commandNames[i]))
            return m_commandNames[i];
    }
    return {};
}

QStringList clsActionAssignment::GetCommandsFromStroke(const QString &stroke,
                                                       const QStringList &onlyDetectCommands) const
{
    const ParsedStroke parsed = parseStroke(stroke);
    QStringList strokes{stroke};
    // The pair is split only when no action, filtered or not, matches it whole. Example: A, then
    // Escape, with nothing assigned to the pair gives KEYBOARD A and KEYBOARD Escape, looked up in
    // turn, so the default map yields EnterLeaveScroll.
    if (parsed.valid && parsed.singles.size() > 1 && matchingCommands(stroke).isEmpty()) {
        strokes.clear();
        for (const QString &single : parsed.singles)
            strokes.append(parsed.mode + kExtractSeparator + single);
    }
    QStringList commands;
    for (const QString &each : std::as_const(strokes)) {
        if (QString command = GetCommandFromStroke(each, onlyDetectCommands); !command.isEmpty())
            commands.append(std::move(command));
    }
    return commands;
}

const QList<qsizetype> &clsActionAssignment::matchingCommands(const QString &stroke) const
{
    // The returned reference points into the memo. It stays valid only until a new stroke is
    // looked up or an assignment changes, so callers use it at once.
    if (const auto known = m_matchesOfStroke.constFind(stroke); known != m_matchesOfStroke.cend())
        return *known;
    // Few different strokes reach a window; a clear now and then keeps the memo small whatever comes.
    constexpr qsizetype kMemoLimit = 512;
    if (m_matchesOfStroke.size() >= kMemoLimit)
        m_matchesOfStroke.clear();
    QList<qsizetype> matching;
    if (const ParsedStroke given = parseStroke(stroke); given.valid) {
        for (qsizetype i = 0; i < m_commandNames.size(); ++i) {
            if (matches(given, m_parsedAssignments[i]))
                matching.append(i);
        }
    }
    return *m_matchesOfStroke.insert(stroke, matching);
}

bool clsActionAssignment::IsStrokeTaken(const QString &strokeMode, int keyCode, int button, int shift,
                                        const QStringList &commands) const
{
    const bool keyboard = strokeMode == kKeyboardStrokeMode;
    // Delta is 0, so a mouse stroke is always a click, never a wheel turn; the field the other
    // mode uses is zeroed.
    const QString single = ConstructSingleStroke(strokeMode, keyboard ? keyCode : 0, keyboard ? 0 : button, 0, shift);
    if (single.isEmpty())
        return false;
    // A full stroke of one single matches only one-single assignments, so a key that is only part
    // of a pair does not count as taken.
    return !GetCommandFromStroke(ConstructFullStroke(strokeMode, {single}), commands).isEmpty();
}

void clsActionAssignment::LoadMapCommandAssignment()
{
    for (qsizetype i = 0; i < m_commandNames.size(); ++i) {
        // An empty or missing value takes the default and writes it back, so after loading, every
        // command has an entry in the store.
        QString value = GetRegistryValue(kApplicationKey, kSection, m_commandNames[i]);
        if (value.isEmpty()) {
            value = m_defaultAssignments[i];
            SaveRegistryValue(kApplicationKey, kSection, m_commandNames[i], value);
        }
        // Goes through SetAssignmentAt so that the parsed copy and the memo follow.
        SetAssignmentAt(i, value);
    }

    // A missing value writes the current one, 2 unless changed; a stored one is clamped to 16 bits
    // but not to the table's values.
    const QString sensitivity = GetRegistryValue(kApplicationKey, kSection, kSensitivityValueName);
    if (sensitivity.isEmpty())
        SaveRegistryValue(kApplicationKey, kSection, kSensitivityValueName, QString::number(m_sensitivityCurrentValue));
    else
        m_sensitivityCurrentValue = clampToInt16(ReadInteger(sensitivity));
}

void clsActionAssignment::SaveMapCommandAssignment() const
{
    for (qsizetype i = 0; i < m_commandNames.size(); ++i)
        SaveRegistryValue(kApplicationKey, kSection, m_commandNames[i], m_assignments[i]);
    SaveRegistryValue(kApplicationKey, kSection, kSensitivityValueName, QString::number(m_sensitivityCurrentValue));
}

QString clsActionAssignment::GetMapAssigment(const QString &command) const
{
    const qsizetype i = m_commandNames.indexOf(command);
    return i < 0 ? QString() : m_assignments[i];
}

QString clsActionAssignment::GetMapDefaultAssigment(const QString &command) const
{
    const qsizetype i = m_commandNames.indexOf(command);
    return i < 0 ? QString() : m_defaultAssignments[i];
}

void clsActionAssignment::SetMapAssignment(const QString &command, const QString &assignment)
{
    const qsizetype i = m_commandNames.indexOf(command);
    if (i >= 0)
        SetAssignmentAt(i, assignment);
}

void clsActionAssignment::SetAssignmentAt(qsizetype index, const QString &assignment)
{
    // The index is not checked: callers pass either one from indexOf that they have tested or one
    // from a loop over the commands.
    m_assignments[index] = assignment;
    m_parsedAssignments[index] = parseStroke(assignment);
    // Cached matches may name the old stroke, so the whole memo is dropped.
    m_matchesOfStroke.clear();
}

QString clsActionAssignment::GetMapMultipleKeySensitivityLabel(int value) const
{
    // Example: 2 gives Med here and 350 below; a value not in the table gives an empty label and
    // 0.
    const qsizetype i = m_sensitivityValues.indexOf(value);
    return i < 0 ? QString() : m_sensitivityLabels[i];
}

int clsActionAssignment::GetMapMultipleKeySensitivityMilisecond(int value) const
{
    const qsizetype i = m_sensitivityValues.indexOf(value);
    return i < 0 ? 0 : m_sensitivityMiliseconds[i];
}

void clsActionAssignment::SetMapMultipleKeySensitivityValue(int value)
{
    // Clamped only to 16 bits, not to the values 1 to 3.
    m_sensitivityCurrentValue = clampToInt16(value);
}

QString clsActionAssignment::GetMapLabel(int key) const
{
    // The first row with the code wins; an unknown code gives an empty label, and below an unknown
    // label gives 0.
    const qsizetype i = m_keyCodes.indexOf(key);
    return i < 0 ? QString() : m_keyLabels[i];
}

int clsActionAssignment::GetMapKey(const QString &label) const
{
    const qsizetype i = m_keyLabels.indexOf(label);
    return i < 0 ? 0 : m_keyCodes[i];
}
