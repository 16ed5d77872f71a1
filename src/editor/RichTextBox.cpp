/*
 * Implements the script editor on top of QTextEdit, translating between the Text positions callers
 * use and the document positions of the QTextDocument through DocumentPositionOf and
 * TextPositionOf. The plain text is kept in m_text, built on first read and dropped on every
 * contentsChanged, and Find and ReplaceAll search that copy. Changes to the whole script (loads,
 * ReplaceAll, indents and font sizes for every paragraph) run inside a LayoutPause. ReplaceAll,
 * SetIndentsOfAll and the run changes also edit in one block, so each undoes as one step. Copied
 * data carries RTF beside text and HTML, and pasting prefers RTF.
 */
#include "RichTextBox.h"

#include "FileErrors.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TextDecoding.h"
#include "TextPositions.h"
#include "Twips.h"
#include "numbers.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPalette>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The order is the preference: rtfFormatOf returns the first of these the source offers, and a
// copy offers the same RTF bytes under all three.
const QStringList kRtfMimeTypes{u"text/rtf"_s, u"application/rtf"_s, u"text/richtext"_s};

// The contrast colour of a dark background; SelPrint darkens light text only when the background's
// contrast colour equals it.
constexpr quint32 kWhiteValue = 0xFFFFFF;
constexpr int kPrinterError = 482;

// Perceived brightness (ITU-R BT.601 weights), 0..255.
int brightnessOf(const QColor &color)
{
    // Integer arithmetic: pure yellow (255, 255, 0) gives (76245 + 149685) / 1000 = 225, white
    // gives 255 and black 0.
    return (299 * color.red() + 587 * color.green() + 114 * color.blue()) / 1000;
}

// Text that is light for a dark background, made as dark for white paper: the brightness mirrored
// around the middle, the hue kept (white becomes black, yellow a dark olive). Darker text stays.
QColor printableColor(const QColor &color)
{
    const int brightness = brightnessOf(color);
    // Brightness 128 and above counts as light, the same split ContrastColorValue uses.
    if (brightness < 128)
        return color;
    // Scaling every channel by (255 - b) / b brings the brightness to about 255 - b: yellow at 225
    // gets factor 30 / 225, about 0.133, and becomes (34, 34, 0) with brightness 30; white gets
    // factor 0 and becomes black.
    const double factor = double(255 - brightness) / double(brightness);
    return QColor(int(color.red() * factor), int(color.green() * factor), int(color.blue() * factor));
}

// The change for a run's format; empty when the run stays as it is.
using RunChange = std::function<std::optional<QTextCharFormat>(const QTextCharFormat &)>;

// Merges into every run of the document the change made for its format, and with markChange into
// every paragraph mark too, in one edit block. The runs are found first and changed afterwards, as
// a change may join or split them.
void changeRuns(QTextDocument &document, const RunChange &runChange, const RunChange &markChange = {})
{
    // One run to change, in document positions, with the format to merge into it.
    struct Change
    {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Change> runs;
    std::vector<std::pair<int, QTextCharFormat>> marks; // a paragraph's position and its mark's change
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's charFormat is the format of its paragraph mark, kept apart from the formats of
        // its text.
        if (const auto mark = markChange ? markChange(block.charFormat()) : std::nullopt)
            marks.emplace_back(block.position(), *mark);
        // A block's fragments are its runs of one format, without the paragraph separator; an
        // empty paragraph has none.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const auto changed = runChange(fragment.charFormat()))
                runs.push_back({fragment.position(), fragment.position() + fragment.length(), *changed});
        }
    }
    QTextCursor cursor(&document);
    // Merging formats never changes the text, so the positions gathered above hold through both
    // loops; the edit block makes all the merges one undo step.
    cursor.beginEditBlock();
    for (const auto &[position, format] : marks) {
        cursor.setPosition(position);
        cursor.mergeBlockCharFormat(format);
    }
    for (const Change &run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(run.format);
    }
    cursor.endEditBlock();
}

