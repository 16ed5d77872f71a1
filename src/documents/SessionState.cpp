/*
 * Turns a SessionState into the keys of an IniFile and back. Writing goes section by section
 * through IniFile::SetValue, which replaces keys already present and appends missing ones, so any
 * other content of the file stays. A fresh file therefore gets Editing, General, Display,
 * ShortCuts, RunLists and Settings in that order. An empty optional is written as "NULL" and read
 * back as empty. Reading clamps sizes, indents, spacing and table lengths to the bounds in
 * SessionState.h, and masks colours to their low three bytes.
 */
#include "SessionState.h"

#include "IniFile.h"
#include "numbers.h"

#include <algorithm>
#include <array>
#include <span>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kEditing = u"Editing";
constexpr QStringView kGeneral = u"General";
constexpr QStringView kDisplay = u"Display";
constexpr QStringView kSettings = u"Settings";
// The text written for an empty optional. It is compared exactly, with case, unlike section and
// key names.
constexpr QStringView kMixed = u"NULL";
constexpr QStringView kCount = u"Count";
// Keeps the low three bytes of a 0x00BBGGRR colour; for example, 0x120000FF becomes 0x000000FF.
constexpr quint32 kColorBits = 0x00FFFFFF;

// A table of the file: "Count" in its own section, then one section per row, named after it with
// "_" and the row's number, holding the row's cells under these keys.
struct TableLayout
{
    QStringView section;
    std::span<const QStringView> cellKeys;
};

constexpr std::array<QStringView, 5> kShortcutKeys{u"Name", u"Key", u"Position", u"PreviewText", u"SelIndex"};
constexpr std::array<QStringView, 2> kRunListKeys{u"FileName", u"PathLocation"};
constexpr TableLayout kShortcutTable{u"ShortCuts", kShortcutKeys};
constexpr TableLayout kRunListTable{u"RunLists", kRunListKeys};

// Rows are numbered from 1; for example, row 3 of the shortcut table is the section "ShortCuts_3".
QString RowSection(const TableLayout &table, qsizetype row)
{
    return table.section + u'_' + QString::number(row);
}

QString BooleanText(std::optional<bool> value)
{
    return value ? (*value ? u"TRUE"_s : u"FALSE"_s) : kMixed.toString();
}

QString ModeText(bool normal)
{
    return normal ? u"NORMAL"_s : u"MIRROR"_s;
}

// The number goes through double and IniNumber, which writes no fraction for a whole value: a
// textColor of 255 is written as "255".
template<typename Number>
QString OptionalNumberText(std::optional<Number> value)
{
    return value ? IniNumber(double(*value)) : kMixed.toString();
}

// Count goes first, then rows 1 to n. A row with fewer cells than keys writes empty values, and
// cells past the keys are dropped. Row sections beyond a new, smaller Count stay in the file, but
// ReadTable stops at Count.
void WriteTable(IniFile &ini, const TableLayout &table, const QList<QStringList> &rows)
{
    ini.SetValue(table.section, kCount, QString::number(rows.size()));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString section = RowSection(table, row + 1);
        for (size_t cell = 0; cell < table.cellKeys.size(); ++cell)
            ini.SetValue(section, table.cellKeys[cell], rows[row].value(qsizetype(cell)));
    }
}

QList<QStringList> ReadTable(const IniFile &ini, const TableLayout &table)
{
    // The count is the smallest of Count, the sections whose name has the table's prefix, and
    // kMaxSessionTableRows. For example, a Count of 5 with 3 row sections gives 3 rows. A negative
    // Count runs the loop zero times.
    const qsizetype sectionsPresent = ini.CountSectionsStartingWith(QString(table.section + u'_'));
    const qsizetype count =
        std::min<qsizetype>({ReadInteger(ini.Value(table.section, kCount)), sectionsPresent, kMaxSessionTableRows});
    QList<QStringList> rows;
    for (qsizetype row = 1; row <= count; ++row) {
        // A row counted by the prefix but missing under its own number reads as empty cells.
        const QString section = RowSection(table, row);
        QStringList cells;
        for (const QStringView key : table.cellKeys)
            cells.append(ini.Value(section, key));
        rows.append(cells);
    }
    return rows;
}

