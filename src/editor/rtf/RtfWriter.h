#pragma once

#include "Twips.h"

#include <QByteArray>

class QTextDocument;

// Korva's RTF writer: the editor's document as RTF that Word, WordPad and LibreOffice read back
// with the same text and formats (the formats RtfReader.h lists). Plain 7-bit output: characters
// beyond ASCII are written as \u escapes. Every run is written with a font and a size: those it
// lacks come from the document's default font. Indents and spacing are rounded to whole twips,
// sizes to half points; line spacing that RTF cannot say (LineDistanceHeight) is left out, and so
// are images (U+FFFC) and control characters. ReadRtf reads the output back to the same document.

// The whole document. The last paragraph has no \par: its \pard opens it, so that ReadRtfDocument
// keeps it even when it is empty.
QByteArray WriteRtf(const QTextDocument &document, const TwipScale &scale = {});

// The document positions from..to (a selection, in either order, clamped to the document);
// paragraphs cut by the range keep their format, and a paragraph mark inside the range is a \par.
QByteArray WriteRtf(const QTextDocument &document, int from, int to, const TwipScale &scale = {});
