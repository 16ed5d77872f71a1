#include "RtfDocumentBuilder.h"

#include <QFont>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace RtfDetail {

namespace {

// Characters that must not reach the document as text: QTextCursor::insertText turns line
// feeds and paragraph separators into blocks and the document keeps U+FDD0, U+FDD1 and U+FFFC
// for frames and objects.
bool NeedsCleaning(char16_t c)
{
    return (c < 0x20 && c != u'\t') || QChar::isSurrogate(c) || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 ||
           c == 0xFFFC || c == 0xFFFE || c == 0xFFFF;
}

void CleanText(QString &text)
{
    QString clean;
    clean.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!NeedsCleaning(c)) {
            clean.append(QChar(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            clean.append(QChar(c));
            clean.append(text.at(++i));
        } else if (QChar::isSurrogate(c)) {
            clean.append(QChar::ReplacementCharacter);
        } else if (c == 0x2029) {
            clean.append(QChar::LineSeparator);
        } else if (c == u'\t') {
            clean.append(QChar(c));
        } else if (c == 0x1A) { // what a code page decoder could not map
            clean.append(QChar::ReplacementCharacter);
        }
        // other control characters and the document's own marks are dropped
    }
    text = std::move(clean);
}

double TwipsPerPixel(double factor)
{
    return std::isfinite(factor) && factor > 0 ? factor : 15.0;
}

QLatin1StringView Latin1(std::span<const uchar> text)
{
    return QLatin1StringView(reinterpret_cast<const char *>(text.data()), qsizetype(text.size()));
}

} // namespace

DocumentBuilder::DocumentBuilder(QTextCursor &cursor, const TwipScale &scale)
    : m_cursor(cursor)
    , m_twipsPerPixelX(TwipsPerPixel(scale.horizontal))
    , m_twipsPerPixelY(TwipsPerPixel(scale.vertical))
    , m_tailFormat(cursor.blockFormat())
{
}

// ---- font table

void DocumentBuilder::startFontTable()
{
    m_fontDraft = {};
    m_charFormats.clear();
}

void DocumentBuilder::startFont(int index)
{
    endFont();
    m_fontDraft = {};
    m_fontDraft.index = index;
    m_fontDraft.open = true;
}

void DocumentBuilder::appendFontNameText(std::span<const uchar> text)
{
    for (const uchar c : text) {
        if (c == ';')
            endFont(); // the old form {\fonttbl\f0 Arial;\f1 Times;} has no group per font
        else if (m_fontDraft.open && c >= 0x20)
            m_fontDraft.bytes.append(char(c));
    }
}

void DocumentBuilder::appendFontNameCharacter(char16_t c)
{
    if (!m_fontDraft.open)
        return;
    decodeFontBytes();
    m_fontDraft.name.append(QChar(c));
}

void DocumentBuilder::appendFontNameByte(uchar byte)
{
    if (m_fontDraft.open)
        m_fontDraft.bytes.append(char(byte));
}

void DocumentBuilder::endFont()
{
    if (!m_fontDraft.open)
        return;
    decodeFontBytes();
    QString name = m_fontDraft.name.trimmed();
    CleanText(name);
    if (!name.isEmpty()) {
        int codePage = m_fontDraft.codePage > 0 ? m_fontDraft.codePage : CodePageOfCharset(m_fontDraft.charset);
        // A symbol font given in Unicode (as Korva writes it) holds the characters it shows.
        if (codePage == kSymbolCodePage && name.startsWith(u"Wingdings", Qt::CaseInsensitive))
            codePage = kWingdingsCodePage;
        m_fonts.insert(m_fontDraft.index, FontEntry{name, codePage});
        m_symbolQueryFont = std::numeric_limits<int>::min();
    }
    m_fontDraft = {};
}

int DocumentBuilder::fontDraftCodePage() const
{
    if (m_fontDraft.codePage > 0)
        return m_fontDraft.codePage;
    // a symbol font's name is in the document's code page, not in its glyphs
    const int codePage = CodePageOfCharset(m_fontDraft.charset);
    return codePage == kDocumentCodePage || IsSymbolCodePage(codePage) ? m_ansiCodePage : codePage;
}

void DocumentBuilder::decodeFontBytes()
{
    if (m_fontDraft.bytes.isEmpty())
        return;
    m_fontDraft.name.append(m_decoder.decode(m_fontDraft.bytes, fontDraftCodePage()));
    m_fontDraft.bytes.clear();
}

// ---- colour table

void DocumentBuilder::startColorTable()
{
    m_colors.clear();
    m_colorDraft = {};
    m_charFormats.clear();
}

void DocumentBuilder::setChannel(int &channel, int value)
{
    channel = std::clamp(value, 0, 255);
    m_colorDraft.given = true;
}

void DocumentBuilder::appendColorTableText(std::span<const uchar> text)
{
    for (const uchar c : text) {
        if (c == ';')
            commitColor();
    }
}