// Reads one section's keys.
class SectionReader
{
public:
    // Keeps a reference to the file and a view of the section name, so both must outlive the
    // reader.
    SectionReader(const IniFile &ini, QStringView section)
        : m_ini(ini)
        , m_section(section)
    {
    }

    QString text(QStringView key) const { return m_ini.Value(m_section, key); }
    bool isMixed(QStringView key) const { return text(key) == kMixed; }
    int integer(QStringView key) const { return ReadInteger(text(key)); }
    // Any text other than exactly "NORMAL", including a missing key, reads as mirrored.
    bool isNormal(QStringView key) const { return text(key) == u"NORMAL"; }
    // "NULL" gives empty, "TRUE" gives true, and anything else gives false, including a missing
    // key.
    std::optional<bool> boolean(QStringView key) const
    {
        return isMixed(key) ? std::nullopt : std::optional(text(key) == u"TRUE");
    }

private:
    const IniFile &m_ini;
    QStringView m_section;
};

SessionState::Editing ReadEditing(const SectionReader &editing)
{
    SessionState::Editing state;
    // Both "NULL" and an empty name leave the font name empty, so the selection keeps its own.
    if (const QString name = editing.text(u"FontName"); name != kMixed && !name.isEmpty())
        state.fontName = name;
    state.bold = editing.boolean(u"FontBold");
    state.italic = editing.boolean(u"FontItalic");
    state.underline = editing.boolean(u"FontUnderline");
    state.strikeout = editing.boolean(u"FontStrikeout");
    // A size of nothing or less is no size: the selection keeps its own.
    if (const double size = ReadNumber(editing.text(u"FontSize")); !editing.isMixed(u"FontSize") && size > 0)
        state.fontSize = std::min(size, kMaxSessionFontSize);
    // A "NULL" colour stays empty; any other value is masked, so a missing key gives black (0).
    if (!editing.isMixed(u"TextColor"))
        state.textColor = quint32(editing.integer(u"TextColor")) & kColorBits;
    // The background has no mixed state. After masking, it always lies in 0 to 0xFFFFFF, so the
    // cast to qint32 never turns negative.
    state.backgroundColor = qint32(quint32(editing.integer(u"BackgroundColor")) & kColorBits);
    if (!editing.isMixed(u"TextAlignment"))
        state.alignment = std::clamp(editing.integer(u"TextAlignment"), 0, 2);
    // At most 31680 twips, which is 22 inches at 1440 twips to the inch.
    state.leftMargin = std::clamp(editing.integer(u"LeftMargin"), 0, kMaxSessionIndent);
    state.rightMargin = std::clamp(editing.integer(u"RightMargin"), 0, kMaxSessionIndent);
    state.lineSpacing = std::clamp(editing.integer(u"LineSpacing"), 0, kMaxSessionLineSpacing);
    return state;
}

} // namespace

