/*
 * Free functions that hand the editor's line and selection services on to RichTextBox. Only
 * SetSelection converts Text positions to document positions itself; the line functions pass Text
 * positions to RichTextBox, which converts them.
 */
#include "EditControl.h"

#include "RichTextBox.h"
#include "TextPositions.h"

#include <QTextCursor>

void SetSelection(RichTextBox &window, int start, int end)
{
    const QTextDocument &document = *window.document();
    QTextCursor cursor = window.textCursor();
    if (start < 0) {
        cursor.clearSelection();
    } else {
        cursor.setPosition(DocumentPositionOf(document, start));
        // The anchor is set first and kept by the second move, so the caret ends at end.
        cursor.setPosition(DocumentPositionOf(document, end < 0 ? TextLength(document) : end), QTextCursor::KeepAnchor);
    }
    window.setTextCursor(cursor);
}

int GetLineCount(const RichTextBox &window)
{
    return window.GetLineCount();
}

int GetLineIndex(const RichTextBox &window, int line)
{
    return window.GetLineIndex(line < 0 ? window.GetLineFromChar(window.SelStart()) : line);
}

int GetLineLength(const RichTextBox &window, int line, int charIndex)
{
    if (charIndex == -1)
        charIndex = GetLineIndex(window, line);
    // A line that GetLineIndex cannot find gives -1 here, and so length 0 without asking the
    // window.
    return charIndex < 0 ? 0 : window.GetLineLength(charIndex);
}

int LineFromChar(const RichTextBox &txtPrompt, int charIndex)
{
    return txtPrompt.GetLineFromChar(charIndex);
}

QPoint GetCharPosition(const RichTextBox &window, int charIndex)
{
    return window.GetCharPosition(charIndex);
}

void PlaceCaret(RichTextBox &window, int x, int y)
{
    window.setTextCursor(window.cursorForPosition(QPoint(x, y)));
    window.ensureCursorVisible();
}
