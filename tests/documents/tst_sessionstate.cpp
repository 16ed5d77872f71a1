/*
 * Tests the round trip of a SessionState through an IniFile with WriteSessionState and
 * ReadSessionState. ExampleState fills every group, and kExampleFile is its exact text with CRLF
 * line ends, so writing it must reproduce that file and reading that file must give the state
 * back. CompareStates checks Editing field by field and every other group by writing both states
 * and comparing the text. Further tests cover NULL values, defaults for missing sections, how
 * table Counts are read, surplus sections left by a shorter save, and the bounding of values read
 * from a file.
 */
#include "IniFile.h"
#include "SessionState.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The initialisers are positional, so their order must follow the fields. For example, Editing's
// third-from-start nullopt is written as FontUnderline=NULL, 0x00FFFFFF as TextColor=16777215, the
// true in General as MouseLeftBehaviour=CYCLE and Display's leading false as PrimaryMode=MIRROR.
SessionState ExampleState()
{
    SessionState state;
    state.editing = {u"DejaVu Sans"_s, true, false, std::nullopt, false, 10.5, 0x00FFFFFFu, 0, 2, 720, 1440, 12};
    state.general = {7, 3, 1, 40, 0, true, 5};
    state.display = {false, 0, 1, true, 1, false, 60};
    // Each shortcut row holds Name, Key, Position, PreviewText and SelIndex in order. The Cyrillic
    // and Japanese values check that UTF-8 survives both ways.
    state.shortcuts = {{u"Opening"_s, u"A"_s, u"1"_s, u"Good evening"_s, u"1"_s},
                       {u"Вечерние новости"_s, u"B"_s, u"12"_s, u"夜のニュース"_s, u"340"_s}};
    state.runList = {{u"news.rtf"_s, u"/home/anna/show/"_s}};
    state.settings = {u"Arial"_s, 24};
    return state;
}

// The file of ExampleState, key by key in the order Korva writes them.
constexpr char kExampleFile[] =
    "[Editing]\r\nFontName=DejaVu Sans\r\nFontBold=TRUE\r\nFontItalic=FALSE\r\n"
    "FontUnderline=NULL\r\nFontStrikeout=FALSE\r\nFontSize=10.5\r\nTextColor=16777215\r\n"
    "BackgroundColor=0\r\nTextAlignment=2\r\nLeftMargin=720\r\nRightMargin=1440\r\n"
    "LineSpacing=12\r\n"
    "[General]\r\nSpeed=7\r\nSensitivity=3\r\nCueMarker=1\r\nCueMarkerPos=40\r\n"
    "RunSelectedCursor=0\r\nMouseLeftBehaviour=CYCLE\r\nPedalSensitivity=5\r\n"
    "[Display]\r\nPrimaryMode=MIRROR\r\nQuarterScreen=0\r\nSecondary=1\r\n"
    "SecondaryMode=NORMAL\r\nSmallWindow=1\r\nSmallWindowMode=MIRROR\r\nSmallWindowSize=60\r\n"
    "[ShortCuts]\r\nCount=2\r\n"
    "[ShortCuts_1]\r\nName=Opening\r\nKey=A\r\nPosition=1\r\nPreviewText=Good evening\r\n"
    "SelIndex=1\r\n"
    "[ShortCuts_2]\r\nName=Вечерние новости\r\nKey=B\r\nPosition=12\r\n"
    "PreviewText=夜のニュース\r\nSelIndex=340\r\n"
    "[RunLists]\r\nCount=1\r\n"
    "[RunLists_1]\r\nFileName=news.rtf\r\nPathLocation=/home/anna/show/\r\n"
    "[Settings]\r\nOpenWhiteTextFontName=Arial\r\nOpenWhiteTextFontSize=24\r\n";

// Editing is compared field by field so that a failure names the field. The remaining groups are
// compared as written text, which depends on WriteSessionState producing the same output for equal
// states.
void CompareStates(const SessionState &actual, const SessionState &expected)
{
    const SessionState::Editing &a = actual.editing;
    const SessionState::Editing &e = expected.editing;
    QCOMPARE(a.fontName, e.fontName);
    QCOMPARE(a.bold, e.bold);
    QCOMPARE(a.italic, e.italic);
    QCOMPARE(a.underline, e.underline);
    QCOMPARE(a.strikeout, e.strikeout);
    QCOMPARE(a.fontSize, e.fontSize);
    QCOMPARE(a.textColor, e.textColor);
    QCOMPARE(a.backgroundColor, e.backgroundColor);
    QCOMPARE(a.alignment, e.alignment);
    QCOMPARE(a.leftMargin, e.leftMargin);
    QCOMPARE(a.rightMargin, e.rightMargin);
    QCOMPARE(a.lineSpacing, e.lineSpacing);
    // Each state is written into a fresh IniFile, so no sections from an earlier file mix into the
    // comparison.
    IniFile written;
    WriteSessionState(written, actual);
    IniFile expectedFile;
    WriteSessionState(expectedFile, expected);
    QCOMPARE(QString::fromUtf8(written.ToUtf8()), QString::fromUtf8(expectedFile.ToUtf8()));
}

} // namespace

class SessionStateTest : public QObject
{
    Q_OBJECT

private slots:
    void write_givesEveryKeyInOrder()
    {
        // A German locale writes decimal commas elsewhere; the file keeps ".".
        QLocale::setDefault(QLocale::German);
        IniFile ini;
        WriteSessionState(ini, ExampleState());
        // The C locale is restored before QCOMPARE, because a failing comparison returns at once
        // and would otherwise leave the German default in place for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(QString::fromUtf8(ini.ToUtf8()), QString::fromUtf8(kExampleFile));
    }