void WriteSessionState(IniFile &ini, const SessionState &state)
{
    const SessionState::Editing &editing = state.editing;
    // An empty font name is written as "NULL", the same text ReadEditing treats as mixed.
    ini.SetValue(kEditing, u"FontName", editing.fontName.value_or(kMixed.toString()));
    ini.SetValue(kEditing, u"FontBold", BooleanText(editing.bold));
    ini.SetValue(kEditing, u"FontItalic", BooleanText(editing.italic));
    ini.SetValue(kEditing, u"FontUnderline", BooleanText(editing.underline));
    ini.SetValue(kEditing, u"FontStrikeout", BooleanText(editing.strikeout));
    ini.SetValue(kEditing, u"FontSize", OptionalNumberText(editing.fontSize));
    ini.SetValue(kEditing, u"TextColor", OptionalNumberText(editing.textColor));
    // The background and the margins are never mixed, so they are written as plain integers.
    ini.SetValue(kEditing, u"BackgroundColor", QString::number(editing.backgroundColor));
    ini.SetValue(kEditing, u"TextAlignment", OptionalNumberText(editing.alignment));
    ini.SetValue(kEditing, u"LeftMargin", QString::number(editing.leftMargin));
    ini.SetValue(kEditing, u"RightMargin", QString::number(editing.rightMargin));
    ini.SetValue(kEditing, u"LineSpacing", QString::number(editing.lineSpacing));

    const SessionState::General &general = state.general;
    ini.SetValue(kGeneral, u"Speed", QString::number(general.speed));
    ini.SetValue(kGeneral, u"Sensitivity", QString::number(general.sensitivity));
    ini.SetValue(kGeneral, u"CueMarker", QString::number(general.cueMarker));
    ini.SetValue(kGeneral, u"CueMarkerPos", QString::number(general.cueMarkerPos));
    ini.SetValue(kGeneral, u"RunSelectedCursor", QString::number(general.runSelectedCursor));
    // The reader checks only for "CYCLE", so any other text reads back as toggling.
    ini.SetValue(kGeneral, u"MouseLeftBehaviour", general.leftClickCycles ? u"CYCLE"_s : u"TOGGLE"_s);
    ini.SetValue(kGeneral, u"PedalSensitivity", QString::number(general.pedalSensitivity));

    const SessionState::Display &display = state.display;
    // ReadSessionState reads these through isNormal, so only "NORMAL" survives the round trip as
    // normal.
    ini.SetValue(kDisplay, u"PrimaryMode", ModeText(display.primaryNormal));
    ini.SetValue(kDisplay, u"QuarterScreen", QString::number(display.quarterScreen));
    ini.SetValue(kDisplay, u"Secondary", QString::number(display.secondary));
    ini.SetValue(kDisplay, u"SecondaryMode", ModeText(display.secondaryNormal));
    ini.SetValue(kDisplay, u"SmallWindow", QString::number(display.smallWindow));
    ini.SetValue(kDisplay, u"SmallWindowMode", ModeText(display.smallWindowNormal));
    ini.SetValue(kDisplay, u"SmallWindowSize", QString::number(display.smallWindowSize));

    // The tables come after Display and before Settings, so a fresh file keeps the order of this
    // function.
    WriteTable(ini, kShortcutTable, state.shortcuts);
    WriteTable(ini, kRunListTable, state.runList);

    ini.SetValue(kSettings, u"OpenWhiteTextFontName", state.settings.openWhiteTextFontName);
    ini.SetValue(kSettings, u"OpenWhiteTextFontSize", QString::number(state.settings.openWhiteTextFontSize));
}

SessionState ReadSessionState(const IniFile &ini)
{
    SessionState state;
    state.editing = ReadEditing(SectionReader(ini, kEditing));

    const SectionReader general(ini, kGeneral);
    // Braced initialisation fills General in field order, so these reads must follow the struct's
    // order. If the struct's fields are reordered, the values land in the wrong fields with no
    // error.
    state.general = {general.integer(u"Speed"),
                     general.integer(u"Sensitivity"),
                     general.integer(u"CueMarker"),
                     general.integer(u"CueMarkerPos"),
                     general.integer(u"RunSelectedCursor"),
                     general.text(u"MouseLeftBehaviour") == u"CYCLE",
                     general.integer(u"PedalSensitivity")};

    const SectionReader display(ini, kDisplay);
    // The Display fields are filled positionally, in the struct's order, just as General is.
    state.display = {display.isNormal(u"PrimaryMode"),   display.integer(u"QuarterScreen"),
                     display.integer(u"Secondary"),      display.isNormal(u"SecondaryMode"),
                     display.integer(u"SmallWindow"),    display.isNormal(u"SmallWindowMode"),
                     display.integer(u"SmallWindowSize")};

    state.shortcuts = ReadTable(ini, kShortcutTable);
    state.runList = ReadTable(ini, kRunListTable);

    const SectionReader settings(ini, kSettings);
    // The limit is the integer 1638: for example, 2000 reads as 1638, and -5 reads as 0.
    state.settings = {settings.text(u"OpenWhiteTextFontName"),
                      std::clamp(settings.integer(u"OpenWhiteTextFontSize"), 0, int(kMaxSessionFontSize))};
    return state;
}
