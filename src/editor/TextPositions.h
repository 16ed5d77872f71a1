#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;
class QTextLayout;

// The editor's Text separates paragraphs with CR LF and shows a line break inside a paragraph
// (U+2028 in the document) as a vertical tab; its positions count those characters. The
// document counts one position per paragraph break. These are the only conversions between the
// two.

// The Text position of a document position.
int TextPositionOf(const QTextDocument &document, int documentPosition);

// The document position of a Text position; a position between the CR and the LF of a paragraph
// break goes to the end of that paragraph, positions beyond the text to its end.
int DocumentPositionOf(const QTextDocument &document, int textPosition);

// The length of Text.
int TextLength(const QTextDocument &document);

// Text of the document positions from..to.
QString TextOfRange(const QTextDocument &document, int from, int to);

// Text written by a caller (CR LF, CR or LF between paragraphs, vertical tab for a line break) in
// the form QTextCursor::insertText turns into paragraphs and line breaks.
QString DocumentTextOf(const QString &text);

// The layout of a block: the document lays its blocks out lazily, so this lays it out first.
QTextLayout *LaidOut(const QTextDocument &document, const QTextBlock &block);