// A script for a prompter's dark background, on paper: its light text colours darkened; text
// without a colour of its own prints black.
void darkenLightText(QTextDocument &paper)
{
    changeRuns(paper, [](const QTextCharFormat &format) -> std::optional<QTextCharFormat> {
        if (format.foreground().style() == Qt::NoBrush)
            return std::nullopt;
        // A format holding only the new foreground, so the merge leaves the run's font, size and
        // other properties alone.
        QTextCharFormat dark;
        dark.setForeground(printableColor(format.foreground().color()));
        return dark;
    });
}

// Control characters that text files do not hold, a sign of binary junk: all but tab, the line
// ends, vertical tab (a line break in a paragraph) and form feed.
bool isBinaryJunk(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 && u != u'\t' && u != u'\n' && u != u'\v' && u != u'\f' && u != u'\r';
}

struct DecodedText
{
    QString text;
    ReadIntegrity integrity = ReadIntegrity::Whole;
};

// Plain text with binary junk loses the junk and is reported damaged.
DecodedText decodePlainText(QByteArrayView data)
{
    DecodedText decoded{DecodeText(data)};
    // 0x1A is below 0x20 and would otherwise count as junk and mark an ordinary DOS file damaged;
    // only one at the very end is dropped, any other counts as junk.
    if (decoded.text.endsWith(QChar(0x1A))) // the end-of-file mark of DOS text files
        decoded.text.chop(1);
    const qsizetype length = decoded.text.size();
    // removeIf works in place; a shorter result means junk was removed. Tabs, line ends, vertical
    // tabs and form feeds survive.
    if (decoded.text.removeIf(isBinaryJunk).size() != length)
        decoded.integrity = ReadIntegrity::Damaged;
    return decoded;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool standsAsWholeWord(const QString &text, qsizetype at, qsizetype length)
{
    // The text's edges count as word boundaries. Searching cat in cats: at 0 with length 3 the
    // next character s is a word character, so it is not a whole word.
    const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
    const bool endsWord = at + length >= text.size() || !isWordCharacter(text[at + length]);
    return startsWord && endsWord;
}

int alignmentOf(const QTextBlockFormat &format)
{
    // AlignAbsolute is masked off so a right alignment stored with it compares equal to
    // AlignRight; justified and any other alignment read as left.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignRight)
        return RichTextBox::AlignRight;
    if (horizontal == Qt::AlignHCenter)
        return RichTextBox::AlignCenter;
    return RichTextBox::AlignLeft;
}

Qt::Alignment qtAlignmentOf(int alignment)
{
    switch (alignment) {
    case RichTextBox::AlignRight:
        // With AlignAbsolute, left and right mean the page sides even in a right-to-left
        // paragraph; without it Qt reads them as leading and trailing.
        return Qt::AlignRight | Qt::AlignAbsolute;
    case RichTextBox::AlignCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

int twipsOfPixels(qreal pixels)
{
    // Twips are pixels times the screen's horizontal twip scale, rounded half to even;
    // pixelsOfTwips below divides back without rounding.
    return RoundHalfEven(pixels * ScreenTwipScale().horizontal);
}

qreal pixelsOfTwips(int twips)
{
    return twips / ScreenTwipScale().horizontal;
}

int lineCountOf(const QTextDocument &document, const QTextBlock &block)
{
    // At least one: a paragraph whose layout has no lines still counts as one display line, and
    // GetLineIndex then falls back to the block's start.
    return std::max(1, LaidOut(document, block)->lineCount());
}

// The display line of a document position: its block's line.
QTextLine lineAt(const QTextDocument &document, int documentPosition)
{
    const QTextBlock block = document.findBlock(documentPosition);
    // lineForTextPosition takes a position inside the block, hence the block's start is
    // subtracted.
    return LaidOut(document, block)->lineForTextPosition(documentPosition - block.position());
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    // The script's own paragraphs say which way they run; the window's direction must not flip them.
    setLayoutDirection(Qt::LeftToRight);
    // Colour value 0 is black, so the editor starts with a black background and, through the
    // contrast colour, white default text.
    SetBackColor(0);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::SelChange);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::SelChange);
    // Any edit drops the cached plain text; cachedText rebuilds it on the next read.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_text.reset(); });
}

RichTextBox::LayoutPause::LayoutPause(RichTextBox &editor)
    : m_document(*editor.document())
    , m_pageSize(m_document.pageSize())
{
    m_document.setPageSize(QSizeF(0, 0)); // a null size: the layout ignores every change
}

RichTextBox::LayoutPause::~LayoutPause()
{
    // Restoring the real page size lets Qt lay the document out again.
    m_document.setPageSize(m_pageSize);
}

const QString &RichTextBox::cachedText() const
{
    // characterCount includes the final paragraph separator every QTextDocument keeps; leaving it
    // out keeps a trailing paragraph break off the text.
    if (!m_text)
        m_text = TextOfRange(*document(), 0, document()->characterCount() - 1);
    return *m_text;
}

QString RichTextBox::Text() const
{
    return cachedText();
}

QByteArray RichTextBox::TextRTF() const
{
    return WriteRtf(*document(), ScreenTwipScale());
}

ReadIntegrity RichTextBox::SetTextRTF(QByteArrayView rtf)
{
    // Non-RTF data takes the same path as loading a plain text file, and its junk check decides
    // the integrity returned.
    if (!IsRtf(rtf))
        return replaceContentWithPlainText(rtf);
    const LayoutPause pause(*this);
    const ReadIntegrity integrity = ReadRtfDocument(rtf, *document(), ScreenTwipScale());
    caretToStart();
    return integrity;
}

QByteArray RichTextBox::SelRTF() const
{
    const QTextCursor cursor = textCursor();
    return WriteRtf(*document(), cursor.selectionStart(), cursor.selectionEnd(), ScreenTwipScale());
}

void RichTextBox::SetSelRTF(QByteArrayView rtf)
{
    QTextCursor cursor = textCursor();
    // One edit block: removing the selection and inserting the new content undo together.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // RTF is inserted with its formats at the cursor; other data is decoded as plain text, its
    // junk removed and its integrity not reported.
    if (IsRtf(rtf))
        ReadRtf(rtf, cursor, ScreenTwipScale());
    else
        cursor.insertText(DocumentTextOf(decodePlainText(rtf).text));
    cursor.endEditBlock();
    // The moved copy is handed back so the caret ends after the inserted content.
    setTextCursor(cursor);
}

int RichTextBox::SelStart() const
{
    return TextPositionOf(*document(), textCursor().selectionStart());
}

void RichTextBox::SetSelStart(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(DocumentPositionOf(*document(), position));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const
{
    // Both ends are converted to Text positions, so a paragraph break inside the selection adds
    // two to the length.
    return TextPositionOf(*document(), textCursor().selectionEnd()) - SelStart();
}

void RichTextBox::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // The anchor moves to the selection start, so the new selection always runs forward from
    // there; a negative length is taken as 0 and leaves only the caret at the start.
    cursor.setPosition(start);
    cursor.setPosition(DocumentPositionOf(*document(), TextPositionOf(*document(), start) + std::max(0, length)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    const QTextCursor cursor = textCursor();
    return TextOfRange(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

void RichTextBox::SetSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    // insertText replaces any selection; the text passes through DocumentTextOf before it reaches
    // the document.
    cursor.insertText(DocumentTextOf(text));
    setTextCursor(cursor);
}

std::optional<QVariant> RichTextBox::selectionCharProperty(int property) const
{
    const QTextCursor cursor = textCursor();
    const QFont defaultFont = document()->defaultFont();
    // The value a format shows, with what it leaves unset taken from the document's defaults.
    const auto shown = [&](const QTextCharFormat &format) -> QVariant {
        // resolve fills what the run leaves unset from the document's default font, so runs with
        // and without an explicit family or size compare by the value they show.
        const QFont font = format.font().resolve(defaultFont);
        switch (property) {
        case QTextFormat::FontFamilies:
            // The first listed family when the format lists families, otherwise the font's single
            // family.
            return font.families().value(0, font.family());
        case QTextFormat::FontPointSize:
            return font.pointSizeF();
        case QTextFormat::FontWeight:
            // QFont::bold is true for any weight above Medium, so SemiBold and heavier all read as
            // bold.
            return font.bold();
        case QTextFormat::FontItalic:
            return font.italic();
        case QTextFormat::TextUnderlineStyle:
            return font.underline();
        case QTextFormat::FontStrikeOut:
            return font.strikeOut();
        case QTextFormat::ForegroundBrush:
            // Text without a brush shows in the palette's text colour, which SetBackColor sets to
            // the contrast colour.
            return format.foreground().style() == Qt::NoBrush ? palette().color(QPalette::Text)
                                                              : format.foreground().color();
        default:
            return format.property(property);
        }
    };
    // Without a selection the typing format at the caret answers.
    if (!cursor.hasSelection())
        return shown(cursor.charFormat());

    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::optional<QVariant> value;
    // Only blocks starting before end can hold selected text; within them, fragments wholly before
    // start are skipped and the first one at or after end stops the block.
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start)
                continue;
            if (fragment.position() >= end)
                break;
            const QVariant fragmentValue = shown(fragment.charFormat());
            // The first run that shows a different value makes the answer mixed.
            if (value && *value != fragmentValue)
                return std::nullopt;
            value = fragmentValue;
        }
    }
    // A selection holding only a paragraph separator has no fragments, so the format at the cursor
    // answers instead.
    return value ? value : shown(cursor.charFormat());
}

template<typename Value>
std::optional<Value> RichTextBox::selectionValue(int property) const
{
    const auto value = selectionCharProperty(property);
    // The QVariant is converted to the requested type; a mixed selection stays empty.
    return value ? std::optional(value->value<Value>()) : std::nullopt;
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return selectionValue<QString>(QTextFormat::FontFamilies);
}

void RichTextBox::SetSelFontName(const QString &name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeCurrentCharFormat(format);
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return selectionValue<double>(QTextFormat::FontPointSize);
}

void RichTextBox::SetSelFontSize(double points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelBold() const
{
    return selectionValue<bool>(QTextFormat::FontWeight);
}

void RichTextBox::SetSelBold(bool on)
{
    QTextCharFormat format;
    // Only Bold and Normal are written, though reading counts any weight above Medium as bold.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return selectionValue<bool>(QTextFormat::FontItalic);
}

void RichTextBox::SetSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return selectionValue<bool>(QTextFormat::TextUnderlineStyle);
}

void RichTextBox::SetSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    mergeCurrentCharFormat(format);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return selectionValue<bool>(QTextFormat::FontStrikeOut);
}

