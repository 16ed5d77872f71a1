#include "RtfTokenizer.h"

#include <algorithm>
#include <array>

namespace RtfDetail {

namespace {

// Limits that keep hostile input cheap: long names are cut, numbers saturate.
constexpr int kMaxWordLength = 32;
constexpr qint64 kMaxParameter = 2147483647;

bool IsLetter(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Printable ASCII that is neither a brace nor a backslash, by byte: a table, as most of the
// input is such text.
constexpr std::array<bool, 256> kPlainText = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[size_t(c)] = c != '\\' && c != '{' && c != '}';
    return plain;
}();

// Control bytes that are no part of RTF: all but tab and the line ends, which writers put between
// the words of RTF.
constexpr std::array<bool, 256> kControlByte = [] {
    std::array<bool, 256> control{};
    for (int c = 0; c < 0x20; ++c)
        control[size_t(c)] = c != '\t' && c != '\r' && c != '\n';
    return control;
}();

bool IsDigit(uchar c)
{
    return c >= '0' && c <= '9';
}

int HexValue(uchar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Tokenizer::Tokenizer(QByteArrayView rtf)
    : m_pos(reinterpret_cast<const uchar *>(rtf.data()))
    , m_end(reinterpret_cast<const uchar *>(rtf.data()) + rtf.size())
{
}

Token Tokenizer::next()
{
    if (m_pos == m_end)
        return {};
    switch (*m_pos) {
    case '{':
        ++m_pos;
        return {Token::Kind::GroupStart};
    case '}':
        ++m_pos;
        return {Token::Kind::GroupEnd};
    case '\\':
        ++m_pos;
        return readControl();
    default:
        return readText();
    }
}

void Tokenizer::skip(qint64 length)
{
    m_pos += std::clamp<qint64>(length, 0, m_end - m_pos);
}

bool Tokenizer::restIsEmpty() const
{
    return std::all_of(m_pos, m_end,
                       [](uchar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0 || c == '}'; });
}

Token Tokenizer::readControl()
{
    if (m_pos == m_end) // a backslash at the end
        return {};
    if (IsLetter(*m_pos))
        return readWord();
    const uchar symbol = *m_pos++;
    if (symbol == '\'')
        return readHexByte();
    Token token{Token::Kind::Symbol};
    token.symbol = symbol;
    return token;
}

Token Tokenizer::readWord()
{
    Token token{Token::Kind::Word};
    const uchar *nameStart = m_pos;
    while (m_pos < m_end && IsLetter(*m_pos))
        ++m_pos;
    token.name = std::string_view(reinterpret_cast<const char *>(nameStart),
                                  size_t(std::min<ptrdiff_t>(m_pos - nameStart, kMaxWordLength + 1)));
    bool negative = false;
    qint64 magnitude = 0; // saturates: RTF numbers have at most 10 digits, input may have more
    if (m_pos + 1 < m_end && *m_pos == '-' && IsDigit(m_pos[1])) {
        negative = true;
        ++m_pos;
    }
    while (m_pos < m_end && IsDigit(*m_pos)) {
        token.hasParameter = true;
        magnitude = std::min(magnitude * 10 + (*m_pos - '0'), kMaxParameter + 1);
        ++m_pos;
    }
    if (m_pos < m_end && *m_pos == ' ')
        ++m_pos;
    token.parameter = int(std::clamp(negative ? -magnitude : magnitude, -kMaxParameter - 1, kMaxParameter));
    return token;
}

Token Tokenizer::readHexByte()
{
    Token token{Token::Kind::HexByte};
    token.parameter = -1;
    if (m_pos < m_end && HexValue(*m_pos) >= 0) {
        token.parameter = HexValue(*m_pos++);
        if (m_pos < m_end && HexValue(*m_pos) >= 0)
            token.parameter = token.parameter * 16 + HexValue(*m_pos++);
    }
    return token;
}

// Plain ASCII, the bulk of most files, comes in tokens of its own that go straight to the text.
Token Tokenizer::readText()
{
    const uchar *const start = m_pos;
    const uchar *end = start;
    Token token{Token::Kind::PlainText};
    while (end < m_end && kPlainText[*end])
        ++end;
    if (end == start) {
        token.kind = Token::Kind::Text;
        for (; end < m_end && *end != '\\' && *end != '{' && *end != '}'; ++end)
            m_sawControlBytes = m_sawControlBytes || kControlByte[*end];
    }
    token.text = std::span<const uchar>(start, end);
    m_pos = end;
    return token;
}

} // namespace RtfDetail
