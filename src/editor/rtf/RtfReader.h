#pragma once

#include "Twips.h"

#include <QByteArrayView>

class QTextCursor;
class QTextDocument;

// Korva's RTF reader: the RTF that Word, WordPad, LibreOffice and newsroom systems write, turned
// into the editor's document. It reads any input without crashing, hanging or growing without
// bound; what it cannot understand it skips.
//
// How RTF maps onto the document:
// - characters: font (QTextCharFormat::fontFamilies, one entry; none when the RTF has no font
//   table), size in points (\fs / 2), bold (font weight Bold or Normal), italic, underline (every
//   \ul kind), strike-through (\strike, \striked1), colour (foreground; \cf0 or a missing entry
//   clears it), highlight (\highlight, \cb, \chcbpat: background);
// - paragraphs: alignment (\ql left, \qr right, \qc centre, \qj justify), left, right and
//   first-line indents (\li, \ri, \fi: leftMargin, rightMargin, textIndent), space before and
//   after (\sb, \sa: topMargin, bottomMargin), line spacing (\sl with \slmult: a multiple is
//   ProportionalHeight in percent, \sl > 0 MinimumHeight, \sl < 0 FixedHeight), all converted
//   from twips to pixels with the given scale, unrounded; every paragraph carries all of them;
// - \par ends a paragraph, and so do \page and \sect unless the paragraph is still empty; \line
//   is U+2028 inside it, \tab a tab character;
// - tables become text: a tab between cells, a paragraph per row; fields give their result,
//   objects their \result; list numbers (\listtext, \pntext) stay as text; pictures, shapes,
//   headers, footers, footnotes, comments and {\*...} destinations are left out;
// - text in code pages (\ansicpg, \fcharset, \cpg; double-byte ones too) and \u becomes
//   Unicode; Symbol and Wingdings glyphs (bytes of \fcharset2 fonts, \u in U+F0xx) become the
//   characters they draw where Korva knows them (Symbol's letters are Greek), else stay at U+F0xx
//   as on Windows; a list mark never stays in the private use area, it is a bullet at worst;
// - \chftn, a note's reference mark, is its number (1, 2, 3 in the order of the text);
// - every run carries its whole character format, so a document read from RTF does not depend
//   on the editor's default format.

// Whether a document was read whole, or was damaged and read as far as it could be.
enum class ReadIntegrity
{
    Whole,
    Damaged,
};

// True when data starts like an RTF document: "{\rtf", after optional white space, with blanks and
// line breaks allowed between the brace and \rtf.
bool IsRtf(QByteArrayView data);

// Inserts the RTF document at the cursor (replacing its selection), with its formats, as one
// undo step; the first paragraph's format goes to the cursor's paragraph. The text after the
// cursor keeps its paragraph's format unless the RTF's last paragraph has text and the RTF gives
// paragraph formats (a snippet of plain runs leaves the paragraph alone). Leaves the cursor after
// the inserted content.
void ReadRtf(QByteArrayView rtf, QTextCursor &cursor, const TwipScale &scale = {});

// Replaces the document's content with the RTF document. Word, WordPad and LibreOffice end the
// last paragraph with \par too: the empty paragraph after a final \par is not part of the
// document, unless the RTF opens it with a paragraph format (\pard), as WriteRtf does.
// A damaged RTF (cut short, braces out of balance, binary junk) gives what could be read.
ReadIntegrity ReadRtfDocument(QByteArrayView rtf, QTextDocument &document, const TwipScale &scale = {});
