#pragma once

#include "RtfCodePages.h"
#include "RtfGroupState.h"
#include "Twips.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <limits>
#include <optional>
#include <span>
#include <vector>

class QTextCursor;

// Inside Korva's RTF reader: the editor's document made of what the parser reads.
namespace RtfDetail {

// Inserts text, paragraphs and their formats at the cursor. Text of one character state is
// gathered and inserted with one call; formats are made once for every state the RTF uses. The
// font and colour tables give the formats' fonts, colours and code pages.
class DocumentBuilder final
{
public:
    // Inserts at the cursor, whose selection is removed already.
    DocumentBuilder(QTextCursor &cursor, const TwipScale &scale);

    void setAnsiCodePage(int codePage) { m_ansiCodePage = ReadableCodePage(codePage); }
    void setDefaultFont(int font) { m_defaultFont = font; }

    // \fonttbl: for each font its index, charset or code page and name, which ends in ';' or
    // with the font's group.
    void startFontTable();
    void startFont(int index);
    void setFontCharset(int charset) { m_fontDraft.charset = charset; }
    void setFontCodePage(int codePage) { m_fontDraft.codePage = ReadableCodePage(codePage); }
    void appendFontNameText(std::span<const uchar> text);
    void appendFontNameCharacter(char16_t c);
    void appendFontNameByte(uchar byte);
    void endFont();

    // \colortbl: red, green and blue of each entry, which ends in ';'; an empty entry is no colour.
    void startColorTable();
    void setRed(int value) { setChannel(m_colorDraft.red, value); }
    void setGreen(int value) { setChannel(m_colorDraft.green, value); }
    void setBlue(int value) { setChannel(m_colorDraft.blue, value); }
    void appendColorTableText(std::span<const uchar> text);
    void endColorTable();

    // Text in the character state chars: printable ASCII, any bytes of RTF text, a character, a
    // byte of the font's code page.
    void appendPlainText(std::span<const uchar> text, const CharState &chars);
    void appendText(std::span<const uchar> text, const CharState &chars);
    void appendCharacter(char16_t c, const CharState &chars);
    void appendByte(uchar byte, const CharState &chars);
    bool awaitingTrailByte() const { return m_awaitingTrailByte; }

    void endCell(const CharState &chars);
    void endParagraph(const ParagraphState &paragraph);
    bool paragraphHasContent() const { return m_paragraphHasContent; }
    // Inserts the text still waiting and settles the format of the last paragraph, which has no
    // paragraph mark; paragraphFormatsGiven: the RTF gave any paragraph format, formatsSinceMark:
    // it gave one after its last paragraph mark.
    void finish(const ParagraphState &paragraph, bool paragraphFormatsGiven, bool formatsSinceMark);

private:
    Q_DISABLE_COPY_MOVE(DocumentBuilder)

    struct FontEntry
    {
        QString name;
        int codePage = kDocumentCodePage;
    };

    int fontDraftCodePage() const;
    void decodeFontBytes();
    void setChannel(int &channel, int value);
    void commitColor();

    void appendAscii(std::span<const uchar> text, const CharState &chars);
    void appendSymbols(std::span<const uchar> codes, const CharState &chars);
    int symbolCodePageOf(int font);
    char16_t drawnCharacter(char16_t glyph, const CharState &chars);
    void beginText(const CharState &chars);
    void continueText(const CharState &state);
    void decodeBytes();
    void flushText();

    const FontEntry *fontEntry(int index) const;
    int codePageOf(int font) const;
    const QTextCharFormat &charFormat(const CharState &state);
    QColor color(int index) const;
    const QTextBlockFormat &blockFormat(const ParagraphState &paragraph);

    QTextCursor &m_cursor;
    const double m_twipsPerPixelX;
    const double m_twipsPerPixelY;
    CodePageDecoder m_decoder;

    int m_ansiCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    struct
    {
        int index = 0;
        int charset = 1;
        int codePage = 0;
        bool open = false;
        QString name;
        QByteArray bytes;
    } m_fontDraft;
    std::vector<QColor> m_colors;
    struct
    {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool given = false;
    } m_colorDraft;

    // Text waiting for one insertText call, all of the character state m_textState.
    QString m_text;
    QByteArray m_bytes; // code page bytes not yet decoded, after m_text
    int m_bytesCodePage = 1252;
    bool m_awaitingTrailByte = false;
    bool m_textNeedsCleaning = false;
    CharState m_textState;

    bool m_cellPending = false;         // a table cell ended: a tab goes before more text of the row
    bool m_paragraphHasContent = false; // since the last paragraph mark

    // The font last asked whether it is a symbol font, and its code page when it is one, else 0.
    int m_symbolQueryFont = std::numeric_limits<int>::min();
    int m_symbolQueryCodePage = 0;

    QHash<CharState, QTextCharFormat> m_charFormats;
    ParagraphState m_blockState;
    QTextBlockFormat m_blockFormat;
    bool m_haveBlockFormat = false;
    const QTextBlockFormat m_tailFormat;          // the format the cursor's paragraph had
    std::optional<ParagraphState> m_blockCarries; // the format the cursor's block has, when the RTF gave it
};

} // namespace RtfDetail
