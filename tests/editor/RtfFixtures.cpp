/*
 * Provides helpers for the RTF import tests: the list of fixture files, a table of format marks,
 * QTest data rows built from both, and text normalisation. A format mark pairs a snippet of
 * fixture text with space-separated tokens such as "bold", "!italic" or "font=Arial". CheckFormat
 * finds the snippet and compares each token with the value that Property derives from the
 * character and paragraph formats. DescribeDocument and CompareDocuments build on the same
 * Property values to render a document as readable lines and to report its first difference from
 * another document.
 */
#include "RtfFixtures.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Twips per pixel; for example, a 48 px margin becomes 720 twips.
constexpr double kTwipsPerPixel = 15.0;

// Returns "none" when the property is unset or set to NoBrush, otherwise the colour as lower-case
// #rrggbb.
QString ColorName(const QTextCharFormat &format, QTextFormat::Property property)
{
    if (!format.hasProperty(property) || format.brushProperty(property).style() == Qt::NoBrush)
        return u"none"_s;
    return format.brushProperty(property).color().name();
}

// Right is tested before centre and justify, so a combined flag reports right. No horizontal flag
// at all reports "left".
QString AlignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return u"right"_s;
    if (alignment & Qt::AlignHCenter)
        return u"center"_s;
    if (alignment & Qt::AlignJustify)
        return u"justify"_s;
    return u"left"_s;
}

// Rounds to the nearest twip: 24 px gives 360.
QString Twips(double pixels)
{
    return QString::number(std::lround(pixels * kTwipsPerPixel));
}

// Proportional heights are percentages scaled so that 100% gives 240, with a trailing "m": 115%
// gives "276m". A fixed height is negative twips (24 px gives "-360"), a minimum height is
// positive twips, and any other type gives "0".
QString LineSpacing(const QTextBlockFormat &format)
{
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        return QString::number(std::lround(format.lineHeight() * 2.4)) + u'm';
    case QTextBlockFormat::FixedHeight:
        return u'-' + Twips(format.lineHeight());
    case QTextBlockFormat::MinimumHeight:
        return Twips(format.lineHeight());
    default:
        return u"0"_s;
    }
}

// The value of each mark token for a character and paragraph format.
QString Property(const QString &key, const QTextCharFormat &chars, const QTextBlockFormat &block)
{
    // Any weight from DemiBold upward counts as bold.
    if (key == u"bold")
        return chars.fontWeight() >= QFont::DemiBold ? u"1"_s : u"0"_s;
    if (key == u"italic")
        return chars.fontItalic() ? u"1"_s : u"0"_s;
    if (key == u"underline")
        return chars.fontUnderline() ? u"1"_s : u"0"_s;
    if (key == u"strike")
        return chars.fontStrikeOut() ? u"1"_s : u"0"_s;
    // The first font family, or an empty string when none is set.
    if (key == u"font")
        return chars.fontFamilies().toStringList().value(0);
    if (key == u"size")
        return QString::number(chars.fontPointSize());
    if (key == u"color")
        return ColorName(chars, QTextFormat::ForegroundBrush);
    if (key == u"background")
        return ColorName(chars, QTextFormat::BackgroundBrush);
    if (key == u"align")
        return AlignmentName(block.alignment());
    if (key == u"li")
        return Twips(block.leftMargin());
    if (key == u"ri")
        return Twips(block.rightMargin());
    if (key == u"fi")
        return Twips(block.textIndent());
    if (key == u"sb")
        return Twips(block.topMargin());
    if (key == u"sa")
        return Twips(block.bottomMargin());
    if (key == u"sl")
        return LineSpacing(block);
    // An unknown key yields "?", which matches no expected value, so a misspelled mark fails
    // rather than passing.
    return u"?"_s;
}

// Value keys are always listed, while flags are listed only when set, e.g. "font=Arial size=12
// color=none background=none bold". An empty block format is passed because only character keys
// are asked for.
QString DescribeRun(const QTextCharFormat &format)
{
    QStringList parts;
    for (const QString &key : {u"font"_s, u"size"_s, u"color"_s, u"background"_s})
        parts << key + u'=' + Property(key, format, {});
    for (const QString &key : {u"bold"_s, u"italic"_s, u"underline"_s, u"strike"_s}) {
        if (Property(key, format, {}) == u"1")
            parts << key;
    }
    return parts.join(u' ');
}

