#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <unordered_map>

// Inside Korva's RTF reader: the code pages of RTF text and how their bytes become Unicode.
namespace RtfDetail {

// Code page numbers of the text; kSymbolCodePage and kWingdingsCodePage mark fonts with their own
// glyph order (Symbol and the fonts like it, Wingdings), kDocumentCodePage a font that follows \ansicpg.
constexpr int kDocumentCodePage = 0;
constexpr int kSymbolCodePage = -2;
constexpr int kWingdingsCodePage = -3;

inline bool IsSymbolCodePage(int codePage)
{
    return codePage == kSymbolCodePage || codePage == kWingdingsCodePage;
}

// Word keeps a symbol font's glyph codes in the private use area, at U+F000 + code.
inline bool IsSymbolGlyph(char16_t c)
{
    return c >= 0xF000 && c <= 0xF0FF;
}

// The Unicode character a glyph code of a symbol font draws; 0 when it has none.
char16_t SymbolFontCharacter(uchar code, int codePage);

// A glyph code that marks an item of a list: the character it draws, and a bullet for every glyph
// that draws no list mark, so that no private use character stands for a list mark.
char16_t ListMark(uchar code, int codePage);

// The code page of a \fcharset value; 1 (default) and anything unknown give kDocumentCodePage.
int CodePageOfCharset(int charset);

// The code page whose decoder and lead bytes read text of the given one (a Macintosh double-byte
// code page reads as the Windows one of its script; every other stays).
int ReadableCodePage(int codePage);

inline bool IsDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// True when byte starts a character of two bytes in the double-byte code page.
inline bool IsLeadByte(uchar byte, int codePage)
{
    if (codePage == 932)
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

// Turns bytes of a code page into text; keeps a decoder for every code page it has met.
class CodePageDecoder final
{
public:
    CodePageDecoder() = default;

    QString decode(const QByteArray &bytes, int codePage);

private:
    Q_DISABLE_COPY_MOVE(CodePageDecoder)

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace RtfDetail