void RichTextBox::SetSelStrikeThru(bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    mergeCurrentCharFormat(format);
}

std::optional<quint32> RichTextBox::SelColor() const
{
    const auto color = selectionValue<QColor>(QTextFormat::ForegroundBrush);
    // Converted to the 0x00BBGGRR value; a selection with more than one colour stays empty.
    return color ? std::optional(ColorValueOf(*color)) : std::nullopt;
}

void RichTextBox::SetSelColor(quint32 colorValue)
{
    QTextCharFormat format;
    format.setForeground(ColorOfValue(colorValue));
    mergeCurrentCharFormat(format);
}

template<typename Value>
std::optional<Value> RichTextBox::selectionBlockValue(Value (*valueOf)(const QTextBlockFormat &)) const
{
    const QTextCursor cursor = textCursor();
    // Every paragraph the selection touches counts, including the one holding its end even when
    // that end is the paragraph's first position.
    return blockValue(document()->findBlock(cursor.selectionStart()), document()->findBlock(cursor.selectionEnd()),
                      valueOf);
}

template<typename Value>
std::optional<Value> RichTextBox::wholeTextBlockValue(Value (*valueOf)(const QTextBlockFormat &)) const
{
    return blockValue(document()->firstBlock(), document()->lastBlock(), valueOf);
}