// Only paragraph keys are asked for, so an empty character format is passed.
QString DescribeBlock(const QTextBlockFormat &format)
{
    QStringList parts;
    for (const QString &key : {u"align"_s, u"li"_s, u"ri"_s, u"fi"_s, u"sb"_s, u"sa"_s, u"sl"_s})
        parts << key + u'=' + Property(key, {}, format);
    return parts.join(u' ');
}

// A stretch of paragraph text sharing one character format.
struct Run
{
    QString text;
    QTextCharFormat format;
};

// The runs of a paragraph, neighbours of equal format joined.
QList<Run> RunsOf(const QTextBlock &block)
{
    QList<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Adjacent fragments with equal formats are merged, so two documents that split the same
        // text differently still produce the same runs.
        if (!runs.isEmpty() && runs.last().format == fragment.charFormat())
            runs.last().text += fragment.text();
        else
            runs.append({fragment.text(), fragment.charFormat()});
    }
    return runs;
}

// Tabs and line separators are shown as escapes so a run's text stays on one description line.
QString Visible(QString text)
{
    return text.replace(u'\t', u"\\t"_s).replace(QChar::LineSeparator, u"\\n"_s);
}

} // namespace

// The second flag says whether the fixture holds a table; "malformed" is the only entry with the
// third flag false.
QList<RtfFixture> RtfFixtures()
{
    return {
        {u"lo_formats"_s, false, true},    {u"lo_lists"_s, false, true},   {u"lo_table"_s, true, true},
        {u"wordpad"_s, false, true},       {u"word_1251"_s, false, true},  {u"word_codepages"_s, false, true},
        {u"word_unicode"_s, false, true},  {u"word_table"_s, true, true},  {u"word_fields"_s, false, true},
        {u"word_pictures"_s, false, true}, {u"malformed"_s, false, false},
    };
}

