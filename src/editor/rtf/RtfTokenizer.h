#pragma once

#include <QByteArrayView>

#include <span>
#include <string_view>

// Inside Korva's RTF reader: RTF split into braces, control words and symbols, and text.
namespace RtfDetail {

struct Token
{
    enum class Kind : quint8
    {
        End,        // the input is used up
        GroupStart, // {
        GroupEnd,   // }
        Word,       // \name with an optional number: name, hasParameter, parameter
        Symbol,     // \ and a character that is not a letter (\~, \*, \{, ...): symbol
        HexByte,    // \'hh: parameter, the byte, or -1 when no hex digit follows
        PlainText,  // printable ASCII: text
        Text        // anything else up to the next \, { or }: text
    };
    Kind kind = Kind::End;
    std::string_view name = {}; // at most 33 letters: a longer name is unknown all the same
    bool hasParameter = false;
    int parameter = 0; // clamped to int
    uchar symbol = 0;
    std::span<const uchar> text = {};
};

// Reads the tokens of RTF one by one and knows nothing of groups and destinations: the parser
// tells it to skip the data of \bin, which is not RTF.
class Tokenizer final
{
public:
    explicit Tokenizer(QByteArrayView rtf);

    Token next();

    // Goes over the given number of bytes, the data of \binN; never beyond the end.
    void skip(qint64 length);

    // Control bytes came in the text read so far (any but tab and line ends): bytes that no RTF
    // writer puts outside \bin data, a sign of binary junk.
    bool sawControlBytes() const { return m_sawControlBytes; }
    // What is left of the input is only blanks, NUL bytes and closing braces: nothing to read.
    bool restIsEmpty() const;

private:
    Q_DISABLE_COPY_MOVE(Tokenizer)

    Token readControl();
    Token readWord();
    Token readHexByte();
    Token readText();

    const uchar *m_pos;
    const uchar *const m_end;
    bool m_sawControlBytes = false;
};

} // namespace RtfDetail
