#include "RtfParser.h"

#include "RtfDocumentBuilder.h"

#include <QChar>

#include <algorithm>

namespace RtfDetail {

namespace {

// Limits that keep hostile input cheap: deeper groups are only counted, numbers are clamped to
// what Word itself accepts.
constexpr int kMaxDepth = 1024;
constexpr int kMaxHalfPoints = 3276; // 1638 points, Word's largest size
constexpr int kMaxTwips = 31680;     // 22 inches, Word's largest indent
constexpr int kMaxUnicodeSkip = 255;

// A toggle word is on without a parameter and with any but 0 (\b, \b1 on; \b0 off).
bool IsOn(const Token &token)
{
    return !token.hasParameter || token.parameter != 0;
}

int HalfPoints(int parameter)
{
    return parameter > 0 ? std::min(parameter, kMaxHalfPoints) : kDefaultHalfPoints;
}

int Twips(int parameter, int minimum)
{
    return std::clamp(parameter, minimum, kMaxTwips);
}

char16_t UnicodeCharacter(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        return QChar::ReplacementCharacter;
    return char16_t(value);
}

} // namespace

Parser::Parser(QByteArrayView rtf, DocumentBuilder &builder)
    : m_tokenizer(rtf)
    , m_builder(builder)
{
}

void Parser::run()
{
    while (!m_finished) {
        const Token token = m_tokenizer.next();
        switch (token.kind) {
        case Token::Kind::End:
            m_endedInsideGroup = !m_stack.empty();
            finish();
            break;
        case Token::Kind::GroupStart:
            openGroup();
            break;
        case Token::Kind::GroupEnd:
            closeGroup();
            break;
        case Token::Kind::Word:
            handleWord(token);
            break;
        case Token::Kind::Symbol:
            handleSymbol(token.symbol);
            break;
        case Token::Kind::HexByte:
            handleHexByte(token.parameter);
            break;
        case Token::Kind::PlainText:
        case Token::Kind::Text:
            handleText(token);
            break;
        }
    }
}

void Parser::finish()
{
    m_finished = true;
    m_builder.finish(m_state.paragraph, m_paragraphFormatsGiven, m_paragraphFormatsSinceMark);
}

bool Parser::endedWithParagraphMark() const
{
    return m_paragraphEnded && !m_paragraphFormatsSinceMark && !m_builder.paragraphHasContent();
}

bool Parser::foundDamage() const
{
    return m_endedInsideGroup || (m_documentClosed && !m_tokenizer.restIsEmpty()) || m_tokenizer.sawControlBytes();
}

// ---- groups

void Parser::openGroup()
{
    m_fallbackToSkip = 0;
    m_starred = false;
    // Inside a skipped group groups are only counted.
    if (skipping()) {
        ++m_hiddenDepth;
        return;
    }
    // Beyond the depth limit text is still read, but no more states are kept (a hostile file must
    // not exhaust memory): every deeper group goes back to the state of the limit when it closes.
    if (m_stack.size() >= size_t(kMaxDepth)) {
        if (m_overflowDepth++ == 0)
            m_stateAtLimit = m_state;
        return;
    }
    m_stack.push_back(m_state);
}

void Parser::closeGroup()
{
    m_fallbackToSkip = 0;
    m_starred = false;
    if (m_hiddenDepth > 0) {
        --m_hiddenDepth;
        return;
    }
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        m_state = m_stateAtLimit;
        return;
    }
    if (m_stack.empty()) // a stray brace before the document's group
        return;
    if (m_state.destination == Destination::FontTable)
        m_builder.endFont();
    if (m_state.destination == Destination::ColorTable && m_stack.back().destination != Destination::ColorTable)
        m_builder.endColorTable();
    if (m_stack.size() == 1) { // the document's own group ends here
        m_documentClosed = true;
        finish();
        return;
    }
    m_state = m_stack.back();
    m_stack.pop_back();
}

// ---- symbols and text

void Parser::handleSymbol(uchar symbol)
{
    if (symbol == '*') {
        if (!skipping())
            m_starred = true;
        return;
    }
    if (skipping() || consumeFallback())
        return;
    m_starred = false;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // a trail byte of a double-byte character may be written as an escaped symbol
        if (m_builder.awaitingTrailByte())
            appendByte(symbol);
        else
            appendCharacter(symbol);
        break;
    case '~':
        appendCharacter(0x00A0);
        break;
    case '_':
        appendCharacter(0x2011);
        break;
    case '\r':
    case '\n':
        paragraphBreak();
        break;
    case '\t':
        appendCharacter(u'\t');
        break;
    default: // \- (optional hyphen), \: (index entry), \| (formula) and the unknown
        break;
    }
}

