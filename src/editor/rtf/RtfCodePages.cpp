#include "RtfCodePages.h"

#include <utility>
#include <vector>

namespace RtfDetail {

namespace {

// \fcharset values and the code pages of their text; 1 (default) and anything unknown follow \ansicpg.
constexpr std::pair<int, int> kCharsetCodePages[] = {
    {0, 1252},   {2, kSymbolCodePage}, {77, 10000}, {128, 932},  {129, 949},  {134, 936},
    {136, 950},  {161, 1253},          {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251},          {222, 874},  {238, 1250}, {255, 437}};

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
    case 65001:
        return {"UTF-8"};
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return {"windows-" + QByteArray::number(codePage)};
        return {"windows-1252"};
    }
}

// Symbol fonts have no Unicode code page: their bytes go to the private use area as on Windows,
// but for the bullet that every bulleted list uses.
QString DecodeSymbols(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const uchar c = uchar(byte);
        if (c == 0xB7)
            text.append(QChar(0x2022));
        else if (c >= 0x80)
            text.append(QChar(0xF000 + c));
        else
            text.append(QLatin1Char(char(c)));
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
            return codePage;
    }
    return kDocumentCodePage;
}

QString CodePageDecoder::decode(const QByteArray &bytes, int codePage)
{
    if (codePage == kSymbolCodePage)
        return DecodeSymbols(bytes);
    auto found = m_decoders.find(codePage);
    if (found == m_decoders.end())
        found = m_decoders.emplace(codePage, MakeDecoder(codePage)).first;
    return found->second->decode(bytes);
}

} // namespace RtfDetail
