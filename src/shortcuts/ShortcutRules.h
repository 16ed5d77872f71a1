#pragma once

#include <QList>
#include <QString>

class clsMarkerCol;

// The rules of the shortcut table, apart from its widgets. The table (lvwShortcut) is the master
// copy of the shortcuts; every cell is text, as typed, loaded or captured.

// One row of the table: its five cells in column order.
struct ShortcutRow
{
    QString name;         // "Shortcut Name"
    QString key;          // "Shortcut Key": one character, A-Z or 0-9 when made through the dialog
    QString linePosition; // "Line Position": 1-based display line
    QString preview;      // "Text Preview"
    QString charIndex;    // "Character Index": 1-based position in the script's text

    friend bool operator==(const ShortcutRow &, const ShortcutRow &) = default;
};

// The three position cells of a new shortcut.
struct ShortcutPosition
{
    QString linePosition;
    QString preview;
    QString charIndex;

    friend bool operator==(const ShortcutPosition &, const ShortcutPosition &) = default;
};

// The position of a shortcut made with the caret at `caret` (0-based, in the editor's Text, where
// a paragraph break counts two), on 0-based display line `line` of `lineLength` characters. The
// preview starts at the caret and runs for lineLength characters, on past the line's end if need
// be, cut at the end of the text and never inside a surrogate pair.
ShortcutPosition CaptureShortcutPosition(QStringView text, int caret, int line, int lineLength);

// Makes `markers` one record per row in table order, keeping CurrentIndex unless it exceeds the
// new count, which it then becomes.
void RebuildMarkers(clsMarkerCol &markers, const QList<ShortcutRow> &rows);

// The string number of the first thing wrong with a shortcut's name and key, 0 when they are
// fine: an empty name (138), an empty key (139), a key that is not A-Z or 0-9 (140), a key another
// row has (141). The row numbered `editedIndex` (1-based; 0 for none) is not compared.
int ShortcutEntryRefusal(const QString &name, const QString &key, const QList<ShortcutRow> &rows, int editedIndex);

// The key box shows a typed character in upper case, when that is one character.
QString UpperCaseKeyText(const QString &typed);

// The Character Index cell written back from the dialog: its numeric value as a plain number.
QString CharIndexCell(QStringView text);

// True when a row's Line Position reads as a number other than 0, so that rewrapping the text
// may move its line.
bool HasPlacedShortcut(const QList<ShortcutRow> &rows);