void Parser::handleHexByte(int value)
{
    if (skipping() || consumeFallback() || value < 0)
        return;
    m_starred = false;
    appendByte(uchar(value));
}

void Parser::handleText(const Token &token)
{
    if (skipping())
        return;
    switch (m_state.destination) {
    case Destination::Text:
        appendDocumentText(token);
        break;
    case Destination::FontTable:
        m_builder.appendFontNameText(skipFallback(token.text));
        break;
    case Destination::ColorTable:
        m_builder.appendColorTableText(token.text);
        break;
    default:
        break;
    }
}

void Parser::appendDocumentText(const Token &token)
{
    const std::span<const uchar> text = skipFallback(token.text);
    if (token.kind == Token::Kind::PlainText)
        m_builder.appendPlainText(text, m_state.character);
    else
        m_builder.appendText(text, m_state.character);
}

// After \u, the fallback characters that follow are skipped; true when this one was.
bool Parser::consumeFallback()
{
    if (m_fallbackToSkip == 0)
        return false;
    --m_fallbackToSkip;
    return true;
}

// The text after the fallback characters still to skip; line ends and NUL bytes in it are no characters.
std::span<const uchar> Parser::skipFallback(std::span<const uchar> text)
{
    size_t skipped = 0;
    for (; skipped < text.size() && m_fallbackToSkip > 0; ++skipped) {
        const uchar c = text[skipped];
        if (c != '\r' && c != '\n' && c != 0)
            --m_fallbackToSkip;
    }
    return text.subspan(skipped);
}

// ---- control words

void Parser::handleWord(const Token &token)
{
    const Keyword *const keyword = FindKeyword(token.name);
    // Binary data is skipped wherever it is, so that its bytes are never read as RTF.
    if (keyword && keyword->word == ControlWord::Bin) {
        skipBinary(token);
        return;
    }
    if (keyword && endsNestedTableProperties(keyword->word))
        return;
    if (skipping() || consumeFallback())
        return;
    if (m_starred) {
        // \*\name: a destination that readers who do not know the name skip; a word Korva knows
        // means what it always means.
        m_starred = false;
        if (!keyword) {
            m_state.destination = Destination::Skip;
            return;
        }
    }
    if (!keyword)
        return;

    switch (m_state.destination) {
    case Destination::FontTable:
        handleFontTableWord(keyword->word, token);
        break;
    case Destination::ColorTable:
        handleColorTableWord(keyword->word, token);
        break;
    case Destination::Object:
        handleObjectWord(keyword->word);
        break;
    case Destination::Alternative:
        handleAlternativeWord(keyword->word);
        break;
    case Destination::Text:
    case Destination::Skip:
    case Destination::NestedTableProperties:
        handleTextWord(*keyword, token);
        break;
    }
}

// Word ends its nested table properties with \nestrow; a row or cell end in them means that their
// group was left open, and the text goes on.
bool Parser::endsNestedTableProperties(ControlWord word)
{
    if (m_hiddenDepth > 0 || m_state.destination != Destination::NestedTableProperties || m_stack.empty())
        return false;
    switch (word) {
    case ControlWord::NestedRow:
        m_state.destination = m_stack.back().destination;
        return true;
    case ControlWord::Cell:
    case ControlWord::Row:
        m_state.destination = m_stack.back().destination;
        return false;
    default:
        return false;
    }
}

void Parser::skipBinary(const Token &token)
{
    m_tokenizer.skip(token.hasParameter ? token.parameter : 0);
    if (!skipping())
        consumeFallback();
    m_starred = false;
}

void Parser::handleFontTableWord(ControlWord word, const Token &token)
{
    switch (word) {
    case ControlWord::Font:
        m_builder.startFont(token.parameter);
        break;
    case ControlWord::FontCharset:
        m_builder.setFontCharset(token.parameter);
        break;
    case ControlWord::CodePage:
        m_builder.setFontCodePage(token.parameter);
        break;
    case ControlWord::Unicode:
        appendUnicode(token.parameter);
        break;
    case ControlWord::UnicodeSkip:
        setUnicodeSkip(token);
        break;
    case ControlWord::SkippedDestination:
        m_state.destination = Destination::Skip;
        break;
    default:
        break;
    }
}

void Parser::handleColorTableWord(ControlWord word, const Token &token)
{
    switch (word) {
    case ControlWord::Red:
        m_builder.setRed(token.parameter);
        break;
    case ControlWord::Green:
        m_builder.setGreen(token.parameter);
        break;
    case ControlWord::Blue:
        m_builder.setBlue(token.parameter);
        break;
    case ControlWord::SkippedDestination:
        m_state.destination = Destination::Skip;
        break;
    default:
        break;
    }
}