// Mark grammar: tokens are separated by spaces; "key=value" expects that value, a bare key expects
// "1" and "!key" expects "0". An underscore in a value stands for a space, so font=DejaVu_Sans
// expects "DejaVu Sans".
QList<FormatMark> FormatMarks()
{
    return {
        {u"lo_formats"_s, u"the late news"_s, u"bold !italic size=12 font=DejaVu_Sans"_s},
        {u"lo_formats"_s, u"Anna Berg"_s, u"italic !bold"_s},
        {u"lo_formats"_s, u"HEADLINES"_s, u"bold size=20 font=Liberation_Serif align=center"_s},
        {u"lo_formats"_s, u"Storm warning"_s, u"underline !strike size=14 font=Liberation_Sans"_s},
        {u"lo_formats"_s, u"cancelled"_s, u"strike !underline"_s},
        {u"lo_formats"_s, u"red alert"_s, u"color=#c00000 background=none"_s},
        {u"lo_formats"_s, u"yellow marker"_s, u"background=#ffff00"_s},
        {u"lo_formats"_s, u"Weather: 12"_s, u"align=right size=10.5"_s},
        {u"lo_formats"_s, u"An indented"_s, u"align=justify li=1440 ri=720 fi=-360"_s},
        {u"lo_formats"_s, u"Greek:"_s, u"sl=360m sb=360 sa=180 align=left"_s},
        {u"lo_formats"_s, u"Line one"_s, u"font=Liberation_Mono size=9"_s},
        {u"lo_formats"_s, u"the news page"_s, u"underline color=#000080"_s},
        {u"lo_table"_s, u"Rundown"_s, u"bold"_s},
        {u"lo_table"_s, u"Opening"_s, u"italic !bold"_s},
        {u"lo_table"_s, u"End of rundown."_s, u"color=#0000ff"_s},
        {u"lo_lists"_s, u"Election"_s, u"bold li=709 fi=-283"_s},
        {u"lo_lists"_s, u"End of stories."_s, u"color=#0000ff li=0"_s},
        {u"wordpad"_s, u"Morning Show"_s, u"bold size=18 font=Arial align=center sa=200 sl=276m"_s},
        {u"wordpad"_s, u"Welcome back"_s, u"!bold size=11 font=Calibri align=left"_s},
        {u"wordpad"_s, u"Slowly"_s, u"italic !bold"_s},
        {u"wordpad"_s, u"faster"_s, u"bold !italic"_s},
        {u"wordpad"_s, u"underlined"_s, u"underline"_s},
        {u"wordpad"_s, u"struck"_s, u"strike !underline"_s},
        {u"wordpad"_s, u"red"_s, u"color=#ff0000 background=none"_s},
        {u"wordpad"_s, u"marked"_s, u"color=#004dbb background=#ffff00"_s},
        {u"wordpad"_s, u"Indented text"_s, u"li=720 ri=360 fi=0"_s},
        {u"wordpad"_s, u"Bullet with"_s, u"li=720 fi=-360"_s},
        {u"wordpad"_s, u"Right aligned"_s, u"align=right size=14"_s},
        {u"wordpad"_s, u"Justified with"_s, u"align=justify sl=-360 sb=120 sa=120 size=10"_s},
        {u"word_1251"_s, u"Москва"_s, u"bold font=Arial size=12"_s},
        {u"word_1251"_s, u"погода"_s, u"italic !bold font=Times_New_Roman size=14"_s},
        {u"word_1251"_s, u"спорт"_s, u"color=#0070c0"_s},
        {u"word_1251"_s, u"łódź"_s, u"font=Tahoma"_s},
        {u"word_1251"_s, u"Конец"_s, u"align=center"_s},
        {u"word_codepages"_s, u"ニュースの時間です"_s, u"bold font=MS_Gothic"_s},
        {u"word_codepages"_s, u"新聞報導"_s, u"color=#c00000 font=PMingLiU"_s},
        {u"word_codepages"_s, u"Καλησπέρα"_s, u"italic font=Palatino_Linotype"_s},
        {u"word_unicode"_s, u"Evening Bulletin"_s, u"bold size=16 font=Calibri align=center"_s},
        {u"word_unicode"_s, u"Καλημέρα"_s, u"italic"_s},
        {u"word_unicode"_s, u"Emoji"_s, u"underline"_s},
        {u"word_unicode"_s, u"😀"_s, u"color=#ff0000 font=Segoe_UI_Emoji"_s},
        {u"word_unicode"_s, u"unknown"_s, u"strike"_s},
        {u"word_unicode"_s, u"First bullet"_s, u"li=720 fi=-360 sa=160 sl=259m"_s},
        {u"word_unicode"_s, u"Second"_s, u"bold"_s},
        {u"word_unicode"_s, u"Good night."_s, u"background=#ffff00 align=right"_s},
        {u"word_table"_s, u"Slot"_s, u"bold"_s},
        {u"word_table"_s, u"Harbour"_s, u"color=#008000 !bold"_s},
        {u"word_table"_s, u"After the table."_s, u"!bold font=Arial size=12"_s},
        {u"word_fields"_s, u"the weather page"_s, u"underline color=#0563c1"_s},
        {u"word_fields"_s, u"Anna"_s, u"italic"_s},
        {u"word_fields"_s, u"Chart result text"_s, u"bold"_s},
        {u"word_pictures"_s, u"After the pictures."_s, u"font=Arial size=12"_s},
        {u"malformed"_s, u"Bold"_s, u"bold !italic"_s},
        {u"malformed"_s, u"red text"_s, u"bold italic color=#ff0000"_s},
        {u"malformed"_s, u"Centred"_s, u"align=center font=Times_New_Roman"_s},
    };
}

void AddFixtureRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasTable");
    for (const RtfFixture &fixture : RtfFixtures())
        QTest::addRow("%s", qPrintable(fixture.name)) << fixture.name << fixture.hasTable;
}

// Rows are named "fixture: text" so a failing row shows which snippet it checked.
void AddFormatMarkRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marks");
    for (const FormatMark &mark : FormatMarks())
        QTest::addRow("%s: %s", qPrintable(mark.fixture), qPrintable(mark.text))
            << mark.fixture << mark.text << mark.format;
}

// toRawText keeps the document's separator characters, which NormalizedText then turns into
// newlines.
QString DocumentText(const QTextDocument &document)
{
    return document.toRawText();
}