template<typename Value>
std::optional<Value> RichTextBox::blockValue(QTextBlock block, const QTextBlock &last,
                                             Value (*valueOf)(const QTextBlockFormat &))
{
    // The first value is read before the loop, so the first block is compared with itself once;
    // when last comes before block the loop never runs and that value is returned unchecked.
    const Value first = valueOf(block.blockFormat());
    for (; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        if (valueOf(block.blockFormat()) != first)
            return std::nullopt;
    }
    return first;
}

void RichTextBox::mergeSelectionBlockFormat(const QTextBlockFormat &format)
{
    QTextCursor cursor = textCursor();
    // mergeBlockFormat changes every paragraph the selection touches and leaves the properties the
    // format does not set.
    cursor.mergeBlockFormat(format);
    setTextCursor(cursor);
}

std::optional<int> RichTextBox::SelAlignment() const
{
    return selectionBlockValue<int>(alignmentOf);
}

void RichTextBox::SetSelAlignment(int alignment)
{
    QTextBlockFormat format;
    format.setAlignment(qtAlignmentOf(alignment));
    mergeSelectionBlockFormat(format);
}

std::optional<int> RichTextBox::SelIndent() const
{
    // Left margins are stored in pixels and reported in twips.
    return selectionBlockValue<int>([](const QTextBlockFormat &f) { return twipsOfPixels(f.leftMargin()); });
}

