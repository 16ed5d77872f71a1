/*
 * Applies the shortcut table's rules to plain text cells, with no widgets involved: it captures a
 * new shortcut's position from the editor's text and caret, checks a name and key before the
 * dialog may close, shapes the key and Character Index cells, and copies the rows into a marker
 * collection in table order. Callers pass the rows as a list, and each function either returns a
 * value or writes into the markers it is given.
 */
#include "ShortcutRules.h"

#include "clsMarkerCol.h"
#include "numbers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum : int
{
    StringNameMissing = 138,
    StringKeyMissing = 139,
    StringKeyInvalid = 140,
    StringKeyTaken = 141,
};

bool isValidKey(QChar key)
{
    // The key is upper-cased before the range test, so "a" passes as "A", while "é" becomes "É"
    // and fails.
    const char16_t code = key.toUpper().unicode();
    return (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9');
}

} // namespace

ShortcutPosition CaptureShortcutPosition(QStringView text, int caret, int line, int lineLength)
{
    // Clamping the caret to 0..size means a caret past the end gives an empty preview instead of
    // an out-of-range read; a negative lineLength also gives an empty preview.
    const qsizetype start = std::clamp<qsizetype>(caret, 0, text.size());
    QStringView preview = text.mid(start, std::max(0, lineLength));
    // A preview cut just after a high surrogate would hold half a pair, so that last unit is
    // dropped.
    if (!preview.isEmpty() && preview.back().isHighSurrogate())
        preview.chop(1);
    return {QString::number(line + 1), preview.toString(), QString::number(qint64(caret) + 1)};
}

void RebuildMarkers(clsMarkerCol &markers, const QList<ShortcutRow> &rows)
{
    // Removing position 1 each time empties the collection from the front, since later markers
    // move up.
    while (markers.count() > 0)
        markers.Remove(1);
    for (const ShortcutRow &row : rows) {
        clsMarker &marker = markers.Add();
        marker.SetCharShortCut(row.key);
        marker.SetLinePosition(ReadInteger(row.linePosition));
        marker.SetName(row.name);
        marker.SetPreview(row.preview);
        marker.SetSelIndex(ReadInteger(row.charIndex));
    }
    // With current 5 and three rows, current becomes 3; with no rows it becomes 0.
    if (markers.CurrentIndex() > markers.count())
        markers.SetCurrentIndex(markers.count());
}

int ShortcutEntryRefusal(const QString &name, const QString &key, const QList<ShortcutRow> &rows, int editedIndex)
{
    if (name.isEmpty())
        return StringNameMissing;
    if (key.isEmpty())
        return StringKeyMissing;
    if (!isValidKey(key.front()))
        return StringKeyInvalid;
    // The loop counts from 1 so that editedIndex compares directly, and 0 excludes no row; the key
    // match is exact, so "a" and "A" count as different keys.
    for (int index = 1; index <= rows.size(); ++index) {
        if (index != editedIndex && rows[index - 1].key == key)
            return StringKeyTaken;
    }
    return 0;
}

QString UpperCaseKeyText(const QString &typed)
{
    const QString upper = typed.toUpper();
    // "ß" would become "SS", of which the one-character box keeps a letter nobody typed.
    return upper.size() == typed.size() ? upper : typed;
}

QString CharIndexCell(QStringView text)
{
    // With 15 significant digits a value of 5.5 is written "5.5" and 5 is written "5", with no
    // trailing zeros.
    return QString::number(ReadNumber(text) + 0.0, 'g', 15); // + 0.0: never "-0"
}

bool HasPlacedShortcut(const QList<ShortcutRow> &rows)
{
    return std::any_of(rows.begin(), rows.end(),
                       [](const ShortcutRow &row) { return ReadNumber(row.linePosition) != 0; });
}
