#include "RtfReader.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Limits that keep hostile input cheap: deeper groups are only counted, numbers are clamped to
// what Word itself accepts.
constexpr int kMaxDepth = 1024;
constexpr int kMaxWordLength = 32;
constexpr qint64 kMaxParameter = 2147483647;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276; // 1638 points, Word's largest size
constexpr int kMaxTwips = 31680;     // 22 inches, Word's largest indent
constexpr int kMaxUnicodeSkip = 255;

// Code page numbers of the text; kSymbolCodePage marks fonts with their own glyph order
// (Symbol, Wingdings), kDocumentCodePage a font that follows \ansicpg.
constexpr int kDocumentCodePage = 0;
constexpr int kSymbolCodePage = -2;

enum class Destination : quint8
{
    Text,       // document text
    Skip,       // nothing inside is kept
    FontTable,  // \fonttbl: names end in ';'
    ColorTable, // \colortbl: entries end in ';'
    Object,     // \object: only its \result is kept
    Alternative // \upr: the ANSI alternative is dropped, its {\*\ud ...} kept
};

enum class Word : quint8
{
    Ansi,
    AssociatedBold,     // \ab: bold of double-byte text after \dbch, as LibreOffice writes it
    AssociatedFont,     // \af
    AssociatedFontSize, // \afs
    AssociatedItalic,   // \ai
    DoubleByteRun,      // \dbch
    SingleByteRun,      // \loch, \hich, \ltrch, \rtlch
    AnsiCodePage,
    Bin,
    Bold,
    Cell,
    CharacterBackground,
    ClearCharacter,
    ClearParagraph,
    CodePage,
    ColorTable,
    Blue,
    Green,
    Red,
    DefaultFont,
    Destination, // a destination Korva skips
    Font,
    FontCharset,
    FontSize,
    FontTable,
    Foreground,
    Italic,
    KeptDestination, // a destination whose text is kept (\fldrslt, \listtext, \pntext, ...)
    LeftIndent,
    FirstIndent,
    RightIndent,
    Line,
    LineMultiple,
    LineSpacing,
    Mac,
    Object,
    Page,
    Paragraph,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    Pc,
    Pca,
    Result,
    Row,
    Section,
    SpaceAfter,
    SpaceBefore,
    Special, // a character of its own (\emdash, \bullet, ...)
    Strike,
    Tab,
    Unicode,
    UnicodeAlternative, // \upr
    UnicodeDestination, // \ud
    UnicodeSkip,        // \uc
    Underline,
    UnderlineNone,
};

struct Keyword
{
    Word word;
    char16_t character = 0;
};

// The control words Korva knows, in an open-addressing table: looking words up is a good part of
// reading RTF.
class KeywordTable
{
public:
    explicit KeywordTable(const std::unordered_map<std::string_view, Keyword> &words)
    {
        for (const auto &[name, keyword] : words) {
            size_t slot = Hash(name) & kMask;
            while (!m_slots[slot].name.empty())
                slot = (slot + 1) & kMask;
            m_slots[slot] = {name, keyword};
        }
    }

    const Keyword *find(std::string_view name) const
    {
        for (size_t slot = Hash(name) & kMask;; slot = (slot + 1) & kMask) {
            const Slot &entry = m_slots[slot];
            if (entry.name.empty())
                return nullptr;
            if (entry.name == name)
                return &entry.keyword;
        }
    }

private:
    static constexpr size_t kSize = 1024; // a power of two, well above the number of words
    static constexpr size_t kMask = kSize - 1;

    static size_t Hash(std::string_view name)
    {
        size_t hash = 2166136261u;
        for (const char c : name)
            hash = (hash ^ uchar(c)) * 16777619u;
        return hash ^ (hash >> 11);
    }

    struct Slot
    {
        std::string_view name;
        Keyword keyword{Word::Destination};
    };
    std::array<Slot, kSize> m_slots{};
};