void RichTextBox::SetSelIndent(int twips)
{
    QTextBlockFormat format;
    format.setLeftMargin(pixelsOfTwips(twips));
    mergeSelectionBlockFormat(format);
}

void RichTextBox::ChangeEveryFontSize(const std::function<double(double)> &sizeOf)
{
    const QFont defaultFont = document()->defaultFont();
    const auto sizeIn = [&defaultFont](const QTextCharFormat &format) {
        return format.font().resolve(defaultFont).pointSizeF();
    };
    // An empty document has no runs to change, so only the typing format gets the new size.
    if (document()->isEmpty()) {
        QTextCharFormat typing;
        typing.setFontPointSize(sizeOf(sizeIn(currentCharFormat())));
        mergeCurrentCharFormat(typing);
        return;
    }
    // Runs of one format change together; the layout waits until all have changed.
    const RunChange sizeChange = [&](const QTextCharFormat &format) {
        QTextCharFormat sized;
        // Unset sizes resolve to the default font first: with sizeOf doubling and a 12-point
        // default, a run without its own size becomes 24 points, like one set to 12 explicitly.
        sized.setFontPointSize(sizeOf(sizeIn(format)));
        return std::optional(sized);
    };
    const LayoutPause pause(*this);
    // The same change goes to the paragraph marks, so they follow the size of the text.
    changeRuns(*document(), sizeChange, sizeChange);
}

std::optional<int> RichTextBox::IndentOfAll() const
{
    return wholeTextBlockValue<int>([](const QTextBlockFormat &f) { return twipsOfPixels(f.leftMargin()); });
}

std::optional<int> RichTextBox::RightIndentOfAll() const
{
    return wholeTextBlockValue<int>([](const QTextBlockFormat &f) { return twipsOfPixels(f.rightMargin()); });
}

std::optional<int> RichTextBox::FirstLineIndentOfAll() const
{
    return wholeTextBlockValue<int>([](const QTextBlockFormat &f) { return twipsOfPixels(f.textIndent()); });
}

void RichTextBox::SetIndentsOfAll(int leftTwips, int rightTwips, std::optional<int> firstLineTwips)
{
    // Through a cursor of its own, in one edit block: neither the caret nor the layout moves while
    // every paragraph changes, and the script is laid out afresh in steps afterwards.
    const LayoutPause pause(*this);
    // A cursor of its own leaves the editor's caret and selection as they are.
    QTextCursor all(document());
    all.beginEditBlock();
    // Anchor at 0, position before the final separator: the whole text, so mergeBlockFormat
    // reaches every paragraph.
    all.setPosition(document()->characterCount() - 1, QTextCursor::KeepAnchor);
    QTextBlockFormat format;
    format.setLeftMargin(pixelsOfTwips(leftTwips));
    format.setRightMargin(pixelsOfTwips(rightTwips));
    // Without a value textIndent stays unset in the format, and the merge leaves each paragraph's
    // first-line indent as it was.
    if (firstLineTwips)
        format.setTextIndent(pixelsOfTwips(*firstLineTwips));
    all.mergeBlockFormat(format);
    all.endEditBlock();
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    return selectionBlockValue<int>([](const QTextBlockFormat &f) { return twipsOfPixels(f.rightMargin()); });
}