void DocumentBuilder::endColorTable()
{
    if (m_colorDraft.given)
        commitColor();
}

void DocumentBuilder::commitColor()
{
    m_colors.push_back(m_colorDraft.given ? QColor(m_colorDraft.red, m_colorDraft.green, m_colorDraft.blue) : QColor());
    m_colorDraft = {};
}

// ---- text

void DocumentBuilder::appendPlainText(std::span<const uchar> text, const CharState &chars)
{
    if (m_awaitingTrailByte)
        appendText(text, chars); // the first byte ends a double-byte character
    else if (!text.empty())
        appendAscii(text, chars);
}

void DocumentBuilder::appendText(std::span<const uchar> text, const CharState &chars)
{
    const uchar *p = text.data();
    const uchar *const end = p + text.size();
    while (p < end) {
        const uchar c = *p;
        if (c >= 0x20 && c < 0x80 && !m_awaitingTrailByte) {
            const uchar *run = p;
            while (p < end && *p >= 0x20 && *p < 0x80)
                ++p;
            appendAscii({run, p}, chars);
            continue;
        }
        if (c >= 0x80 || (m_awaitingTrailByte && c >= 0x20))
            appendByte(c, chars);
        else if (c == '\t')
            appendCharacter(u'\t', chars);
        ++p; // line ends, NUL and other control bytes are not text
    }
}

void DocumentBuilder::appendCharacter(char16_t c, const CharState &chars)
{
    beginText(chars);
    if (IsSymbolGlyph(c) || (chars.listMark && c >= 0xE000 && c <= 0xF8FF))
        c = drawnCharacter(c, chars);
    decodeBytes();
    m_text.append(QChar(c));
    if (NeedsCleaning(c))
        m_textNeedsCleaning = true;
}

// A run of bytes is decoded at once so that double-byte characters come out whole.
void DocumentBuilder::appendByte(uchar byte, const CharState &chars)
{
    beginText(chars);
    if (symbolCodePageOf(m_textState.font)) {
        appendSymbols({&byte, 1}, chars);
        return;
    }
    if (m_bytes.isEmpty())
        m_bytesCodePage = codePageOf(m_textState.font);
    m_bytes.append(char(byte));
    if (m_awaitingTrailByte)
        m_awaitingTrailByte = false;
    else if (IsDoubleByteCodePage(m_bytesCodePage) && IsLeadByte(byte, m_bytesCodePage))
        m_awaitingTrailByte = true;
}

void DocumentBuilder::appendAscii(std::span<const uchar> text, const CharState &chars)
{
    beginText(chars);
    if (symbolCodePageOf(m_textState.font)) {
        appendSymbols(text, chars);
        return;
    }
    decodeBytes();
    m_text.append(Latin1(text));
}

// What a symbol font's glyph code in the private use area draws; a list mark is never left there.
char16_t DocumentBuilder::drawnCharacter(char16_t glyph, const CharState &chars)
{
    const int codePage = symbolCodePageOf(m_textState.font);
    const uchar code = uchar(glyph - 0xF000);
    if (chars.listMark)
        return IsSymbolGlyph(glyph) ? ListMark(code, codePage) : char16_t(0x2022);
    const char16_t drawn = codePage ? SymbolFontCharacter(code, codePage) : 0;
    return drawn ? drawn : glyph;
}

// Text in a symbol font: glyph codes, each the character it draws.
void DocumentBuilder::appendSymbols(std::span<const uchar> codes, const CharState &chars)
{
    for (const uchar code : codes)
        appendCharacter(char16_t(0xF000 + code), chars);
}

// The code page of a symbol font, 0 for other fonts; asked for every piece of text, so the last
// answer is kept.
int DocumentBuilder::symbolCodePageOf(int font)
{
    if (font != m_symbolQueryFont) {
        const int codePage = codePageOf(font);
        m_symbolQueryFont = font;
        m_symbolQueryCodePage = IsSymbolCodePage(codePage) ? codePage : 0;
    }
    return m_symbolQueryCodePage;
}

// Text of the current character state starts or goes on; text of another state is flushed.
void DocumentBuilder::beginText(const CharState &chars)
{
    if (chars.doubleByteRun)
        continueText(chars.doubleByteText());
    else
        continueText(chars);
    m_paragraphHasContent = true;
    if (m_cellPending) {
        m_cellPending = false;
        decodeBytes();
        m_text.append(u'\t');
    }
}

void DocumentBuilder::continueText(const CharState &state)
{
    if (m_text.isEmpty() && m_bytes.isEmpty()) {
        m_textState = state;
    } else if (!(m_textState == state)) {
        flushText();
        m_textState = state;
    }
}