void Parser::handleObjectWord(ControlWord word)
{
    if (word == ControlWord::Result)
        m_state.destination = Destination::Text;
    else if (word == ControlWord::SkippedDestination)
        m_state.destination = Destination::Skip;
}

void Parser::handleAlternativeWord(ControlWord word)
{
    if (word == ControlWord::UnicodeDestination)
        m_state.destination = m_state.outerDestination;
    else if (word == ControlWord::SkippedDestination)
        m_state.destination = Destination::Skip;
}

void Parser::handleTextWord(const Keyword &keyword, const Token &token)
{
    const ControlWord word = keyword.word;
    if (handleDocumentWord(word, token) || handleDestinationWord(word) || handleCharacterFormat(word, token) ||
        handleAssociatedFormat(word, token) || handleParagraphFormat(word, token) || handleBreak(word))
        return;
    handleCharacterWord(keyword, token);
}

// The code page of the document's text and its default font.
bool Parser::handleDocumentWord(ControlWord word, const Token &token)
{
    switch (word) {
    case ControlWord::Ansi:
        m_builder.setAnsiCodePage(1252);
        break;
    case ControlWord::Mac:
        m_builder.setAnsiCodePage(10000);
        break;
    case ControlWord::Pc:
        m_builder.setAnsiCodePage(437);
        break;
    case ControlWord::Pca:
        m_builder.setAnsiCodePage(850);
        break;
    case ControlWord::AnsiCodePage:
        if (token.parameter > 0)
            m_builder.setAnsiCodePage(token.parameter);
        break;
    case ControlWord::DefaultFont:
        m_builder.setDefaultFont(token.parameter);
        break;
    default:
        return false;
    }
    return true;
}

bool Parser::handleDestinationWord(ControlWord word)
{
    switch (word) {
    case ControlWord::FontTable:
        m_state.destination = Destination::FontTable;
        m_builder.startFontTable();
        break;
    case ControlWord::ColorTable:
        m_state.destination = Destination::ColorTable;
        m_builder.startColorTable();
        break;
    case ControlWord::SkippedDestination:
        m_state.destination = Destination::Skip;
        break;
    case ControlWord::Object:
        m_state.destination = Destination::Object;
        break;
    case ControlWord::NestedTableProperties:
        m_state.destination = Destination::NestedTableProperties;
        break;
    case ControlWord::UnicodeAlternative:
        m_state.outerDestination = m_state.destination;
        m_state.destination = Destination::Alternative;
        break;
    default:
        return false;
    }
    return true;
}

bool Parser::handleCharacterFormat(ControlWord word, const Token &token)
{
    CharState &chars = m_state.character;
    switch (word) {
    case ControlWord::ClearCharacter:
        chars = CharState{.listMark = chars.listMark};
        break;
    case ControlWord::ListText:
        chars.listMark = true;
        break;
    // A format word given after an associated one holds for all the run's text.
    case ControlWord::Font:
        chars.font = token.parameter;
        chars.eastAsianFont = -1;
        break;
    case ControlWord::FontSize:
        chars.halfPoints = HalfPoints(token.parameter);
        chars.eastAsianHalfPoints = -1;
        break;
    case ControlWord::Bold:
        chars.set(CharState::Bold, IsOn(token));
        break;
    case ControlWord::Italic:
        chars.set(CharState::Italic, IsOn(token));
        break;
    case ControlWord::Underline:
        chars.set(CharState::Underline, IsOn(token));
        break;
    case ControlWord::UnderlineNone:
        chars.set(CharState::Underline, false);
        break;
    case ControlWord::Strike:
        chars.set(CharState::Strike, IsOn(token));
        break;
    case ControlWord::Foreground:
        chars.foreground = token.parameter;
        break;
    case ControlWord::CharacterBackground:
        chars.background = token.parameter;
        break;
    default:
        return false;
    }
    return true;
}

// Associated properties belong to another script of the run (Word writes complex-script bold as
// \rtlch\ab); LibreOffice writes those of East Asian text after \dbch.
bool Parser::handleAssociatedFormat(ControlWord word, const Token &token)
{
    CharState &chars = m_state.character;
    switch (word) {
    case ControlWord::DoubleByteRun:
        chars.doubleByteRun = true;
        break;
    case ControlWord::SingleByteRun:
        chars.doubleByteRun = false;
        break;
    case ControlWord::AssociatedFont:
        if (chars.doubleByteRun)
            chars.eastAsianFont = token.parameter;
        break;
    case ControlWord::AssociatedFontSize:
        if (chars.doubleByteRun)
            chars.eastAsianHalfPoints = HalfPoints(token.parameter);
        break;
    case ControlWord::AssociatedBold:
        if (chars.doubleByteRun)
            chars.setEastAsian(CharState::Bold, IsOn(token));
        break;
    case ControlWord::AssociatedItalic:
        if (chars.doubleByteRun)
            chars.setEastAsian(CharState::Italic, IsOn(token));
        break;
    default:
        return false;
    }
    return true;
}