void RichTextBox::SetSelRightIndent(int twips)
{
    QTextBlockFormat format;
    format.setRightMargin(pixelsOfTwips(twips));
    mergeSelectionBlockFormat(format);
}

std::optional<int> RichTextBox::SelFirstLineIndent() const
{
    return selectionBlockValue<int>([](const QTextBlockFormat &f) { return twipsOfPixels(f.textIndent()); });
}

void RichTextBox::SetSelFirstLineIndent(int twips)
{
    QTextBlockFormat format;
    format.setTextIndent(pixelsOfTwips(twips));
    mergeSelectionBlockFormat(format);
}

quint32 RichTextBox::BackColor() const
{
    // The Base palette role is the editor's background.
    return ColorValueOf(palette().color(QPalette::Base));
}

void RichTextBox::SetBackColor(quint32 colorValue)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ColorOfValue(colorValue));
    // The Text role colours text without a colour of its own: white on a dark background, black on
    // a light one.
    pal.setColor(QPalette::Text, ColorOfValue(ContrastColorValue(colorValue)));
    setPalette(pal);
}

int RichTextBox::Find(const QString &text, int start, int end, int options)
{
    const QString &content = cachedText();
    // A negative end, or one past the text, searches to the end of the text.
    const qsizetype limit = end < 0 || end > content.size() ? content.size() : end;
    const auto sensitivity = options & MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty search text never matches.
    if (text.isEmpty())
        return -1;
    // Matches come in ascending order, so the first that does not end within the limit ends the
    // search; a negative start searches from 0. Each retry begins one past the last candidate, so
    // one rejected as part of a word can overlap the next.
    for (qsizetype at = content.indexOf(text, std::max(start, 0), sensitivity); at >= 0 && at + text.size() <= limit;
         at = content.indexOf(text, at + 1, sensitivity)) {
        if (options & WholeWord && !standsAsWholeWord(content, at, text.size()))
            continue;
        // Positions in the cached text are Text positions, which SetSelStart and SetSelLength take
        // as they are.
        SetSelStart(int(at));
        SetSelLength(int(text.size()));
        return int(at);
    }
    return -1;
}

int RichTextBox::ReplaceAll(const QString &text, const QString &replacement, int options)
{
    if (text.isEmpty())
        return 0;
    // content refers to m_text, which the edits below reset; every match is gathered before the
    // first edit, and content is not read after it.
    const QString &content = cachedText();
    const auto sensitivity = options & MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<qsizetype> matches;
    // The search resumes where at has been moved to: past a match, so matches never overlap (aa in
    // aaaa matches at 0 and 2), or one past a rejected candidate.
    for (qsizetype at = content.indexOf(text, 0, sensitivity); at >= 0; at = content.indexOf(text, at, sensitivity)) {
        if (options & WholeWord && !standsAsWholeWord(content, at, text.size())) {
            ++at;
            continue;
        }
        matches.push_back(at);
        at += text.size();
    }
    if (matches.empty())
        return 0;
    {
        // From the last match back, so that the positions before each stay as they were.
        const LayoutPause pause(*this);
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        for (auto at = matches.rbegin(); at != matches.rend(); ++at) {
            // Each match is converted to document positions on its own, and the replacement passes
            // through DocumentTextOf, as in SetSelText.
            cursor.setPosition(DocumentPositionOf(*document(), int(*at)));
            cursor.setPosition(DocumentPositionOf(*document(), int(*at + text.size())), QTextCursor::KeepAnchor);
            cursor.insertText(DocumentTextOf(replacement));
        }
        cursor.endEditBlock();
        caretToStart();
    }
    // Each earlier replacement shifts the last match by growth. Replacing ab with xyz (growth 1)
    // at 0 and 5: the last match now starts at 5 + 1 * 1 = 6, and the caret goes to 6 + 3 = 9,
    // right after it.
    const qsizetype growth = replacement.size() - text.size();
    SetSelStart(int(matches.back() + qsizetype(matches.size() - 1) * growth + replacement.size()));
    return int(matches.size());
}

