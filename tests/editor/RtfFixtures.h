#pragma once

// Shared by the RTF tests: the fixtures in data/, the runs in them that must carry a format, and
// ways to compare documents and texts.

#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

struct RtfFixture
{
    QString name;    // data/<name>.rtf, with LibreOffice's text export in data/<name>.txt
    bool hasTable;   // LibreOffice puts table cells on lines of their own, Korva separates them with tabs
    bool loReadable; // LibreOffice refuses files that are cut short
};

// Every fixture.
QList<RtfFixture> RtfFixtures();

// A run of a fixture and the format it must have, e.g. "bold !italic size=14 color=#c00000
// align=center li=1440 sl=360m" (see CheckFormat).
struct FormatMark
{
    QString fixture;
    QString text;
    QString format;
};

QList<FormatMark> FormatMarks();

// Test data rows: one per fixture (columns "name", "hasTable"), one per format mark (columns
// "name", "text", "marks").
void AddFixtureRows();
void AddFormatMarkRows();

// The document's text with line separators and paragraph marks as they are.
QString DocumentText(const QTextDocument &document);

// Text as compared with LibreOffice's text export: line ends unified (CR LF, CR, U+2028, U+2029),
// a byte order mark, optional hyphens (Korva drops them) and blanks at either end of a line
// removed, tabs as blanks or, with cellsOnLines, as line
// breaks, and no empty lines at the end.
QString NormalizedText(QString text, bool cellsOnLines);

// A text export of LibreOffice: UTF-8 in which LibreOffice keeps the Symbol font's glyph code of
// the bullet (U+F0B7) where the editor holds the bullet it draws.
QString LibreOfficeText(const QByteArray &exported);

// Empty when the first occurrence of text in the document has one character format throughout
// and its format and its paragraph's match the marks; else what differs. Tokens: bold, italic,
// underline, strike (a leading ! for "not"), font=, size= (points), color=, background= (#rrggbb
// or none), align= (left, right, center, justify), li=, ri=, fi=, sb=, sa= (twips at 15 twips per
// pixel), sl= (twips, with a trailing m for a multiple of 240). Multiples may be off by
// multipleTolerance twips: LibreOffice keeps them in whole percents.
QString CheckFormat(const QTextDocument &document, const QString &text, const QString &marks,
                    int multipleTolerance = 0);

// One line per paragraph and per run of one format: the document as the tests compare it.
QStringList DescribeDocument(const QTextDocument &document);

// Empty when both documents have the same paragraphs and runs with equal formats; else the first
// difference.
QString CompareDocuments(const QTextDocument &expected, const QTextDocument &actual);