bool Parser::handleParagraphFormat(ControlWord word, const Token &token)
{
    ParagraphState &paragraph = m_state.paragraph;
    switch (word) {
    case ControlWord::ClearParagraph:
        paragraph = ParagraphState{};
        break;
    case ControlWord::AlignLeft:
        paragraph.alignment = Qt::AlignLeft | Qt::AlignAbsolute;
        break;
    case ControlWord::AlignRight:
        paragraph.alignment = Qt::AlignRight | Qt::AlignAbsolute;
        break;
    case ControlWord::AlignCenter:
        paragraph.alignment = Qt::AlignHCenter;
        break;
    case ControlWord::AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        break;
    case ControlWord::LeftIndent:
        paragraph.left = Twips(token.parameter, -kMaxTwips);
        break;
    case ControlWord::RightIndent:
        paragraph.right = Twips(token.parameter, -kMaxTwips);
        break;
    case ControlWord::FirstIndent:
        paragraph.first = Twips(token.parameter, -kMaxTwips);
        break;
    case ControlWord::SpaceBefore:
        paragraph.before = Twips(token.parameter, 0);
        break;
    case ControlWord::SpaceAfter:
        paragraph.after = Twips(token.parameter, 0);
        break;
    case ControlWord::LineSpacing:
        paragraph.lineSpacing = Twips(token.parameter, -kMaxTwips);
        break;
    case ControlWord::LineMultiple:
        paragraph.lineMultiple = IsOn(token);
        break;
    default:
        return false;
    }
    m_paragraphFormatsGiven = true;
    m_paragraphFormatsSinceMark = true;
    return true;
}

bool Parser::handleBreak(ControlWord word)
{
    switch (word) {
    case ControlWord::Paragraph:
    case ControlWord::Row: // a row ends as its paragraph: no tab after its last cell
        paragraphBreak();
        break;
    case ControlWord::Page:
    case ControlWord::Section:
        // A page or section break right after a paragraph mark starts no empty paragraph.
        if (m_builder.paragraphHasContent())
            paragraphBreak();
        break;
    case ControlWord::Cell:
        m_builder.endCell(m_state.character);
        break;
    default:
        return false;
    }
    return true;
}

// Characters of the text and how many fallback characters follow \u; the rest of the words
// Korva knows have no meaning in the text.
void Parser::handleCharacterWord(const Keyword &keyword, const Token &token)
{
    switch (keyword.word) {
    case ControlWord::UnicodeSkip:
        setUnicodeSkip(token);
        break;
    case ControlWord::Unicode:
        appendUnicode(token.parameter);
        break;
    case ControlWord::Special:
        appendCharacter(keyword.character);
        break;
    case ControlWord::Line:
        appendCharacter(QChar::LineSeparator);
        break;
    case ControlWord::Tab:
        appendCharacter(u'\t');
        break;
    case ControlWord::NoteReference:
        appendNoteReference();
        break;
    default:
        break;
    }
}

void Parser::setUnicodeSkip(const Token &token)
{
    m_state.unicodeSkip = quint8(std::clamp(token.hasParameter ? token.parameter : 1, 0, kMaxUnicodeSkip));
}

void Parser::appendUnicode(int value)
{
    appendCharacter(UnicodeCharacter(value));
    m_fallbackToSkip = m_state.unicodeSkip;
}

// The note's own copy of its mark is inside the skipped note: only marks in the text count.
void Parser::appendNoteReference()
{
    if (m_state.destination != Destination::Text)
        return;
    for (const QChar digit : QString::number(++m_noteReferences))
        appendCharacter(digit.unicode());
}

// ---- what goes to the builder

void Parser::appendCharacter(char16_t c)
{
    if (m_state.destination == Destination::Text)
        m_builder.appendCharacter(c, m_state.character);
    else if (m_state.destination == Destination::FontTable)
        m_builder.appendFontNameCharacter(c);
}

// A byte of the current code page (\'hh, or 8-bit text).
void Parser::appendByte(uchar byte)
{
    if (m_state.destination == Destination::Text)
        m_builder.appendByte(byte, m_state.character);
    else if (m_state.destination == Destination::FontTable)
        m_builder.appendFontNameByte(byte);
}

void Parser::paragraphBreak()
{
    if (m_state.destination != Destination::Text)
        return;
    m_builder.endParagraph(m_state.paragraph);
    m_paragraphEnded = true;
    m_paragraphFormatsSinceMark = false;
}

} // namespace RtfDetail