// Drops U+FEFF and soft hyphens, turns every kind of line break into "\n" and tabs into newlines
// or spaces, trims each line and removes trailing empty lines while keeping inner ones. For
// example, "A\tB\r\n \r\n" without cellsOnLines becomes "A B".
QString NormalizedText(QString text, bool cellsOnLines)
{
    text.remove(QChar(0xFEFF)).remove(QChar::SoftHyphen);
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    text.replace(u'\t', cellsOnLines ? u'\n' : u' ');
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString LibreOfficeText(const QByteArray &exported)
{
    // Every U+F0B7 becomes U+2022 (•) before the text is compared.
    return QString::fromUtf8(exported).replace(QChar(0xF0B7), QChar(0x2022));
}

// Returns an empty string on success, otherwise a description of what differs. Only the first
// case-sensitive match is checked.
QString CheckFormat(const QTextDocument &document, const QString &text, const QString &marks, int multipleTolerance)
{
    const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return u"text not found"_s;
    QTextCursor cursor(found);
    // charFormat() reports the character before the cursor, so position start+1 gives the first
    // matched character, and the loop compares each later one up to the end.
    cursor.setPosition(found.selectionStart() + 1);
    const QTextCharFormat chars = cursor.charFormat();
    for (int position = found.selectionStart() + 2; position <= found.selectionEnd(); ++position) {
        cursor.setPosition(position);
        if (cursor.charFormat() != chars)
            return u"the format changes inside the text: "_s + DescribeRun(chars) + u" / "_s +
                   DescribeRun(cursor.charFormat());
    }
    // The cursor now sits at the end of the match, so the paragraph format comes from the block
    // holding its last character.
    const QTextBlockFormat block = cursor.blockFormat();
    QStringList differences;
    for (const QString &mark : marks.split(u' ', Qt::SkipEmptyParts)) {
        QString key = mark.section(u'=', 0, 0);
        QString expected = mark.contains(u'=') ? mark.section(u'=', 1) : u"1"_s;
        // A leading "!" forces the expected value to "0", even when the token also carries
        // "=value".
        if (key.startsWith(u'!')) {
            key.remove(0, 1);
            expected = u"0"_s;
        }
        expected.replace(u'_', u' ');
        const QString actual = Property(key, chars, block);
        // Proportional spacing may differ by up to multipleTolerance: with tolerance 2, expected
        // "276m" accepts "274m".
        if (key == u"sl" && expected.endsWith(u'm') && actual.endsWith(u'm') &&
            std::abs(expected.chopped(1).toInt() - actual.chopped(1).toInt()) <= multipleTolerance)
            continue;
        if (actual != expected)
            differences << key + u": expected "_s + expected + u", got "_s + actual;
    }
    return differences.join(u"; "_s);
}

// One "paragraph" line per block, followed by one indented line per run, for printing when a
// comparison fails.
QStringList DescribeDocument(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        lines << u"paragraph "_s + DescribeBlock(block.blockFormat());
        for (const Run &run : RunsOf(block))
            lines << u"  ["_s + Visible(run.text) + u"] "_s + DescribeRun(run.format);
    }
    return lines;
}

// Returns the first difference found, or an empty string when the documents match. Messages name
// the actual value first and the expected value after "instead of". The checks run in this order:
// paragraph count, then for each paragraph its format, text, run count and each run's text and
// format.
QString CompareDocuments(const QTextDocument &expected, const QTextDocument &actual)
{
    if (expected.blockCount() != actual.blockCount())
        return u"%1 paragraphs instead of %2"_s.arg(actual.blockCount()).arg(expected.blockCount());
    QTextBlock a = expected.begin();
    QTextBlock b = actual.begin();
    // The paragraph counts are already equal here, so both iterators run out together.
    for (int index = 0; a.isValid() && b.isValid(); a = a.next(), b = b.next(), ++index) {
        if (a.blockFormat() != b.blockFormat())
            return u"paragraph %1: format %2 instead of %3"_s.arg(index).arg(DescribeBlock(b.blockFormat()),
                                                                             DescribeBlock(a.blockFormat()));
        const QList<Run> runsA = RunsOf(a);
        const QList<Run> runsB = RunsOf(b);
        if (a.text() != b.text())
            return u"paragraph %1: text [%2] instead of [%3]"_s.arg(index).arg(Visible(b.text()), Visible(a.text()));
        if (runsA.size() != runsB.size())
            return u"paragraph %1: %2 runs instead of %3"_s.arg(index).arg(runsB.size()).arg(runsA.size());
        for (qsizetype run = 0; run < runsA.size(); ++run) {
            if (runsA[run].text != runsB[run].text || runsA[run].format != runsB[run].format)
                return u"paragraph %1, run [%2]: %3 instead of %4"_s.arg(index).arg(
                    Visible(runsA[run].text), DescribeRun(runsB[run].format), DescribeRun(runsA[run].format));
        }
    }
    return {};
}
