#include "RtfCodePages.h"

#include <span>
#include <utility>
#include <vector>

namespace RtfDetail {

namespace {

// \fcharset values and the code pages of their text; 1 (default) and anything unknown follow \ansicpg.
// 77 to 89 are the Macintosh ones.
constexpr std::pair<int, int> kCharsetCodePages[] = {
    {0, 1252},   {2, kSymbolCodePage}, {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008}, {81, 10002},
    {83, 10005}, {84, 10004},          {85, 10006}, {86, 10081}, {87, 10021}, {88, 10029}, {89, 10007},
    {128, 932},  {129, 949},           {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256},          {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437}};

// The Macintosh double-byte code pages are read as the Windows ones of their scripts, whose
// decoders and lead bytes cover them.
constexpr std::pair<int, int> kMacDoubleByteCodePages[] = {{10001, 932}, {10002, 950}, {10003, 949}, {10008, 936}};

// Names under which Qt (with ICU) knows a code page, best first; unknown ones read as 1252.
std::vector<QByteArray> DecoderNames(int codePage)
{
    switch (codePage) {
    case 874:
        return {"windows-874", "TIS-620"};
    case 932:
        return {"windows-31j", "Shift_JIS"};
    case 936:
        return {"GBK", "windows-936"};
    case 949:
        return {"windows-949", "EUC-KR"};
    case 950:
        return {"Big5", "windows-950"};
    case 437:
    case 850:
        return {"IBM" + QByteArray::number(codePage)};
    case 10000:
        return {"macintosh"};
    case 10006:
        return {"x-mac-greek"};
    case 10007:
        return {"x-mac-cyrillic"};
    case 10029:
        return {"x-mac-centraleurroman", "x-mac-ce"};
    case 10081:
        return {"x-mac-turkish"};
    case 65001:
        return {"UTF-8"};
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return {"windows-" + QByteArray::number(codePage)};
        return {"windows-1252"};
    }
}

// The Symbol font's glyphs from the space on, as Word draws them: Greek letters where the Latin
// ones stand, mathematical signs, arrows and card suits; 0 for the codes it leaves empty.
constexpr char16_t kSymbolGlyphs[] =
    u" !\u2200#\u2203%&\u220B()\u2217+,\u2212./0123456789:;<=>?"
    u"\u2245\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B\u039C\u039D\u039F"
    u"\u03A0\u0398\u03A1\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396[\u2234]\u22A5_"
    u"\u203E\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9\u03D5\u03BA\u03BB\u03BC\u03BD\u03BF"
    u"\u03C0\u03B8\u03C1\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6{|}\u223C";

constexpr std::pair<uchar, char16_t> kSymbolHighGlyphs[] = {
    {0xA0, 0x20AC}, {0xA1, 0x03D2}, {0xA2, 0x2032}, {0xA3, 0x2264}, {0xA4, 0x2044}, {0xA5, 0x221E}, {0xA6, 0x0192},
    {0xA7, 0x2663}, {0xA8, 0x2666}, {0xA9, 0x2665}, {0xAA, 0x2660}, {0xAB, 0x2194}, {0xAC, 0x2190}, {0xAD, 0x2191},
    {0xAE, 0x2192}, {0xAF, 0x2193}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xB2, 0x2033}, {0xB3, 0x2265}, {0xB4, 0x00D7},
    {0xB5, 0x221D}, {0xB6, 0x2202}, {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260}, {0xBA, 0x2261}, {0xBB, 0x2248},
    {0xBC, 0x2026}, {0xC0, 0x2135}, {0xC5, 0x2295}, {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xD1, 0x2207},
    {0xD2, 0x00AE}, {0xD3, 0x00A9}, {0xD4, 0x2122}, {0xD5, 0x220F}, {0xD6, 0x221A}, {0xD7, 0x22C5}, {0xD8, 0x00AC},
    {0xD9, 0x2227}, {0xDA, 0x2228}, {0xDB, 0x21D4}, {0xDE, 0x21D2}, {0xE0, 0x25CA}, {0xE5, 0x2211}, {0xF2, 0x222B}};

// The Wingdings glyphs that lists use, as the usual list marks.
constexpr std::pair<uchar, char16_t> kWingdingsGlyphs[] = {
    {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6}, {0x76, 0x2756},
    {0x9F, 0x2022}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xFC, 0x2713}, {0xFB, 0x2717}};

char16_t Lookup(std::span<const std::pair<uchar, char16_t>> table, uchar code)
{
    for (const auto &[known, character] : table) {
        if (known == code)
            return character;
    }
    return 0;
}

QString DecodeSymbols(const QByteArray &bytes, int codePage)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const uchar code = uchar(byte);
        const char16_t character = SymbolFontCharacter(code, codePage);
        text.append(QChar(character ? character : char16_t(0xF000 + code)));
    }
    return text;
}

std::unique_ptr<QStringDecoder> MakeDecoder(int codePage)
{
    auto decoder = std::make_unique<QStringDecoder>();
    for (const QByteArray &name : DecoderNames(codePage)) {
        *decoder = QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
        if (decoder->isValid())
            break;
    }
    if (!decoder->isValid())
        *decoder = QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
    return decoder;
}

} // namespace

int CodePageOfCharset(int charset)
{
    for (const auto &[known, codePage] : kCharsetCodePages) {
        if (known == charset)
            return ReadableCodePage(codePage);
    }
    return kDocumentCodePage;
}

int ReadableCodePage(int codePage)
{
    for (const auto &[mac, windows] : kMacDoubleByteCodePages) {
        if (mac == codePage)
            return windows;
    }
    return codePage;
}

char16_t SymbolFontCharacter(uchar code, int codePage)
{
    if (codePage == kWingdingsCodePage)
        return Lookup(kWingdingsGlyphs, code);
    if (code >= 0x20 && code < 0x20 + std::size(kSymbolGlyphs) - 1)
        return kSymbolGlyphs[code - 0x20];
    return Lookup(kSymbolHighGlyphs, code);
}

char16_t ListMark(uchar code, int codePage)
{
    // Word's bullets of the first and third list level, whatever font the list text names
    if (code == 0xB7 || code == 0xA7)
        return 0x2022;
    const char16_t character = IsSymbolCodePage(codePage) ? SymbolFontCharacter(code, codePage) : 0;
    return character ? character : char16_t(0x2022);
}

QString CodePageDecoder::decode(const QByteArray &bytes, int codePage)
{
    if (IsSymbolCodePage(codePage))
        return DecodeSymbols(bytes, codePage);
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end())
        found = m_decoders.emplace(codePage, MakeDecoder(codePage)).first;
    return found->second->decode(bytes);
}

} // namespace RtfDetail
