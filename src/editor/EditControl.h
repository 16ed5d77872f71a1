#pragma once

#include <QPoint>

class RichTextBox;

// The editor's line and selection services in the form the prompter's commands, the line capture
// and the shortcuts use them. Positions are Text positions (a paragraph break counts two).

// Selects start..end (the caret at end); end -1 selects to the end of the text, start -1 only
// drops the selection, leaving the caret where it is.
void SetSelection(RichTextBox &window, int start, int end);
int GetLineCount(const RichTextBox &window);
// The first position of the display line (line -1: the caret's line); -1 for a line that does not
// exist.
int GetLineIndex(const RichTextBox &window, int line);
// The length of the display line holding charIndex, without its paragraph break; charIndex -1
// stands for the first position of `line`. 0 for a line that does not exist.
int GetLineLength(const RichTextBox &window, int line, int charIndex);
int LineFromChar(const RichTextBox &txtPrompt, int charIndex);
// The client coordinates of the character's top-left corner.
QPoint GetCharPosition(const RichTextBox &window, int charIndex);
// Puts the caret at the text position nearest the client point (x, y) and scrolls it into view.
void PlaceCaret(RichTextBox &window, int x, int y);
