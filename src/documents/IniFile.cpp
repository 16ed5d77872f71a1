/*
 * Keeps an INI file as its original lines grouped by section, so a value can be read or changed
 * and the file written back with its other lines and order intact. Section lookups go through a
 * case-folded index to the first section of each name, and key lookups scan that section's lines.
 * ReadINI and WriteINI load the whole file for one value, and WriteINI saves it again atomically.
 */
#include "IniFile.h"

#include "FileErrors.h"
#include "TextDecoding.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The name of a section header line ("[name]"), or empty for any other line.
QStringView SectionNameOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    // Example: "[ Main ] x" names "Main", while "[abc" with no closing bracket and "[]" give
    // empty, so they stay ordinary lines.
    return close < 0 ? QStringView() : trimmed.sliced(1, close - 1).trimmed();
}

// A value is one line: what follows a line break is not written, so it cannot become lines of
// its own.
QStringView FirstLineOf(QStringView value)
{
    const auto lineBreak = std::find_if(value.begin(), value.end(), [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    return value.first(lineBreak - value.begin());
}

QString IndexName(QStringView sectionName)
{
    return sectionName.toString().toCaseFolded();
}

QStringView WithoutQuotes(QStringView value)
{
    // A value in matching double or single quotes loses them; mismatched or lone quotes stay.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(QByteArrayView content)
{
    QString text = DecodeText(content);
    while (text.startsWith(QChar::ByteOrderMark)) // more marks, after the one of the encoding
        text.remove(0, 1);
    // The line ending of the first line is used for the whole file when it is written back.
    const qsizetype firstBreak = text.indexOf(u'\n');
    if (firstBreak >= 0)
        m_lineEnd = firstBreak > 0 && text[firstBreak - 1] == u'\r' ? u"\r\n"_s : u"\n"_s;
    QStringList lines = text.split(u'\n');
    // A final line break leaves an empty last piece, which is not a line.
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        while (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView name = SectionNameOf(line);
        if (!name.isEmpty()) {
            const QString indexName = IndexName(name);
            // A repeated section name keeps pointing at its first section; the later section is
            // still kept and written back, but lookups never reach it.
            if (!m_sectionIndex.contains(indexName))
                m_sectionIndex.insert(indexName, m_sections.size());
            m_sections.append(Section{name.toString(), {}});
        }
        m_sections.back().lines.append(std::move(line));
    }
}

std::optional<KorvaError> IniFile::Load(const QString &path, IniFile &ini)
{
    QByteArray content;
    // A missing file gives an empty IniFile, not a failure; a failed read returns before ini is
    // changed.
    if (QFileInfo::exists(path)) {
        if (auto failure = ReadFileBytes(path, content))
            return failure;
    }
    ini = IniFile(content);
    return std::nullopt;
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    const auto found = m_sectionIndex.constFind(IndexName(name));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

qsizetype IniFile::findKeyLine(const Section &section, QStringView key)
{
    for (qsizetype i = section.name.isEmpty() ? 0 : 1; i < section.lines.size(); ++i) {
        const QStringView line = section.lines[i];
        const qsizetype equals = line.indexOf(u'=');
        // Keys match trimmed and case-insensitively, and the first matching line wins.
        if (equals >= 0 && line.first(equals).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::Value(QStringView section, QStringView key) const
{
    const Section *found = findSection(section);
    const qsizetype line = found ? findKeyLine(*found, key) : -1;
    if (line < 0)
        return {};
    const QStringView text = found->lines[line];
    // Example: the line Name = "Big text" gives Big text, taken from after the first '=', trimmed,
    // unquoted, then cut to kMaxValueLength characters.
    return WithoutQuotes(text.sliced(text.indexOf(u'=') + 1).trimmed()).left(kMaxValueLength).toString();
}

void IniFile::SetValue(QStringView section, QStringView key, QStringView value)
{
    // The line is written as key=value with no spaces, so a replaced line loses its old spacing
    // and quotes.
    const QString line = key.toString() + u'=' + FirstLineOf(value);
    const auto found = m_sectionIndex.constFind(IndexName(section));
    if (found == m_sectionIndex.cend()) {
        m_sectionIndex.insert(IndexName(section), m_sections.size());
        m_sections.append(Section{section.toString(), {u'[' + section + u']', line}});
        return;
    }
    QStringList &lines = m_sections[*found].lines;
    const qsizetype keyLine = findKeyLine(m_sections[*found], key);
    if (keyLine >= 0) {
        lines[keyLine] = line;
        return;
    }
    // After the section's last line that is not blank: blank lines between sections stay between them.
    qsizetype end = lines.size();
    // Example: lines "[A]", "x=1", "", "" get y=2 at index 2, before the blanks. end never drops
    // below 1, so the header stays first.
    while (end > 1 && lines[end - 1].trimmed().isEmpty())
        --end;
    lines.insert(end, line);
}

bool IniFile::HasSection(QStringView section) const
{
    return findSection(section) != nullptr;
}

qsizetype IniFile::CountSectionsStartingWith(QStringView prefix) const
{
    return std::count_if(m_sections.cbegin(), m_sections.cend(), [prefix](const Section &section) {
        return !section.name.isEmpty() && section.name.startsWith(prefix, Qt::CaseInsensitive);
    });
}

QByteArray IniFile::ToUtf8() const
{
    QString text;
    for (const Section &section : m_sections) {
        // Every line, the last included, is followed by the file's line ending. The result is
        // UTF-8 without a byte order mark, whatever the source encoding was.
        for (const QString &line : section.lines)
            text += line + m_lineEnd;
    }
    return text.toUtf8();
}

std::optional<KorvaError> IniFile::Save(const QString &path) const
{
    return WriteFileBytes(path, ToUtf8());
}

QString ReadINI(const QString &fileName, QStringView section, QStringView key)
{
    IniFile ini;
    // A load failure reads as "", the same as a missing key.
    if (IniFile::Load(fileName, ini))
        return {};
    return ini.Value(section, key);
}

std::optional<KorvaError> WriteINI(const QString &fileName, QStringView section, QStringView key, QStringView value)
{
    IniFile ini;
    if (auto failure = IniFile::Load(fileName, ini))
        return failure;
    ini.SetValue(section, key, value);
    return ini.Save(fileName);
}

QString IniNumber(double value)
{
    // The C locale always writes '.' as the decimal point, and the shortest form gives "2" for 2.0
    // and "0.1" for 0.1.
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}
