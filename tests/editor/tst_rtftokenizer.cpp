/*
 * Checks the RTF tokenizer by rendering each token as a short word and comparing the joined words
 * with an expected string. Tokens pulls tokens from next() until the End token, Describe renders
 * each kind, and Visible renders text bytes. The second test reads the \bin word and then calls
 * skip() with different lengths to check where reading resumes.
 */
#include "RtfTokenizer.h"

#include <QTest>

using namespace Qt::StringLiterals;
using RtfDetail::Token;
using RtfDetail::Tokenizer;

namespace {

// Bytes 0x20 to 0x7E appear as themselves; any other byte becomes \x and two lowercase hex digits,
// so 0xE9 gives \xe9 and a carriage return gives \x0d.
QString Visible(std::span<const uchar> text)
{
    QString visible;
    for (const uchar c : text)
        visible += c >= 0x20 && c < 0x7F ? QString(QLatin1Char(char(c))) : u"\\x%1"_s.arg(c, 2, 16, QLatin1Char('0'));
    return visible;
}

QString Describe(const Token &token)
{
    switch (token.kind) {
    case Token::Kind::End:
        return u"end"_s;
    case Token::Kind::GroupStart:
        return u"{"_s;
    case Token::Kind::GroupEnd:
        return u"}"_s;
    case Token::Kind::Word:
        // The parameter is shown only when hasParameter is set, so \i0 and \i stay distinct in the
        // expected strings.
        return u'\\' + QString::fromLatin1(token.name) +
               (token.hasParameter ? QString::number(token.parameter) : QString());
    case Token::Kind::Symbol:
        return u"symbol["_s + QLatin1Char(char(token.symbol)) + u']';
    case Token::Kind::HexByte:
        return u"hex["_s + QString::number(token.parameter) + u']';
    case Token::Kind::PlainText:
        return u"plain["_s + Visible(token.text) + u']';
    case Token::Kind::Text:
        return u"text["_s + Visible(token.text) + u']';
    }
    return u"?"_s;
}

// The tokens of rtf up to the end, one word each.
QString Tokens(const QByteArray &rtf)
{
    Tokenizer tokenizer(rtf);
    QStringList tokens;
    // The End token is never described, so input with no tokens gives an empty string.
    for (Token token = tokenizer.next(); token.kind != Token::Kind::End; token = tokenizer.next())
        tokens << Describe(token);
    return tokens.join(u' ');
}

} // namespace

class RtfTokenizerTest : public QObject
{
    Q_OBJECT

private slots:
    void input_givesTokens_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("tokens");
        // groups and words
        QTest::addRow("group") << "{\\rtf1 x}"_ba << u"{ \\rtf1 plain[x] }"_s;
        QTest::addRow("words in a row") << "\\b\\i0\\ul"_ba << u"\\b \\i0 \\ul"_s;
        // Only the first space after a word is eaten as its delimiter; the second space stays in
        // the plain text.
        QTest::addRow("one space ends a word") << "\\b  two"_ba << u"\\b plain[ two]"_s;
        QTest::addRow("other characters end a word") << "\\u233?\\par;"_ba << u"\\u233 plain[?] \\par plain[;]"_s;
        QTest::addRow("negative parameter") << "\\li-360 x"_ba << u"\\li-360 plain[x]"_s;
        QTest::addRow("minus without a digit") << "\\li-x"_ba << u"\\li plain[-x]"_s;
        QTest::addRow("minus at the end") << "\\li-"_ba << u"\\li plain[-]"_s;
        // Parameters beyond int are expected to clamp to the int limits rather than wrap.
        QTest::addRow("parameter beyond int")
            << "\\fs99999999999999999999 \\li-99999999999"_ba << u"\\fs2147483647 \\li-2147483648"_s;
        QTest::addRow("long word cut after 33 letters")
            << QByteArray("\\" + QByteArray(100, 'x') + "1 y") << u"\\"_s + QString(33, u'x') + u"1 plain[y]"_s;
        QTest::addRow("backslash at the end") << "a\\"_ba << u"plain[a]"_s;
        // symbols and bytes
        QTest::addRow("symbols") << "\\~\\*\\{\\}\\\\\\-"_ba
                                 << u"symbol[~] symbol[*] symbol[{] symbol[}] symbol[\\] symbol[-]"_s;
        QTest::addRow("digit after a backslash is a symbol") << "\\1"_ba << u"symbol[1]"_s;
        QTest::addRow("hex byte") << "\\'e9\\'C4"_ba << u"hex[233] hex[196]"_s;
        QTest::addRow("hex byte takes two digits") << "\\'e9f"_ba << u"hex[233] plain[f]"_s;
        QTest::addRow("half a hex byte") << "\\'4"_ba << u"hex[4]"_s;
        // A hex escape with no hex digit gives parameter -1 and leaves the following bytes as
        // text.
        QTest::addRow("hex byte without digits") << "\\'zz"_ba << u"hex[-1] plain[zz]"_s;
        QTest::addRow("hex byte at the end") << "\\'"_ba << u"hex[-1]"_s;
        // text
        QTest::addRow("printable ASCII") << "Hello, world!{"_ba << u"plain[Hello, world!] {"_s;
        QTest::addRow("line ends go to the next brace or backslash")
            << "ab\r\ncd\\par"_ba << u"plain[ab] text[\\x0d\\x0acd] \\par"_s;
        QTest::addRow("8-bit text") << "caf\xe9s}"_ba << u"plain[caf] text[\\xe9s] }"_s;
        QTest::addRow("DEL is not printable") << "a\x7f"_ba << u"plain[a] text[\\x7f]"_s;
        QTest::addRow("NUL") << QByteArray("a\0b", 3) << u"plain[a] text[\\x00b]"_s;
    }
    void input_givesTokens()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, tokens);
        QCOMPARE(Tokens(rtf), tokens);
    }

    void skip_goesOverBinaryData_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("next");
        QTest::addRow("within the input") << qint64(3) << u"plain[x]"_s;
        QTest::addRow("nothing") << qint64(0) << u"symbol[\\]"_s;
        QTest::addRow("negative") << qint64(-5) << u"symbol[\\]"_s;
        QTest::addRow("beyond the end") << qint64(999999999999) << u"end"_s;
    }
    void skip_goesOverBinaryData()
    {
        QFETCH(qint64, length);
        QFETCH(QString, next);
        // After \bin3 and its delimiting space, the three bytes backslash, backslash, brace come
        // before x. Skipping 3 lands on x, while 0 or a negative length leaves the escaped
        // backslash next, and a length past the end gives End.
        const QByteArray rtf = "\\bin3 \\\\}x"_ba;
        Tokenizer tokenizer(rtf);
        QCOMPARE(Describe(tokenizer.next()), u"\\bin3"_s);
        tokenizer.skip(length);
        QCOMPARE(Describe(tokenizer.next()), next);
    }
};

// No application object is created, as the tokenizer works on bytes alone.
QTEST_APPLESS_MAIN(RtfTokenizerTest)
#include "tst_rtftokenizer.moc"