int RichTextBox::GetLineFromChar(int position) const
{
    const int documentPosition = DocumentPositionOf(*document(), position);
    const QTextBlock target = document()->findBlock(documentPosition);
    int line = 0;
    // Lines of every paragraph before the target's are counted, then the target's own line within
    // its paragraph; an invalid line number (-1) counts as 0.
    for (QTextBlock block = document()->begin(); block != target; block = block.next())
        line += lineCountOf(*document(), block);
    return line + std::max(0, lineAt(*document(), documentPosition).lineNumber());
}

int RichTextBox::GetLineCount() const
{
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += lineCountOf(*document(), block);
    return lines;
}

int RichTextBox::GetLineIndex(int line) const
{
    if (line < 0)
        return -1;
    int first = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int count = lineCountOf(*document(), block);
        // The line falls in this block; a block with no laid-out lines was counted as one, and its
        // only line is then its start.
        if (line < first + count) {
            const QTextLine textLine = block.layout()->lineAt(line - first);
            const int offset = textLine.isValid() ? textLine.textStart() : 0;
            return TextPositionOf(*document(), block.position() + offset);
        }
        first += count;
    }
    return -1;
}

int RichTextBox::GetLineLength(int position) const
{
    const int documentPosition = DocumentPositionOf(*document(), position);
    const QTextLine line = lineAt(*document(), documentPosition);
    if (!line.isValid())
        return 0;
    const QTextBlock block = document()->findBlock(documentPosition);
    const QString text = block.text().mid(line.textStart(), line.textLength());
    // In block text a line break inside a paragraph is QChar::LineSeparator; it ends its line and
    // is not counted. For ab, a line break, then cd, the first line holds 3 characters and has
    // length 2.
    return int(text.endsWith(QChar::LineSeparator) ? text.size() - 1 : text.size());
}

QPoint RichTextBox::GetCharPosition(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(DocumentPositionOf(*document(), position));
    LaidOut(*document(), cursor.block());
    return cursorRect(cursor).topLeft();
}

void RichTextBox::caretToStart()
{
    // A new cursor, not a move, while the layout is paused: the caret an insertion pushed to the end
    // would first lay out the whole script to find where it stands.
    setTextCursor(QTextCursor(document()));
}

ReadIntegrity RichTextBox::replaceContentWithPlainText(QByteArrayView content)
{
    const DecodedText decoded = decodePlainText(content);
    // Plain text takes the format of the start of the script: the typing format when the caret
    // stands there, as after the document has been reset.
    const QTextCursor caret = textCursor();
    QTextCursor start(document());
    // The caret's typing format counts only when the caret stands alone at position 0; otherwise
    // the format of the script's first character is used.
    const bool caretAtStart = caret.position() == 0 && !caret.hasSelection();
    const QTextCharFormat charFormat = caretAtStart ? caret.charFormat() : start.charFormat();
    const QTextBlockFormat blockFormat = start.blockFormat();
    {
        const LayoutPause pause(*this);
        // The formats are read before clear(), which discards them.
        document()->clear();
        QTextCursor cursor(document());
        // The block format, the paragraph mark's format and the inserted text's format are set
        // separately, so the new content keeps all three.
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(charFormat);
        cursor.insertText(DocumentTextOf(decoded.text), charFormat);
        caretToStart();
    }
    return decoded.integrity;
}

RichTextBox::LoadResult RichTextBox::LoadFile(const QString &path, FileType type)
{
    QByteArray content;
    // A read failure returns before anything changes, leaving the document as it was.
    if (auto failure = ReadFileBytes(path, content))
        return {std::move(failure)};
    return {std::nullopt, LoadContent(content, type)};
}

ReadIntegrity RichTextBox::LoadContent(QByteArrayView content, FileType type)
{
    const ReadIntegrity integrity = type == RtfFile ? SetTextRTF(content) : replaceContentWithPlainText(content);
    // The load cannot be undone back into the previous script.
    document()->clearUndoRedoStacks();
    return integrity;
}

std::optional<KorvaError> RichTextBox::SaveFile(const QString &path, FileType type) const
{
    // Plain text has real line ends: a line break inside a paragraph is one too.
    const QByteArray content = type == PlainTextFile ? Text().replace(u'\v', u"\r\n"_s).toUtf8() : TextRTF();
    return WriteFileBytes(path, content);
}