const KeywordTable &Keywords()
{
    static const KeywordTable table = [] {
        std::unordered_map<std::string_view, Keyword> words{
            {"ab", {Word::AssociatedBold}},
            {"af", {Word::AssociatedFont}},
            {"afs", {Word::AssociatedFontSize}},
            {"ai", {Word::AssociatedItalic}},
            {"ansi", {Word::Ansi}},
            {"ansicpg", {Word::AnsiCodePage}},
            {"b", {Word::Bold}},
            {"bin", {Word::Bin}},
            {"blue", {Word::Blue}},
            {"cb", {Word::CharacterBackground}},
            {"cell", {Word::Cell}},
            {"cf", {Word::Foreground}},
            {"chcbpat", {Word::CharacterBackground}},
            {"colortbl", {Word::ColorTable}},
            {"cpg", {Word::CodePage}},
            {"dbch", {Word::DoubleByteRun}},
            {"deff", {Word::DefaultFont}},
            {"f", {Word::Font}},
            {"fcharset", {Word::FontCharset}},
            {"fi", {Word::FirstIndent}},
            {"fonttbl", {Word::FontTable}},
            {"fs", {Word::FontSize}},
            {"green", {Word::Green}},
            {"highlight", {Word::CharacterBackground}},
            {"i", {Word::Italic}},
            {"li", {Word::LeftIndent}},
            {"lin", {Word::LeftIndent}},
            {"hich", {Word::SingleByteRun}},
            {"line", {Word::Line}},
            {"loch", {Word::SingleByteRun}},
            {"ltrch", {Word::SingleByteRun}},
            {"mac", {Word::Mac}},
            {"nestcell", {Word::Cell}},
            {"object", {Word::Object}},
            {"page", {Word::Page}},
            {"par", {Word::Paragraph}},
            {"pard", {Word::ClearParagraph}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"plain", {Word::ClearCharacter}},
            {"qc", {Word::AlignCenter}},
            {"qj", {Word::AlignJustify}},
            {"ql", {Word::AlignLeft}},
            {"qr", {Word::AlignRight}},
            {"red", {Word::Red}},
            {"result", {Word::Result}},
            {"ri", {Word::RightIndent}},
            {"rin", {Word::RightIndent}},
            {"row", {Word::Row}},
            {"rtlch", {Word::SingleByteRun}},
            {"sa", {Word::SpaceAfter}},
            {"sb", {Word::SpaceBefore}},
            {"sect", {Word::Section}},
            {"sl", {Word::LineSpacing}},
            {"slmult", {Word::LineMultiple}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"tab", {Word::Tab}},
            {"u", {Word::Unicode}},
            {"uc", {Word::UnicodeSkip}},
            {"ud", {Word::UnicodeDestination}},
            {"ulnone", {Word::UnderlineNone}},
            {"upr", {Word::UnicodeAlternative}},
            // characters of their own
            {"bullet", {Word::Special, 0x2022}},
            {"emdash", {Word::Special, 0x2014}},
            {"emspace", {Word::Special, 0x2003}},
            {"endash", {Word::Special, 0x2013}},
            {"enspace", {Word::Special, 0x2002}},
            {"ldblquote", {Word::Special, 0x201C}},
            {"lquote", {Word::Special, 0x2018}},
            {"ltrmark", {Word::Special, 0x200E}},
            {"qmspace", {Word::Special, 0x2005}},
            {"rdblquote", {Word::Special, 0x201D}},
            {"rquote", {Word::Special, 0x2019}},
            {"rtlmark", {Word::Special, 0x200F}},
            {"zwj", {Word::Special, 0x200D}},
            {"zwnj", {Word::Special, 0x200C}},
        };
        // Every kind of underline Word knows is underline here; \ulc (its colour) is not among them.
        for (const std::string_view name :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            words.emplace(name, Keyword{Word::Underline});
        // Destinations whose text is kept: field results, list numbers, rows of nested tables.
        for (const std::string_view name : {"field", "fldrslt", "listtext", "pntext", "nonesttables"})
            words.emplace(name, Keyword{Word::KeptDestination});
        // Destinations that are not part of the script's text.
        constexpr std::string_view skipped =
            "annotation atnauthor atnid atndate atnref author background bkmkend bkmkstart buptim "
            "colorschememapping comment company creatim datafield datastore docvar doccomm falt ffdeftext "
            "ffformat ffhelptext ffname ffstattext filetbl fldinst fname footer footerf footerl footerr "
            "footnote formfield ftncn ftnsep ftnsepc generator header headerf headerl headerr info keywords "
            "latentstyles leveltext levelnumbers listoverridetable listtable mmathPr nesttableprops "
            "nonshppict objclass objdata objname operator panose pgdsctbl pict pn pntxta pntxtb printim "
            "private revtbl revtim rsidtbl rxe shp shpinst shppict shprslt shptxt sn sp stylesheet subject sv "
            "tc template themedata title txe userprops xe xmlnstbl";
        for (size_t start = 0; start < skipped.size();) {
            const size_t end = std::min(skipped.find(' ', start), skipped.size());
            words.emplace(skipped.substr(start, end - start), Keyword{Word::Destination});
            start = end + 1;
        }
        return KeywordTable(words);
    }();
    return table;
}

// Character properties of the RTF group state. Colours and fonts are table indexes; font -1 is
// the document's default font (\deff).
struct CharState
{
    enum Flag : quint8
    {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        Strike = 8
    };
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    int foreground = 0;
    int background = 0;
    quint8 flags = 0;
    bool doubleByteRun = false; // \dbch: the text that follows is double-byte (East Asian) text
    // What the associated properties (\af, \afs, \ab, \ai) set after \dbch: the format of
    // double-byte text over the run's own, until the plain word (\f, \fs, \b, \i) is given again.
    // LibreOffice gives them for a whole paragraph, so they must not become the format of the
    // Latin text that follows \loch or \hich.
    int eastAsianFont = -1;
    int eastAsianHalfPoints = -1;
    quint8 eastAsianFlags = 0;
    quint8 eastAsianFlagsGiven = 0;

    void set(Flag flag, bool on)
    {
        flags = on ? quint8(flags | flag) : quint8(flags & ~flag);
        eastAsianFlagsGiven = quint8(eastAsianFlagsGiven & ~flag);
    }
    bool has(Flag flag) const { return flags & flag; }
    void setEastAsian(Flag flag, bool on)
    {
        eastAsianFlags = on ? quint8(eastAsianFlags | flag) : quint8(eastAsianFlags & ~flag);
        eastAsianFlagsGiven |= flag;
    }
    // The state double-byte text is written in.
    CharState doubleByteText() const
    {
        CharState text = *this;
        if (eastAsianFont >= 0)
            text.font = eastAsianFont;
        if (eastAsianHalfPoints > 0)
            text.halfPoints = eastAsianHalfPoints;
        text.flags = quint8((flags & ~eastAsianFlagsGiven) | (eastAsianFlags & eastAsianFlagsGiven));
        return text;
    }
    // The properties that make the run's format.
    friend bool operator==(const CharState &a, const CharState &b)
    {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.foreground == b.foreground &&
               a.background == b.background && a.flags == b.flags;
    }
};

size_t qHash(const CharState &state, size_t seed = 0)
{
    return qHashMulti(seed, state.font, state.halfPoints, state.foreground, state.background, state.flags);
}

// Paragraph properties in twips, as the RTF gives them.
struct ParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignAbsolute;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0; // \sl: 0 single, > 0 at least (or a multiple with \slmult1), < 0 exactly
    bool lineMultiple = false;
    friend bool operator==(const ParagraphState &, const ParagraphState &) = default;
};

