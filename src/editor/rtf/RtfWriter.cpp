/*
 * Turns a QTextDocument, whole or a position range, into 7-bit RTF in two passes over the same
 * paragraphs. The first pass gathers every font family and colour the range's fragments use into
 * the font and colour tables. The second writes the header with those tables, then for each
 * paragraph its \pard and paragraph format, each fragment's changed character controls and clipped
 * text, and a \par where the paragraph mark lies in the range. m_run and m_delimit carry output
 * state from run to run: the character state last written, and whether a control word still needs
 * its delimiting space.
 */
#include "RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// 24 half points is 12 pt, the size RunFormat and m_run start at, so a run of this size writes no
// \fs.
constexpr int kDefaultHalfPoints = 24;
// Upper clamp for the \fs value that runFormat writes; the lower clamp is 1.
constexpr int kMaxHalfPoints = 3276;

// The character properties RTF carries, with fonts and colours as table indexes (colour 0: none).
struct RunFormat
{
    // Index into m_fonts, which is also the \f number in the font table.
    int font = 0;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Index into the colour table, written as \cf and \highlight: 1 plus the position in m_colors,
    // or 0 for no colour.
    int foreground = 0;
    int background = 0;
};

// Non-finite values give 0, and values beyond int range are clamped before lround sees them.
// Example: 299.5 gives 300, and 1e12 gives 2147483647.
int Rounded(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::lround(std::clamp(value, -2147483647.0, 2147483647.0)));
}

class RtfWriter
{
public:
    // A scale that is zero, negative or not finite falls back to 15 twips per pixel (1440 twips
    // per inch at 96 pixels per inch). from and to arrive already clamped and ordered by WriteRtf.
    RtfWriter(const QTextDocument &document, int from, int to, const TwipScale &scale, bool wholeDocument)
        : m_document(document)
        , m_from(from)
        , m_to(to)
        , m_wholeDocument(wholeDocument)
        , m_twipsPerPixelX(std::isfinite(scale.horizontal) && scale.horizontal > 0 ? scale.horizontal : 15.0)
        , m_twipsPerPixelY(std::isfinite(scale.vertical) && scale.vertical > 0 ? scale.vertical : 15.0)
    {
        const QFont font = document.defaultFont();
        m_defaultFamily = font.family();
        // A pixel-sized font reports a point size of -1, so with such a default font, runs that
        // have no size of their own count as 12 pt.
        m_defaultPointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    }

    QByteArray write()
    {
        // The tables first: every family and colour the runs use, in order of appearance.
        forEachParagraph([this](const QTextBlock &, const std::vector<QTextFragment> &fragments, bool) {
            for (const QTextFragment &fragment : fragments)
                collect(fragment.charFormat());
        });
        // With no fragments in range the table would be empty, yet \deff0 names font 0, so the
        // default family fills that slot.
        if (m_fonts.empty())
            m_fonts.push_back(m_defaultFamily);

        // Reserves about two bytes per character plus room for the header, capped at 1 GiB: 1000
        // characters reserve 3024 bytes.
        m_out.reserve(qsizetype(std::min<qint64>(qint64(m_to - m_from) * 2 + 1024, 1 << 30)));
        // \deff0 makes the first collected family the default, matching m_run.font = 0, so a run
        // in that family needs no \f.
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            m_out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset0 ";
            writeFontName(m_fonts[i]);
            m_out += ";}";
        }
        // The colour table opens with an empty entry, so colour index 0 means no colour and the
        // collected colours are numbered from 1.
        m_out += "}\r\n{\\colortbl ;";
        for (const QRgb rgb : m_colors) {
            m_out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
                     QByteArray::number(qBlue(rgb)) + ';';
        }
        m_out += "}\r\n\\viewkind4\\uc1";
        m_delimit = true;

        forEachParagraph([this](const QTextBlock &block, const std::vector<QTextFragment> &fragments, bool mark) {
            writeParagraphFormat(block.blockFormat());
            for (const QTextFragment &fragment : fragments) {
                writeRunFormat(runFormat(fragment.charFormat()));
                writeText(clippedText(fragment));
            }
            // The mark can lie outside the range. For the whole document, the last paragraph's
            // mark sits at position to itself, so that paragraph gets no \par.
            if (mark)
                control("\\par\r\n");
        });
        m_out += "}\r\n";
        return m_out;
    }