std::optional<KorvaError> RichTextBox::SelPrint(QPrinter &printer) const
{
    QTextDocument paper;
    paper.setDefaultFont(document()->defaultFont());
    const QTextCursor cursor = textCursor();
    // A separate document receives the copy, so darkening changes nothing in the editor; the
    // default font was copied first so unformatted text prints as it shows.
    QTextCursor(&paper).insertFragment(cursor.hasSelection() ? cursor.selection() : QTextDocumentFragment(document()));
    // A white contrast colour means a dark background.
    if (ContrastColorValue(BackColor()) == kWhiteValue)
        darkenLightText(paper);
    paper.print(&printer);
    // printerState is read after print, so a failure during the job is reported, naming the output
    // file when printing to one and the printer otherwise.
    if (printer.printerState() == QPrinter::Error)
        return KorvaError{kPrinterError,
                          u"Printer error: "_s +
                              (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName())};
    return std::nullopt;
}

void RichTextBox::Refresh()
{
    viewport()->update();
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    bool discard = false;
    // KeyDown comes first for every key; KeyPress follows only for keys that produce text and were
    // not discarded, so an arrow key emits only KeyDown. Either handler can set the shared flag.
    emit KeyDown(event, &discard);
    if (!discard && !event->text().isEmpty())
        emit KeyPress(event, &discard);
    if (discard) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs first, so the selection a drag made is in place when MouseUp fires.
    QTextEdit::mouseReleaseEvent(event);
    emit MouseUp(event);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    // Qt's own selection data lists a fixed set of formats, so plain text and HTML are copied
    // into data that can carry RTF beside them.
    const std::unique_ptr<QMimeData> own(QTextEdit::createMimeDataFromSelection());
    // The caller takes ownership, as Qt expects of this override; Qt's own data is deleted on
    // return.
    auto *mime = new QMimeData;
    mime->setText(own->text());
    mime->setHtml(own->html());
    const QByteArray rtf = SelRTF();
    for (const QString &type : kRtfMimeTypes)
        mime->setData(type, rtf);
    return mime;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // Anything that can be pasted: RTF, HTML or non-empty text; a source with none of these is
    // refused.
    return source && (rtfFormatOf(*source) || source->hasHtml() || !source->text().isEmpty());
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    // Every paste, drop and middle click comes here. Qt's own insertion is never reached: on some
    // Qt versions it reads the first offered format without asking whether there is one, and an
    // empty clipboard (nobody owns it on a fresh X session) then takes Korva down with the script.
    // Images and formats Korva cannot read paste nothing.
    if (!source || isReadOnly())
        return;
    // RTF is preferred to HTML and HTML to plain text; SetSelRTF replaces the selection and moves
    // the caret itself.
    if (const std::optional<QString> rtf = rtfFormatOf(*source)) {
        SetSelRTF(source->data(*rtf));
        return;
    }
    QTextCursor cursor = textCursor();
    // HTML is parsed against the editor's document and then inserted at the cursor, replacing any
    // selection.
    if (source->hasHtml())
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
    else if (const QString text = source->text(); !text.isEmpty())
        cursor.insertText(text);
    else
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

std::optional<QString> RichTextBox::rtfFormatOf(const QMimeData &source)
{
    const QStringList offered = source.formats();
    for (const QString &type : kRtfMimeTypes) {
        if (offered.contains(type))
            return type;
    }
    return std::nullopt;
}

quint32 ColorValueOf(const QColor &color)
{
    // Red in the low byte: QColor(0x12, 0x34, 0x56) becomes 0x00563412. Alpha is dropped.
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor ColorOfValue(quint32 colorValue)
{
    return QColor(int(colorValue & 0xFF), int(colorValue >> 8 & 0xFF), int(colorValue >> 16 & 0xFF));
}

quint32 ContrastColorValue(quint32 background)
{
    constexpr quint32 kBlack = 0;
    // Brightness below 128 counts as dark: grey 0x00808080 has brightness 128 and gets black text.
    return brightnessOf(ColorOfValue(background)) < 128 ? kWhiteValue : kBlack;
}