struct GroupState
{
    CharState character;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    Destination outerDestination = Destination::Text; // where {\*\ud ...} inside \upr goes
    quint8 unicodeSkip = 1;                           // \uc
};

struct FontEntry
{
    QString name;
    int codePage = kDocumentCodePage;
};

// \fcharset values and the code pages of their text; 1 (default) and anything unknown follow \ansicpg.
constexpr std::pair<int, int> kCharsetCodePages[] = {
    {0, 1252},   {2, kSymbolCodePage}, {77, 10000}, {128, 932},  {129, 949},  {134, 936},
    {136, 950},  {161, 1253},          {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251},          {222, 874},  {238, 1250}, {255, 437}};

int CodePageOfCharset(int charset)
{
    for (const auto &[known, codePage] : kCharsetCodePages) {
        if (known == charset)
            return codePage;
    }
    return kDocumentCodePage;
}

bool IsDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsLeadByte(uchar byte, int codePage)
{
    if (codePage == 932)
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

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

bool IsLetter(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Printable ASCII that is neither a brace nor a backslash.
bool IsPlainText(uchar c)
{
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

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

class RtfParser
{
public:
    RtfParser(QByteArrayView rtf, QTextCursor &cursor, const TwipScale &scale)
        : m_pos(reinterpret_cast<const uchar *>(rtf.data()))
        , m_end(reinterpret_cast<const uchar *>(rtf.data()) + rtf.size())
        , m_cursor(cursor)
        , m_twipsPerPixelX(std::isfinite(scale.horizontal) && scale.horizontal > 0 ? scale.horizontal : 15.0)
        , m_twipsPerPixelY(std::isfinite(scale.vertical) && scale.vertical > 0 ? scale.vertical : 15.0)
    {
    }

    void run()
    {
        if (m_pos == m_end)
            return;
        m_cursor.beginEditBlock();
        if (m_cursor.hasSelection())
            m_cursor.removeSelectedText();
        m_tailFormat = m_cursor.blockFormat();
        while (m_pos < m_end && !m_finished) {
            switch (*m_pos) {
            case '{':
                ++m_pos;
                openGroup();
                break;
            case '}':
                ++m_pos;
                closeGroup();
                break;
            case '\\':
                ++m_pos;
                readControl();
                break;
            default:
                readText();
                break;
            }
        }
        if (!m_finished)
            finish();
        m_cursor.endEditBlock();
    }

private:
    bool skipping() const { return m_hiddenDepth > 0 || m_state.destination == Destination::Skip; }

    // ---- groups

    void openGroup()
    {
        m_fallbackToSkip = 0;
        m_starred = false;
        // Inside a skipped group, or beyond the depth limit, groups are only counted.
        if (skipping() || m_stack.size() >= size_t(kMaxDepth)) {
            ++m_hiddenDepth;
            return;
        }
        m_stack.push_back(m_state);
    }

    void closeGroup()
    {
        m_fallbackToSkip = 0;
        m_starred = false;
        if (m_hiddenDepth > 0) {
            --m_hiddenDepth;
            return;
        }
        if (m_stack.empty()) // a stray brace before the document's group
            return;
        if (m_state.destination == Destination::FontTable)
            commitFont();
        if (m_state.destination == Destination::ColorTable && m_stack.back().destination != Destination::ColorTable &&
            m_colorDraft.given)
            commitColor();
        if (m_stack.size() == 1) { // the document's own group ends here
            finish();
            return;
        }
        m_state = m_stack.back();
        m_stack.pop_back();
    }

    // ---- control words and symbols

    void readControl()
    {
        if (m_pos >= m_end)
            return;
        if (!IsLetter(*m_pos)) {
            readSymbol(*m_pos++);
            return;
        }
        const uchar *nameStart = m_pos;
        while (m_pos < m_end && IsLetter(*m_pos))
            ++m_pos;
        const std::string_view name(reinterpret_cast<const char *>(nameStart),
                                    size_t(std::min<ptrdiff_t>(m_pos - nameStart, kMaxWordLength + 1)));
        bool hasParameter = false;
        bool negative = false;
        qint64 magnitude = 0; // saturates: RTF numbers have at most 10 digits, input may have more
        if (m_pos + 1 < m_end && *m_pos == '-' && IsDigit(m_pos[1])) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_end && IsDigit(*m_pos)) {
            hasParameter = true;
            magnitude = std::min(magnitude * 10 + (*m_pos - '0'), kMaxParameter + 1);
            ++m_pos;
        }
        if (m_pos < m_end && *m_pos == ' ')
            ++m_pos;
        const qint64 parameter = std::clamp(negative ? -magnitude : magnitude, -kMaxParameter - 1, kMaxParameter);
        handleWord(name, hasParameter, int(parameter));
    }

    void readSymbol(uchar symbol)
    {
        if (symbol == '\'') {
            int value = -1;
            if (m_pos < m_end && HexValue(*m_pos) >= 0) {
                value = HexValue(*m_pos++);
                if (m_pos < m_end && HexValue(*m_pos) >= 0)
                    value = value * 16 + HexValue(*m_pos++);
            }
            if (skipping() || consumeFallback() || value < 0)
                return;
            m_starred = false;
            appendByte(uchar(value));
            return;
        }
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
            if (m_awaitingTrailByte)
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

    // After \u, the fallback characters that follow are skipped; true when this one was.
    bool consumeFallback()
    {
        if (m_fallbackToSkip == 0)
            return false;
        --m_fallbackToSkip;
        return true;
    }

    void handleWord(std::string_view name, bool hasParameter, int parameter)
    {
        const Keyword *const found = Keywords().find(name);
        const bool known = found != nullptr;
        const Word word = known ? found->word : Word::Destination;

        // Binary data is skipped wherever it is, so that its bytes are never read as RTF.
        if (known && word == Word::Bin) {
            const qint64 length = std::clamp<qint64>(hasParameter ? parameter : 0, 0, m_end - m_pos);
            m_pos += length;
            if (!skipping())
                consumeFallback();
            m_starred = false;
            return;
        }
        if (skipping() || consumeFallback())
            return;
        if (m_starred) {
            // {\*\name ...}: a destination that readers without it skip, unless Korva keeps its text.
            m_starred = false;
            if (!known || (word != Word::KeptDestination && word != Word::UnicodeDestination)) {
                m_state.destination = Destination::Skip;
                return;
            }
        }
        if (!known)
            return;

        switch (m_state.destination) {
        case Destination::FontTable:
            handleFontTableWord(word, hasParameter, parameter);
            return;
        case Destination::ColorTable:
            handleColorTableWord(word, parameter);
            return;
        case Destination::Object:
            if (word == Word::Result)
                m_state.destination = Destination::Text;
            else if (word == Word::Destination)
                m_state.destination = Destination::Skip;
            return;
        case Destination::Alternative:
            if (word == Word::UnicodeDestination)
                m_state.destination = m_state.outerDestination;
            else if (word == Word::Destination)
                m_state.destination = Destination::Skip;
            return;
        case Destination::Text:
        case Destination::Skip:
            break;
        }

        CharState &chars = m_state.character;
        ParagraphState &paragraph = m_state.paragraph;
        const bool on = !hasParameter || parameter != 0;
        switch (word) {
        case Word::Ansi:
            m_ansiCodePage = 1252;
            break;
        case Word::Mac:
            m_ansiCodePage = 10000;
            break;
        case Word::Pc:
            m_ansiCodePage = 437;
            break;
        case Word::Pca:
            m_ansiCodePage = 850;
            break;
        case Word::AnsiCodePage:
            if (parameter > 0)
                m_ansiCodePage = parameter;
            break;
        case Word::DefaultFont:
            m_defaultFont = parameter;
            break;
        case Word::FontTable:
            m_state.destination = Destination::FontTable;
            m_fontDraft = {};
            m_charFormats.clear();
            break;
        case Word::ColorTable:
            m_state.destination = Destination::ColorTable;
            m_colors.clear();
            m_colorDraft = {};
            m_charFormats.clear();
            break;
        case Word::Destination:
            m_state.destination = Destination::Skip;
            break;
        case Word::Object:
            m_state.destination = Destination::Object;
            break;
        case Word::UnicodeAlternative:
            m_state.outerDestination = m_state.destination;
            m_state.destination = Destination::Alternative;
            break;
        case Word::UnicodeSkip:
            m_state.unicodeSkip = quint8(std::clamp(hasParameter ? parameter : 1, 0, kMaxUnicodeSkip));
            break;
        case Word::Unicode:
            appendCharacter(UnicodeCharacter(parameter));
            m_fallbackToSkip = m_state.unicodeSkip;
            break;
        case Word::Special:
            appendCharacter(found->character);
            break;

        case Word::ClearCharacter:
            chars = CharState{};
            break;
        // A format word given after an associated one holds for all the run's text.
        case Word::Font:
            chars.font = parameter;
            chars.eastAsianFont = -1;
            break;
        case Word::FontSize:
            chars.halfPoints = parameter > 0 ? std::min(parameter, kMaxHalfPoints) : kDefaultHalfPoints;
            chars.eastAsianHalfPoints = -1;
            break;
        case Word::DoubleByteRun:
            chars.doubleByteRun = true;
            break;
        case Word::SingleByteRun:
            chars.doubleByteRun = false;
            break;
        // Associated properties belong to another script of the run (Word writes complex-script
        // bold as \rtlch\ab); LibreOffice writes those of East Asian text after \dbch.
        case Word::AssociatedFont:
            if (chars.doubleByteRun)
                chars.eastAsianFont = parameter;
            break;
        case Word::AssociatedFontSize:
            if (chars.doubleByteRun)
                chars.eastAsianHalfPoints = parameter > 0 ? std::min(parameter, kMaxHalfPoints) : kDefaultHalfPoints;
            break;
        case Word::AssociatedBold:
            if (chars.doubleByteRun)
                chars.setEastAsian(CharState::Bold, on);
            break;
        case Word::AssociatedItalic:
            if (chars.doubleByteRun)
                chars.setEastAsian(CharState::Italic, on);
            break;
        case Word::Bold:
            chars.set(CharState::Bold, on);
            break;
        case Word::Italic:
            chars.set(CharState::Italic, on);
            break;
        case Word::Underline:
            chars.set(CharState::Underline, on);
            break;
        case Word::UnderlineNone:
            chars.set(CharState::Underline, false);
            break;
        case Word::Strike:
            chars.set(CharState::Strike, on);
            break;
        case Word::Foreground:
            chars.foreground = parameter;
            break;
        case Word::CharacterBackground:
            chars.background = parameter;
            break;

        case Word::ClearParagraph:
            paragraph = ParagraphState{};
            m_paragraphFormatsGiven = true;
            break;
        case Word::AlignLeft:
            setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            break;
        case Word::AlignRight:
            setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            break;
        case Word::AlignCenter:
            setAlignment(Qt::AlignHCenter);
            break;
        case Word::AlignJustify:
            setAlignment(Qt::AlignJustify);
            break;
        case Word::LeftIndent:
            setTwips(paragraph.left, parameter, -kMaxTwips);
            break;
        case Word::RightIndent:
            setTwips(paragraph.right, parameter, -kMaxTwips);
            break;
        case Word::FirstIndent:
            setTwips(paragraph.first, parameter, -kMaxTwips);
            break;
        case Word::SpaceBefore:
            setTwips(paragraph.before, parameter, 0);
            break;
        case Word::SpaceAfter:
            setTwips(paragraph.after, parameter, 0);
            break;
        case Word::LineSpacing:
            setTwips(paragraph.lineSpacing, parameter, -kMaxTwips);
            break;
        case Word::LineMultiple:
            paragraph.lineMultiple = on;
            m_paragraphFormatsGiven = true;
            break;

        case Word::Paragraph:
            paragraphBreak();
            break;
        case Word::Page:
        case Word::Section:
            // A page or section break right after a paragraph mark starts no empty paragraph.
            if (m_paragraphHasContent)
                paragraphBreak();
            break;
        case Word::Row:
            m_cellPending = false;
            paragraphBreak();
            break;
        case Word::Cell:
            if (m_state.destination != Destination::Text)
                break;
            if (m_cellPending) {
                m_cellPending = false;
                appendCharacter(u'\t');
            }
            m_cellPending = true;
            break;
        case Word::Line:
            appendCharacter(QChar::LineSeparator);
            break;
        case Word::Tab:
            appendCharacter(u'\t');
            break;
        default:
            break;
        }
    }

    static char16_t UnicodeCharacter(int value)
    {
        if (value < 0)
            value += 65536;
        if (value < 0 || value > 0xFFFF)
            return QChar::ReplacementCharacter;
        return char16_t(value);
    }

    void setAlignment(Qt::Alignment alignment)
    {
        m_state.paragraph.alignment = alignment;
        m_paragraphFormatsGiven = true;
    }

    void setTwips(int &property, int twips, int minimum)
    {
        property = std::clamp(twips, minimum, kMaxTwips);
        m_paragraphFormatsGiven = true;
    }

    // ---- font and colour tables

    void handleFontTableWord(Word word, bool hasParameter, int parameter)
    {
        switch (word) {
        case Word::Font:
            commitFont();
            m_fontDraft = {};
            m_fontDraft.index = parameter;
            m_fontDraft.open = true;
            break;
        case Word::FontCharset:
            m_fontDraft.charset = parameter;
            break;
        case Word::CodePage:
            m_fontDraft.codePage = parameter;
            break;
        case Word::Unicode:
            decodeFontBytes();
            m_fontDraft.name.append(QChar(UnicodeCharacter(parameter)));
            m_fallbackToSkip = m_state.unicodeSkip;
            break;
        case Word::UnicodeSkip:
            m_state.unicodeSkip = quint8(std::clamp(hasParameter ? parameter : 1, 0, kMaxUnicodeSkip));
            break;
        case Word::Destination:
            m_state.destination = Destination::Skip;
            break;
        default:
            break;
        }
    }

    int fontDraftCodePage() const
    {
        if (m_fontDraft.codePage > 0)
            return m_fontDraft.codePage;
        const int codePage = CodePageOfCharset(m_fontDraft.charset);
        return codePage == kDocumentCodePage ? m_ansiCodePage : codePage;
    }

    void decodeFontBytes()
    {
        if (m_fontDraft.bytes.isEmpty())
            return;
        m_fontDraft.name.append(decode(m_fontDraft.bytes, fontDraftCodePage()));
        m_fontDraft.bytes.clear();
    }

    void commitFont()
    {
        if (!m_fontDraft.open)
            return;
        decodeFontBytes();
        QString name = m_fontDraft.name.trimmed();
        CleanText(name);
        if (!name.isEmpty()) {
            int codePage = m_fontDraft.codePage > 0 ? m_fontDraft.codePage : CodePageOfCharset(m_fontDraft.charset);
            m_fonts.insert(m_fontDraft.index, FontEntry{name, codePage});
        }
        m_fontDraft = {};
    }

    void handleColorTableWord(Word word, int parameter)
    {
        const int component = std::clamp(parameter, 0, 255);
        switch (word) {
        case Word::Red:
            m_colorDraft.red = component;
            m_colorDraft.given = true;
            break;
        case Word::Green:
            m_colorDraft.green = component;
            m_colorDraft.given = true;
            break;
        case Word::Blue:
            m_colorDraft.blue = component;
            m_colorDraft.given = true;
            break;
        case Word::Destination:
            m_state.destination = Destination::Skip;
            break;
        default:
            break;
        }
    }

    void commitColor()
    {
        m_colors.push_back(m_colorDraft.given ? QColor(m_colorDraft.red, m_colorDraft.green, m_colorDraft.blue)
                                              : QColor());
        m_colorDraft = {};
    }

    // ---- text

    void readText()
    {
        // Plain ASCII text of the document, the bulk of most files, goes straight to the text.
        if (m_state.destination == Destination::Text && m_hiddenDepth == 0 && m_fallbackToSkip == 0 &&
            !m_awaitingTrailByte) {
            const uchar *run = m_pos;
            while (m_pos < m_end && IsPlainText(*m_pos))
                ++m_pos;
            if (m_pos > run) {
                beginText();
                decodeBytes();
                m_text.append(QLatin1StringView(reinterpret_cast<const char *>(run), m_pos - run));
                return;
            }
        }
        const uchar *start = m_pos;
        while (m_pos < m_end && *m_pos != '\\' && *m_pos != '{' && *m_pos != '}')
            ++m_pos;
        if (skipping())
            return;
        switch (m_state.destination) {
        case Destination::Text:
            appendLiteralText(start, m_pos);
            break;
        case Destination::FontTable:
            appendFontNameText(start, m_pos);
            break;
        case Destination::ColorTable:
            for (const uchar *p = start; p < m_pos; ++p) {
                if (*p == ';')
                    commitColor();
            }
            break;
        default:
            break;
        }
    }

    void appendLiteralText(const uchar *p, const uchar *end)
    {
        while (p < end) {
            const uchar c = *p;
            if (c == '\r' || c == '\n' || c == 0) {
                ++p;
                continue;
            }
            if (m_fallbackToSkip > 0) {
                --m_fallbackToSkip;
                ++p;
                continue;
            }
            if (c >= 0x20 && c < 0x80 && !m_awaitingTrailByte) {
                const uchar *run = p;
                while (p < end && *p >= 0x20 && *p < 0x80)
                    ++p;
                beginText();
                decodeBytes();
                m_text.append(QLatin1StringView(reinterpret_cast<const char *>(run), p - run));
                continue;
            }
            if (c >= 0x80 || (m_awaitingTrailByte && c >= 0x20))
                appendByte(c);
            else if (c == '\t')
                appendCharacter(u'\t');
            ++p; // other control bytes are not text
        }
    }

    void appendFontNameText(const uchar *p, const uchar *end)
    {
        for (; p < end; ++p) {
            const uchar c = *p;
            if (c == '\r' || c == '\n' || c == 0)
                continue;
            if (m_fallbackToSkip > 0) {
                --m_fallbackToSkip;
                continue;
            }
            if (c == ';') {
                commitFont(); // the old form {\fonttbl\f0 Arial;\f1 Times;} has no group per font
                continue;
            }
            if (m_fontDraft.open && c >= 0x20)
                m_fontDraft.bytes.append(char(c));
        }
    }

    // Text of the current character state starts or goes on; text of another state is flushed.
    void beginText()
    {
        if (m_state.character.doubleByteRun)
            continueText(m_state.character.doubleByteText());
        else
            continueText(m_state.character);
        m_paragraphHasContent = true;
        if (m_cellPending) {
            m_cellPending = false;
            decodeBytes();
            m_text.append(u'\t');
        }
    }

    void continueText(const CharState &state)
    {
        if (m_text.isEmpty() && m_bytes.isEmpty()) {
            m_textState = state;
        } else if (!(m_textState == state)) {
            flushText();
            m_textState = state;
        }
    }

    void appendCharacter(char16_t c)
    {
        switch (m_state.destination) {
        case Destination::Text:
            beginText();
            decodeBytes();
            m_text.append(QChar(c));
            if (NeedsCleaning(c))
                m_textNeedsCleaning = true;
            break;
        case Destination::FontTable:
            if (m_fontDraft.open) {
                decodeFontBytes();
                m_fontDraft.name.append(QChar(c));
            }
            break;
        default:
            break;
        }
    }

    // A byte of the current code page (\'hh, or 8-bit text); a run of them is decoded at once so
    // that double-byte characters come out whole.
    void appendByte(uchar byte)
    {
        switch (m_state.destination) {
        case Destination::Text:
            beginText();
            if (m_bytes.isEmpty())
                m_bytesCodePage = codePageOf(m_textState.font);
            m_bytes.append(char(byte));
            if (m_awaitingTrailByte)
                m_awaitingTrailByte = false;
            else if (IsDoubleByteCodePage(m_bytesCodePage) && IsLeadByte(byte, m_bytesCodePage))
                m_awaitingTrailByte = true;
            break;
        case Destination::FontTable:
            if (m_fontDraft.open)
                m_fontDraft.bytes.append(char(byte));
            break;
        default:
            break;
        }
    }

    void decodeBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString decoded = decode(m_bytes, m_bytesCodePage);
        // Decoders mark bytes they cannot map with U+001A, and UTF-8 can give anything.
        if (std::any_of(decoded.cbegin(), decoded.cend(), [](QChar c) { return NeedsCleaning(c.unicode()); }))
            m_textNeedsCleaning = true;
        m_text.append(decoded);
        m_bytes.clear();
        m_awaitingTrailByte = false;
    }

    int codePageOf(int font) const
    {
        const int index = font < 0 ? m_defaultFont : font;
        auto found = m_fonts.constFind(index);
        if (found == m_fonts.cend())
            found = m_fonts.constFind(m_defaultFont);
        if (found != m_fonts.cend() && found->codePage != kDocumentCodePage)
            return found->codePage;
        return m_ansiCodePage;
    }

    QString decode(const QByteArray &bytes, int codePage)
    {
        if (codePage == kSymbolCodePage) {
            // Symbol fonts have no Unicode code page: their bytes go to the private use area as
            // on Windows, but for the bullet that every bulleted list uses.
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
        auto found = m_decoders.find(codePage);
        if (found == m_decoders.end()) {
            auto decoder = std::make_unique<QStringDecoder>();
            for (const QByteArray &name : DecoderNames(codePage)) {
                *decoder = QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
                if (decoder->isValid())
                    break;
            }
            if (!decoder->isValid())
                *decoder = QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
            found = m_decoders.emplace(codePage, std::move(decoder)).first;
        }
        return found->second->decode(bytes);
    }

    void flushText()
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

    void paragraphBreak()
    {
        if (m_state.destination != Destination::Text)
            return;
        m_cellPending = false;
        flushText();
        const ParagraphState &paragraph = m_state.paragraph;
        if (m_blockCarries != paragraph)
            m_cursor.setBlockFormat(blockFormat(paragraph));
        // The next paragraph most often has the same format: the new block gets it right away,
        // which saves setting it again.
        m_cursor.insertBlock(blockFormat(paragraph));
        m_blockCarries = paragraph;
        m_paragraphHasContent = false;
    }

    void finish()
    {
        m_finished = true;
        flushText();
        // A last paragraph without a paragraph mark takes its format when it has text and the RTF
        // gives paragraph formats at all: a snippet of plain runs leaves the cursor's paragraph
        // alone, and so does the empty paragraph after a final \par.
        if (m_paragraphHasContent && m_paragraphFormatsGiven) {
            if (m_blockCarries != m_state.paragraph)
                m_cursor.setBlockFormat(blockFormat(m_state.paragraph));
        } else if (m_blockCarries) {
            // the text after the cursor keeps its paragraph's format
            m_cursor.setBlockFormat(m_tailFormat);
        }
    }

    // ---- formats

    const QTextCharFormat &charFormat(const CharState &state)
    {
        auto found = m_charFormats.constFind(state);
        if (found != m_charFormats.cend())
            return *found;
        QTextCharFormat format;
        const QString family = fontName(state.font);
        if (!family.isEmpty())
            format.setFontFamilies({family});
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

    QString fontName(int font) const
    {
        const int index = font < 0 ? m_defaultFont : font;
        auto found = m_fonts.constFind(index);
        if (found == m_fonts.cend())
            found = m_fonts.constFind(m_defaultFont);
        return found != m_fonts.cend() ? found->name : QString();
    }

    QColor color(int index) const
    {
        if (index <= 0 || size_t(index) >= m_colors.size())
            return {};
        return m_colors[size_t(index)];
    }

    const QTextBlockFormat &blockFormat(const ParagraphState &paragraph)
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

    const uchar *m_pos;
    const uchar *const m_end;
    QTextCursor &m_cursor;
    const double m_twipsPerPixelX;
    const double m_twipsPerPixelY;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_hiddenDepth = 0;    // groups inside a skipped group or beyond the depth limit
    int m_fallbackToSkip = 0; // fallback characters of the last \u still to skip
    bool m_starred = false;   // \* came: the next control word names an optional destination
    bool m_finished = false;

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
    bool m_paragraphFormatsGiven = false;

    QHash<CharState, QTextCharFormat> m_charFormats;
    ParagraphState m_blockState;
    QTextBlockFormat m_blockFormat;
    bool m_haveBlockFormat = false;
    QTextBlockFormat m_tailFormat;                // the format the cursor's paragraph had
    std::optional<ParagraphState> m_blockCarries; // the format the cursor's block has, when the RTF gave it
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace

bool IsRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

void ReadRtf(QByteArrayView rtf, QTextCursor &cursor, const TwipScale &scale)
{
    if (cursor.isNull())
        return;
    RtfParser parser(rtf, cursor, scale);
    parser.run();
}