private:
    using ParagraphVisitor =
        std::function<void(const QTextBlock &, const std::vector<QTextFragment> &fragments, bool paragraphMark)>;

    // Each paragraph of the range with its fragments that overlap it, and whether the range holds
    // the paragraph's mark.
    void forEachParagraph(const ParagraphVisitor &visit) const
    {
        // An empty selection visits nothing, so the output is just the header and tables. The
        // whole document is visited even when it is empty, so its only paragraph is still written
        // with \pard and its format.
        if (m_from >= m_to && !m_wholeDocument)
            return;
        std::vector<QTextFragment> fragments;
        const QTextBlock first = m_document.findBlock(m_from);
        // Blocks run from the one holding m_from for as long as they start before m_to. The first
        // block is always visited, even when it starts at m_to, and the whole document visits
        // every block.
        for (QTextBlock block = first;
             block.isValid() && (block.position() < m_to || block == first || m_wholeDocument); block = block.next()) {
            fragments.clear();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Keeps the fragments that overlap the half-open range [m_from, m_to); clippedText
                // later cuts their text to it.
                if (fragment.isValid() && fragment.position() < m_to &&
                    fragment.position() + fragment.length() > m_from)
                    fragments.push_back(fragment);
            }
            // A block's length counts its paragraph mark, so the mark is its last position.
            // Example: with "ab" then "cd", the first block has position 0, length 3 and its mark
            // at 2.
            const int markPosition = block.position() + block.length() - 1;
            // The mark counts only when m_from <= mark < m_to. For the whole document, m_to is
            // characterCount() - 1, the final mark, so the last paragraph gets no \par.
            visit(block, fragments, markPosition >= m_from && markPosition < m_to);
        }
    }

    // Example: a fragment at 3 with length 2 and the range 1..4 gives start 3, end 4 and mid(0,
    // 1), its first character only.
    QString clippedText(const QTextFragment &fragment) const
    {
        const int start = std::max(fragment.position(), m_from);
        const int end = std::min(fragment.position() + fragment.length(), m_to);
        return fragment.text().mid(start - fragment.position(), end - start);
    }

    // Both collect and runFormat resolve families through this, so every run finds its family in
    // m_fonts.
    QString familyOf(const QTextCharFormat &format) const
    {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
        return m_defaultFamily;
    }

    // First pass: adds the family and each valid colour once, in order of first use. Colours are
    // compared by their rgb() value.
    void collect(const QTextCharFormat &format)
    {
        const QString family = familyOf(format);
        if (std::find(m_fonts.begin(), m_fonts.end(), family) == m_fonts.end())
            m_fonts.push_back(family);
        for (const auto property : {QTextFormat::ForegroundBrush, QTextFormat::BackgroundBrush}) {
            const QColor color = colorOf(format, property);
            if (color.isValid() && std::find(m_colors.begin(), m_colors.end(), color.rgb()) == m_colors.end())
                m_colors.push_back(color.rgb());
        }
    }

    // A brush property that is absent, or set to NoBrush, yields an invalid colour, which means no
    // colour.
    static QColor colorOf(const QTextCharFormat &format, QTextFormat::Property property)
    {
        if (!format.hasProperty(property))
            return {};
        const QBrush brush = format.brushProperty(property);
        return brush.style() == Qt::NoBrush ? QColor() : brush.color();
    }

    int colorIndex(const QTextCharFormat &format, QTextFormat::Property property) const
    {
        const QColor color = colorOf(format, property);
        if (!color.isValid())
            return 0;
        // The 1 is added because table entry 0 is the empty one; collect added the colour itself
        // in the first pass.
        return int(std::find(m_colors.begin(), m_colors.end(), color.rgb()) - m_colors.begin()) + 1;
    }

    RunFormat runFormat(const QTextCharFormat &format) const
    {
        RunFormat run;
        run.font = int(std::find(m_fonts.begin(), m_fonts.end(), familyOf(format)) - m_fonts.begin());
        // Point size comes first, then a pixel size at 0.75 pt per pixel, then the default.
        // Example: 16 px gives 12 pt, which is 24 half points.
        double points = format.fontPointSize();
        if (points <= 0 && format.hasProperty(QTextFormat::FontPixelSize))
            points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
        if (points <= 0)
            points = m_defaultPointSize;
        // Clamping to 1 and above keeps \fs from being written as 0 or a negative number.
        run.halfPoints = std::clamp(Rounded(points * 2), 1, kMaxHalfPoints);
        // Weights from DemiBold upward are written as bold; lighter weights are written as not
        // bold.
        run.bold = format.fontWeight() >= QFont::DemiBold;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        run.strike = format.fontStrikeOut();
        run.foreground = colorIndex(format, QTextFormat::ForegroundBrush);
        run.background = colorIndex(format, QTextFormat::BackgroundBrush);
        return run;
    }

    // ---- output

    void control(const char *word) { control(QByteArray(word)); }
    // Records whether literal text that follows needs a delimiting space. A control that ends in a
    // line break is already closed by it.
    void control(const QByteArray &word)
    {
        m_out += word;
        m_delimit = !word.endsWith('\n');
    }
    void control(const char *word, int value) { control(word + QByteArray::number(value)); }

    // \pard resets every paragraph property first, so only values that differ from the defaults
    // follow, and nothing carries over from the previous paragraph.
    void writeParagraphFormat(const QTextBlockFormat &format)
    {
        control("\\pard");
        // Right wins over centre, and centre wins over justify; left alignment, or none, writes
        // nothing.
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignRight)
            control("\\qr");
        else if (alignment & Qt::AlignHCenter)
            control("\\qc");
        else if (alignment & Qt::AlignJustify)
            control("\\qj");
        // Margins and indents are in pixels and are multiplied by twips per pixel: 20 px at 15
        // gives \li300.
        writeTwips("\\li", format.leftMargin() * m_twipsPerPixelX);
        writeTwips("\\ri", format.rightMargin() * m_twipsPerPixelX);
        writeTwips("\\fi", format.textIndent() * m_twipsPerPixelX);
        writeTwips("\\sb", format.topMargin() * m_twipsPerPixelY);
        writeTwips("\\sa", format.bottomMargin() * m_twipsPerPixelY);
        const double height = format.lineHeight();
        switch (format.lineHeightType()) {
        // A proportional height is a percentage. With \slmult1, the \sl value is in 240ths of a
        // line, so 150 % gives 150 * 2.4 = 360.
        case QTextBlockFormat::ProportionalHeight:
            if (Rounded(height * 2.4) > 0) {
                control("\\sl", Rounded(height * 2.4));
                control("\\slmult1");
            }
            break;
        // A negative \sl asks for exactly that height; the positive one under MinimumHeight asks
        // for at least that height.
        case QTextBlockFormat::FixedHeight:
            if (Rounded(height * m_twipsPerPixelY) > 0) {
                control("\\sl", -Rounded(height * m_twipsPerPixelY));
                control("\\slmult0");
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            if (Rounded(height * m_twipsPerPixelY) > 0) {
                control("\\sl", Rounded(height * m_twipsPerPixelY));
                control("\\slmult0");
            }
            break;
        default: // single spacing, or added spacing that RTF cannot say
            break;
        }
    }

    // Zero is the value after \pard, so a value that rounds to 0 is left out.
    void writeTwips(const char *word, double twips)
    {
        const int value = Rounded(twips);
        if (value != 0)
            control(word, value);
    }

    // Writes only the controls whose values differ from m_run, then makes this run the current
    // state. The character state carries across paragraphs, because \pard does not reset it.
    void writeRunFormat(const RunFormat &run)
    {
        if (run.font != m_run.font)
            control("\\f", run.font);
        if (run.halfPoints != m_run.halfPoints)
            control("\\fs", run.halfPoints);
        if (run.bold != m_run.bold)
            control(run.bold ? "\\b" : "\\b0");
        if (run.italic != m_run.italic)
            control(run.italic ? "\\i" : "\\i0");
        if (run.underline != m_run.underline)
            control(run.underline ? "\\ul" : "\\ulnone");
        if (run.strike != m_run.strike)
            control(run.strike ? "\\strike" : "\\strike0");
        if (run.foreground != m_run.foreground)
            control("\\cf", run.foreground);
        if (run.background != m_run.background)
            control("\\highlight", run.background);
        m_run = run;
    }

    // Literal text right after a control word needs one space to end the word; the reader consumes
    // that space as a delimiter rather than as text.
    void literal(char c)
    {
        if (m_delimit) {
            m_out += ' ';
            m_delimit = false;
        }
        m_out += c;
    }

    void writeText(QStringView text)
    {
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            // An escaped brace or backslash is a control symbol, and text after a control symbol
            // needs no delimiting space.
            if (c == u'\\' || c == u'{' || c == u'}') {
                m_out += '\\';
                m_out += char(c);
                m_delimit = false;
            } else if (c == u'\t') {
                control("\\tab");
            } else if (c == QChar::LineSeparator) {
                control("\\line");
            } else if (c == u' ' && !m_out.isEmpty() && m_out.back() == ' ' && !m_delimit) {
                // LibreOffice reads spaces in a row within one text as thin spaces; an empty
                // group keeps them apart
                m_out += "{} ";
            } else if (c >= 0x20 && c < 0x7F) {
                // Printable ASCII goes out as is, after a delimiting space when a control word
                // came just before it. Example: a bold run then "x" gives "\b x".
                literal(char(c));
            } else if (c < 0x20 || c == QChar::ObjectReplacementCharacter || c == 0xFDD0 || c == 0xFDD1 ||
                       c == QChar::ParagraphSeparator) {
                // images, frame marks and control characters have no place in the script's text
            } else {
                writeUnicode(c);
            }
        }
    }

    void writeUnicode(char16_t c)
    {
        m_out += "\\u" + QByteArray::number(int(qint16(c))) + '?';
        m_delimit = false;
    }

    void writeFontName(QStringView name)
    {
        for (const QChar qc : name) {
            const char16_t c = qc.unicode();
            if (c == u'\\' || c == u'{' || c == u'}') {
                m_out += '\\';
                m_out += char(c);
            } else if (c > 0x20 && c < 0x7F && c != u';') {
                m_out += char(c);
            } else if (c == u' ') {
                m_out += ' ';
            } else if (c >= 0x20) {
                writeUnicode(c);
            }
        }
    }

    const QTextDocument &m_document;
    const int m_from;
    const int m_to;
    const bool m_wholeDocument; // an empty last paragraph, or document, is still written with its format
    const double m_twipsPerPixelX;
    const double m_twipsPerPixelY;
    QString m_defaultFamily;
    double m_defaultPointSize = 12.0;

    // Families in order of first use: position i is written as \f i.
    std::vector<QString> m_fonts;
    // Colours in order of first use: position i is colour table entry i + 1.
    std::vector<QRgb> m_colors;
    QByteArray m_out;
    RunFormat m_run;        // the character state the output is in
    bool m_delimit = false; // the last control word needs a space before literal text
};

} // namespace

// The range ends before characterCount() - 1, the final paragraph mark every document holds, so
// the last paragraph is written without \par.
QByteArray WriteRtf(const QTextDocument &document, const TwipScale &scale)
{
    return RtfWriter(document, 0, std::max(0, document.characterCount() - 1), scale, true).write();
}

QByteArray WriteRtf(const QTextDocument &document, int from, int to, const TwipScale &scale)
{
    // last is the position of the final mark. from and to are clamped to 0..last and then ordered,
    // so a to equal to last covers the text up to the end.
    const int last = std::max(0, document.characterCount() - 1);
    from = std::clamp(from, 0, last);
    to = std::clamp(to, 0, last);
    if (from > to)
        std::swap(from, to);
    return RtfWriter(document, from, to, scale, false).write();
}