    void read_givesBackWhatWasWritten() { CompareStates(ReadSessionState(IniFile(kExampleFile)), ExampleState()); }

    // A default-constructed state leaves its optional fields empty; they are written as NULL and
    // must read back as empty.
    void mixedFormats_roundTripAsNull()
    {
        SessionState state;
        IniFile ini;
        WriteSessionState(ini, state);
        QCOMPARE(ini.Value(u"Editing", u"FontBold"), u"NULL"_s);
        QCOMPARE(ini.Value(u"Editing", u"FontSize"), u"NULL"_s);
        CompareStates(ReadSessionState(IniFile(ini.ToUtf8())), state);
    }

    // Sections that are absent entirely give zero, false or empty values rather than an error.
    void onlyEditing_givesTheDefaults()
    {
        const SessionState state = ReadSessionState(IniFile("[Editing]\nFontName=Arial\nFontBold=TRUE\n"));
        QCOMPARE(state.editing.fontName, std::optional(u"Arial"_s));
        QCOMPARE(state.editing.bold, std::optional(true));
        QCOMPARE(state.editing.italic, std::optional(false)); // missing: false
        QCOMPARE(state.editing.fontSize, std::nullopt);       // missing: 0, no size to apply
        QCOMPARE(state.general.speed, 0);
        QCOMPARE(state.general.leftClickCycles, false);
        QCOMPARE(state.display.primaryNormal, false);
        QCOMPARE(state.display.smallWindowNormal, false);
        QVERIFY(state.shortcuts.isEmpty());
        QVERIFY(state.runList.isEmpty());
        QCOMPARE(state.settings.openWhiteTextFontName, QString());
    }

    // The number of table rows read is the smaller of Count and the consecutive ShortCuts_n
    // sections present, and zero when Count is missing or negative. A huge Count therefore stops
    // at the three sections that exist.
    void tables_countOnlyTheRowsPresent_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rows");
        const QByteArray threeRows = "[ShortCuts_1]\nName=a\n[ShortCuts_2]\nName=b\n[ShortCuts_3]\nName=c\n";
        QTest::addRow("Count below the sections: surplus ignored") << "[ShortCuts]\nCount=1\n" + threeRows << 1;
        QTest::addRow("Count as the sections") << "[ShortCuts]\nCount=3\n" + threeRows << 3;
        QTest::addRow("a lying Count") << "[ShortCuts]\nCount=2000000000\n" + threeRows << 3;
        QTest::addRow("a negative Count") << "[ShortCuts]\nCount=-4\n" + threeRows << 0;
        QTest::addRow("no Count") << threeRows << 0;
    }
    void tables_countOnlyTheRowsPresent()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, rows);
        const SessionState state = ReadSessionState(IniFile(file));
        QCOMPARE(state.shortcuts.size(), rows);
        // A section holding only Name gives a five-column row with the other four columns empty.
        if (rows > 0)
            QCOMPARE(state.shortcuts.first(), QStringList({u"a"_s, QString(), QString(), QString(), QString()}));
    }

    // Writing a shorter table over an existing file lowers Count but leaves ShortCuts_2 in the
    // file. Reading honours Count, so only one row comes back.
    void savingOverALongerSession_keepsTheSurplusSections()
    {
        IniFile ini(kExampleFile);
        SessionState state = ExampleState();
        state.shortcuts.removeLast();
        WriteSessionState(ini, state);
        QCOMPARE(ini.Value(u"ShortCuts", u"Count"), u"1"_s);
        QCOMPARE(ini.Value(u"ShortCuts_2", u"Name"), u"Вечерние новости"_s);
        QCOMPARE(ReadSessionState(IniFile(ini.ToUtf8())).shortcuts.size(), 1);
    }

    // Values read from a file are limited to a range. Oversized values become the kMaxSession
    // limits, and negative sizes, margins and spacing become 0. TextColor ends at 0xFFFFFF both
    // for 4294967295 and for -1.
    void valuesFromAFile_areBounded_data()
    {
        QTest::addColumn<QByteArray>("editing");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<int>("leftMargin");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<quint32>("textColor");
        QTest::addRow("in range") << "FontSize=11.5\nLeftMargin=1440\nLineSpacing=20\nTextColor=255"_ba << 11.5 << 1440
                                  << 20 << 0x0000FFu;
        QTest::addRow("too large")
            << "FontSize=1e9\nLeftMargin=99999999\nLineSpacing=2147483647\nTextColor=4294967295"_ba
            << kMaxSessionFontSize << kMaxSessionIndent << kMaxSessionLineSpacing << 0xFFFFFFu;
        QTest::addRow("negative") << "FontSize=-3\nLeftMargin=-720\nLineSpacing=-5\nTextColor=-1"_ba << 0.0 << 0 << 0
                                  << 0xFFFFFFu;
    }
    void valuesFromAFile_areBounded()
    {
        QFETCH(QByteArray, editing);
        QFETCH(double, fontSize);
        QFETCH(int, leftMargin);
        QFETCH(int, lineSpacing);
        QFETCH(quint32, textColor);
        const SessionState state = ReadSessionState(IniFile(QByteArray("[Editing]\n" + editing)));
        // value_or(0) lets a missing font size compare as 0.
        QCOMPARE(state.editing.fontSize.value_or(0), fontSize);
        QCOMPARE(state.editing.leftMargin, leftMargin);
        QCOMPARE(state.editing.lineSpacing, lineSpacing);
        QCOMPARE(state.editing.textColor, std::optional(textColor));
    }
};

// The test needs no GUI, so it runs without a GUI application.
QTEST_GUILESS_MAIN(SessionStateTest)
#include "tst_sessionstate.moc"