void DocumentBuilder::decodeBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString decoded = m_decoder.decode(m_bytes, m_bytesCodePage);
    // Decoders mark bytes they cannot map with U+001A, and UTF-8 can give anything.
    if (std::any_of(decoded.cbegin(), decoded.cend(), [](QChar c) { return NeedsCleaning(c.unicode()); }))
        m_textNeedsCleaning = true;
    m_text.append(decoded);
    m_bytes.clear();
    m_awaitingTrailByte = false;
}

void DocumentBuilder::flushText()
{
    decodeBytes();
    if (m_text.isEmpty())
        return;
    if (m_textNeedsCleaning) {
        CleanText(m_text);
        m_textNeedsCleaning = false;
    }
    m_cursor.insertText(m_text, charFormat(m_textState));
    m_text.resize(0);
}

// ---- paragraphs

void DocumentBuilder::endCell(const CharState &chars)
{
    if (m_cellPending) {
        m_cellPending = false;
        appendCharacter(u'\t', chars);
    }
    m_cellPending = true;
}

void DocumentBuilder::endParagraph(const ParagraphState &paragraph)
{
    m_cellPending = false;
    flushText();
    if (m_blockCarries != paragraph)
        m_cursor.setBlockFormat(blockFormat(paragraph));
    // The next paragraph most often has the same format: the new block gets it right away,
    // which saves setting it again.
    m_cursor.insertBlock(blockFormat(paragraph));
    m_blockCarries = paragraph;
    m_paragraphHasContent = false;
}

void DocumentBuilder::finish(const ParagraphState &paragraph, bool paragraphFormatsGiven, bool formatsSinceMark)
{
    flushText();
    // A last paragraph without a paragraph mark takes its format when it has text and the RTF
    // gives paragraph formats at all, or when the RTF opened it with a format: a snippet of plain
    // runs leaves the cursor's paragraph alone, and so does the empty paragraph after a final \par.
    if ((m_paragraphHasContent && paragraphFormatsGiven) || formatsSinceMark) {
        if (m_blockCarries != paragraph)
            m_cursor.setBlockFormat(blockFormat(paragraph));
    } else if (m_blockCarries) {
        // the text after the cursor keeps its paragraph's format
        m_cursor.setBlockFormat(m_tailFormat);
    }
}

// ---- formats

// The font of a \f index; an unknown index is the default font's.
const DocumentBuilder::FontEntry *DocumentBuilder::fontEntry(int index) const
{
    auto found = m_fonts.constFind(index < 0 ? m_defaultFont : index);
    if (found == m_fonts.cend())
        found = m_fonts.constFind(m_defaultFont);
    return found != m_fonts.cend() ? &*found : nullptr;
}

int DocumentBuilder::codePageOf(int index) const
{
    const FontEntry *const entry = fontEntry(index);
    if (entry && entry->codePage != kDocumentCodePage)
        return entry->codePage;
    return m_ansiCodePage;
}

const QTextCharFormat &DocumentBuilder::charFormat(const CharState &state)
{
    auto found = m_charFormats.constFind(state);
    if (found != m_charFormats.cend())
        return *found;
    QTextCharFormat format;
    const FontEntry *const entry = fontEntry(state.font);
    if (entry && !entry->name.isEmpty())
        format.setFontFamilies({entry->name});
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.has(CharState::Bold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.has(CharState::Italic));
    format.setFontUnderline(state.has(CharState::Underline));
    format.setFontStrikeOut(state.has(CharState::Strike));
    const QColor foreground = color(state.foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    const QColor background = color(state.background);
    if (background.isValid())
        format.setBackground(background);
    return *m_charFormats.insert(state, format);
}

QColor DocumentBuilder::color(int index) const
{
    if (index <= 0 || size_t(index) >= m_colors.size())
        return {};
    return m_colors[size_t(index)];
}

const QTextBlockFormat &DocumentBuilder::blockFormat(const ParagraphState &paragraph)
{
    if (m_haveBlockFormat && m_blockState == paragraph)
        return m_blockFormat;
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    format.setLeftMargin(paragraph.left / m_twipsPerPixelX);
    format.setRightMargin(paragraph.right / m_twipsPerPixelX);
    format.setTextIndent(paragraph.first / m_twipsPerPixelX);
    format.setTopMargin(paragraph.before / m_twipsPerPixelY);
    format.setBottomMargin(paragraph.after / m_twipsPerPixelY);
    if (paragraph.lineSpacing < 0)
        format.setLineHeight(-paragraph.lineSpacing / m_twipsPerPixelY, QTextBlockFormat::FixedHeight);
    else if (paragraph.lineSpacing > 0 && paragraph.lineMultiple)
        format.setLineHeight(paragraph.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (paragraph.lineSpacing > 0)
        format.setLineHeight(paragraph.lineSpacing / m_twipsPerPixelY, QTextBlockFormat::MinimumHeight);
    m_blockState = paragraph;
    m_blockFormat = format;
    m_haveBlockFormat = true;
    return m_blockFormat;
}

} // namespace RtfDetail
