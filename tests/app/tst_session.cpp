/*
 * Tests session state files, the run list panel and what survives a restart, all through
 * DeskTestBed and its scripted dialogs: fileAnswers feeds file dialogs in order, yesNoAnswers
 * feeds questions, and shown and fileRequests record what the window said and asked.
 * sessionSnapshot turns the options, the shortcut and run list tables and the white-text font into
 * a list of strings, and setUpAShow moves them away from a fresh start, so comparing two snapshots
 * compares a whole session at once. Most tests take a snapshot, save, load, fail or restart, then
 * compare again.
 */
#include "EditCommands.h"
#include "IniFile.h"
#include "MainWindowStart.h"
#include "OptionPanel.h"
#include "RichTextBox.h"
#include "RunListPanel.h"
#include "ScriptedDialogs.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "TestFiles.h"
#include "TestSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Everything a session state file carries besides the editing formats, as text to compare.
QStringList sessionSnapshot(frmMain &window)
{
    // The order of reads is fixed so two snapshots compare entry by entry; check boxes give their
    // Qt::CheckState number and radio buttons 0 or 1.
    const OptionPanel &options = window.Options();
    QStringList values;
    for (const QSlider *slider :
         {options.sldSpeed, options.sldSens, options.sldMarkerPos, options.sldFootSens, options.sldSmallWindowSize})
        values << QString::number(slider->value());
    for (const QCheckBox *box : {options.chkShowCueMarker, options.chkRunFromCursor, options.chkQuarterSize,
                                 options.chkSecondDisplay, options.chkSmallWindow})
        values << QString::number(box->checkState());
    for (const QRadioButton *option :
         {options.optLeftClickCycle, options.optPriNormal, options.optSecNormal, options.optSmallNormal})
        values << QString::number(option->isChecked());
    // Each shortcut row becomes its five fields joined with '|'.
    for (const ShortcutRow &row : window.ShortCuts().Rows())
        values << row.name + u'|' + row.key + u'|' + row.linePosition + u'|' + row.preview + u'|' + row.charIndex;
    for (const QStringList &row : window.RunList().Rows())
        values << row.join(u'|');
    values << window.OpenWhiteTextFontName() << QString::number(window.OpenWhiteTextFontSize());
    return values;
}

// Sets every option away from what a fresh start gives, and fills both tables.
void setUpAShow(frmMain &window)
{
    OptionPanel &options = window.Options();
    options.sldSpeed->setValue(5);
    options.sldSens->setValue(2);
    options.sldMarkerPos->setValue(10);
    options.chkShowCueMarker->setChecked(false);
    options.chkRunFromCursor->setChecked(true);
    options.optLeftClickCycle->setChecked(true);
    options.optPriMirror->setChecked(true);
    options.chkSmallWindow->setChecked(true);
    options.optSmallMirror->setChecked(true);
    options.sldSmallWindowSize->setValue(30);
    // Cyrillic and CJK text check that non-ASCII names and previews come back intact after a save
    // and load.
    window.ShortCuts().AppendRow({u"Opening"_s, u"A"_s, u"1"_s, u"Good evening"_s, u"1"_s});
    window.ShortCuts().AppendRow({u"Погода"_s, u"W"_s, u"12"_s, u"天気 and the weather"_s, u"340"_s});
    // Run list rows are a file name and its folder with a trailing slash.
    window.RunList().SetRows({{u"news.rtf"_s, u"/home/anna/show/"_s}, {u"weather.txt"_s, u"/home/anna/show/"_s}});
}

} // namespace

class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_bed = std::make_unique<DeskTestBed>(); }
    void cleanup() { m_bed.reset(); }

    void saveAndLoad_throughTheDialogs_bringEverythingBack()
    {
        frmMain &window = m_bed->startWindow();
        const QStringList fresh = sessionSnapshot(window);
        setUpAShow(window);
        const QStringList show = sessionSnapshot(window);
        // Guards the round trip below: if setUpAShow changed nothing, matching show after loading
        // would prove nothing.
        QVERIFY(show != fresh);

        m_bed->dialogs.shown.clear();
        // The answer has no ending, and the saved file is expected as show.kvs.
        m_bed->dialogs.fileAnswers = {m_bed->dataFolder.filePath(u"show"_s)};
        // An empty name makes the window ask for one through the save dialog.
        window.SaveSessionState({});
        QCOMPARE(m_bed->dialogs.fileRequests.size(), 1);
        const Dialogs::FileRequest saveRequest = m_bed->dialogs.fileRequests[0];
        QCOMPARE(saveRequest.mode, Dialogs::FileRequest::Mode::Save);
        QCOMPARE(saveRequest.title, u"Save Session State"_s);
        QCOMPARE(saveRequest.filter, u"Korva Session Files (*.KVS)|*.kvs"_s);
        QCOMPARE(saveRequest.defaultSuffix, u"kvs"_s);
        QVERIFY(QFile::exists(m_bed->dataFolder.filePath(u"show.kvs"_s)));
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(132));
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Information);

        // A new window on a fresh settings store starts from defaults, as the next comparison
        // confirms, so whatever matches show afterwards came from the file.
        m_bed->window.reset();
        m_bed->store = std::make_unique<TestSettings>();
        frmMain &second = m_bed->startWindow();
        QCOMPARE(sessionSnapshot(second), fresh);
        m_bed->dialogs.fileAnswers = {m_bed->dataFolder.filePath(u"show.kvs"_s)};
        second.LoadSessionState({});
        QCOMPARE(m_bed->dialogs.fileRequests.last().mode, Dialogs::FileRequest::Mode::Open);
        QCOMPARE(m_bed->dialogs.fileRequests.last().title, u"Open Session State"_s);
        QCOMPARE(m_bed->dialogs.shown.last().text, LoadLocalizedString(133));
        QCOMPARE(sessionSnapshot(second), show);
    }

    // No file answers are queued, so both dialogs come back empty: each asks once, and nothing is
    // shown or changed.
    void cancelledDialogs_doNothing()
    {
        frmMain &window = m_bed->startWindow();
        const QStringList before = sessionSnapshot(window);
        m_bed->dialogs.shown.clear();
        window.SaveSessionState({});
        window.LoadSessionState({});
        QCOMPARE(m_bed->dialogs.fileRequests.size(), 2);
        QVERIFY(m_bed->dialogs.shown.isEmpty());
        QCOMPARE(sessionSnapshot(window), before);
    }

    // The ending is matched without regard to case and added only when missing; any other ending
    // gets .kvs after it.
    void givenName_getsTheEndingOnce_andNoMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addRow("no ending") << u"show"_s << u"show.kvs"_s;
        QTest::addRow("ending in capitals") << u"show.KVS"_s << u"show.KVS"_s;
        QTest::addRow("another ending") << u"show.txt"_s << u"show.txt.kvs"_s;
    }
    void givenName_getsTheEndingOnce_andNoMessage()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        frmMain &window = m_bed->startWindow();
        m_bed->dialogs.shown.clear();
        window.SaveSessionState(m_bed->dataFolder.filePath(name));
        // Exactly one file whose name contains show exists, so no second copy with a doubled
        // ending was written.
        QCOMPARE(QDir(m_bed->dataFolder.path()).entryList(QDir::Files).filter(u"show"_s), QStringList{written});
        window.LoadSessionState(m_bed->dataFolder.filePath(written));
        // Given a name, saving and loading ask no file dialog and show no message.
        QVERIFY(m_bed->dialogs.shown.isEmpty());
        QVERIFY(m_bed->dialogs.fileRequests.isEmpty());
    }

    void mixedFormats_areLeftAlone_andTheSelectionEndsCollapsed()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"bold plain"_s);
        // Clearing bold over all the text, then bolding only the first four characters, leaves the
        // whole selection half bold.
        SelectAll(editor);
        editor.SetSelBold(false);
        editor.SetSelStart(0);
        editor.SetSelLength(4);
        editor.SetSelBold(true);
        SelectAll(editor);
        const QString path = m_bed->dataFolder.filePath(u"mixed.kvs"_s);
        window.SaveSessionState(path);
        // A mixed selection is stored as NULL for FontBold.
        QCOMPARE(ReadINI(path, u"Editing", u"FontBold"), u"NULL"_s);
        // Saving collapses the selection to its start.
        QCOMPARE(editor.SelStart(), 0);
        QCOMPARE(editor.SelLength(), 0);

        editor.SetSelStart(5);
        editor.SetSelLength(5);
        // Loading with a selection from 5 to 10 keeps the caret at 5 and collapses the selection,
        // and the stored NULL applies no bold, so the word plain stays not bold.
        window.LoadSessionState(path);
        QCOMPARE(editor.SelStart(), 5);
        QCOMPARE(editor.SelLength(), 0);
        editor.SetSelLength(5);
        QCOMPARE(editor.SelBold(), std::optional(false));
    }

    void unreadableFile_isReportedInTheErrorForm()
    {
        frmMain &window = m_bed->startWindow();
        const QStringList before = sessionSnapshot(window);
        m_bed->dialogs.shown.clear();
        // Loading a folder and saving into a missing folder each fail with one error message, and
        // the options stay as they were.
        window.LoadSessionState(m_bed->dataFolder.path()); // a folder
        window.SaveSessionState(m_bed->dataFolder.filePath(u"no/such/folder/show.kvs"_s));
        QCOMPARE(m_bed->dialogs.shown.size(), 2);
        for (const ScriptedDialogs::Shown &shown : m_bed->dialogs.shown) {
            QVERIFY2(shown.text.startsWith(u"Error : "_s), qPrintable(shown.text));
            QCOMPARE(shown.icon, Dialogs::Icon::Error);
        }
        QCOMPARE(sessionSnapshot(window), before);
    }

    void runList_addEditDelete()
    {
        frmMain &window = m_bed->startWindow();
        RunListPanel &runList = window.RunList();
        m_bed->dialogs.shown.clear();
        // With an empty list, edit, delete and open each show message 127 and ask for no file.
        runList.EditFile();
        runList.DeleteFile();
        runList.OpenFile();
        QCOMPARE(m_bed->dialogs.shown.size(), 3);
        for (const ScriptedDialogs::Shown &shown : m_bed->dialogs.shown)
            QCOMPARE(shown.text, LoadLocalizedString(127));
        QVERIFY(m_bed->dialogs.fileRequests.isEmpty());

        // The same path twice: both adds succeed, so duplicates are kept, and each row splits into
        // name and folder.
        m_bed->dialogs.fileAnswers = {u"/shows/evening/news.rtf"_s, u"/shows/evening/news.rtf"_s};
        runList.AddFile();
        runList.AddFile();
        QCOMPARE(m_bed->dialogs.fileRequests[0].title, u"Add Run List File"_s);
        QCOMPARE(m_bed->dialogs.fileRequests[0].filter,
                 u"All Files|*.txt;*.rtf;*.doc|Text Files|*.txt|RTF Files|*.rtf|Word Files|*.doc"_s);
        const QStringList newsRow{u"news.rtf"_s, u"/shows/evening/"_s};
        QCOMPARE(runList.Rows(), QList<QStringList>({newsRow, newsRow}));

        // Row 1 is selected, so the edit and deletes below act on the second row.
        runList.lvwRunList->setCurrentItem(runList.lvwRunList->topLevelItem(1));
        m_bed->dialogs.fileAnswers = {u"/shows/late/weather.txt"_s};
        runList.EditFile();
        QCOMPARE(m_bed->dialogs.fileRequests.last().title, u"Edit Run List File"_s);
        QCOMPARE(runList.Rows(), QList<QStringList>({newsRow, {u"weather.txt"_s, u"/shows/late/"_s}}));

        // Answering no keeps both rows after the question with message 128; answering yes then
        // removes the selected row.
        m_bed->dialogs.yesNoAnswers = {false};
        runList.DeleteFile();
        QCOMPARE(runList.Rows().size(), 2);
        QCOMPARE(m_bed->dialogs.shown.last().text, LoadLocalizedString(128));
        m_bed->dialogs.yesNoAnswers = {true};
        runList.DeleteFile();
        QCOMPARE(runList.Rows(), QList<QStringList>({newsRow}));
    }

    void runList_opensScripts_andOutlivesThem()
    {
        frmMain &window = m_bed->startWindow();
        RunListPanel &runList = window.RunList();
        const QString weather = m_bed->writeDataFile(u"weather.txt"_s, "Sunny spells");
        runList.SetRows(
            {{u"weather.txt"_s, m_bed->dataFolder.path() + u'/'}, {u"gone.rtf"_s, m_bed->dataFolder.path() + u'/'}});

        // The run list tab is made current so the list is shown and its first item can be clicked
        // at its rectangle.
        window.findChild<QTabWidget *>(u"tabMain"_s)->setCurrentWidget(&runList);
        QTreeWidgetItem *first = runList.lvwRunList->topLevelItem(0);
        runList.lvwRunList->setCurrentItem(first);
        const QRect rect = runList.lvwRunList->visualItemRect(first);
        // A widget's double click in QtTest is the second press alone: the first comes before it.
        QTest::mouseClick(runList.lvwRunList->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(runList.lvwRunList->viewport(), Qt::LeftButton, {}, rect.center());
        // Opening from the list loads the file and puts its full path in the caption.
        QCOMPARE(window.txtPrompt().Text(), u"Sunny spells"_s);
        QCOMPARE(window.Caption(), u"Korva - "_s + weather);

        // A file that is gone is reported, and the script stays.
        m_bed->dialogs.shown.clear();
        runList.lvwRunList->setCurrentItem(runList.lvwRunList->topLevelItem(1));
        // gone.rtf was never written, so opening it reports error 53 and the open script stays.
        runList.OpenFile();
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QVERIFY(m_bed->dialogs.shown[0].text.startsWith(u"Error : 53 "_s));
        QCOMPARE(window.txtPrompt().Text(), u"Sunny spells"_s);
        QCOMPARE(window.Caption(), u"Korva - "_s + weather);

        // Yes is queued in case NewDocument asks; neither a new document nor the demo script
        // clears the run list.
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        window.LoadDemo();
        QCOMPARE(runList.Rows().size(), 2);
    }

    void options_surviveARestart_andTablesComeBackWithTheirScript()
    {
        // The settings store is not reset between windows here, so each restart reads what the
        // previous window left.
        const QString weather = m_bed->writeDataFile(u"weather.txt"_s, "Sunny spells");
        frmMain &window = m_bed->startWindow();
        window.OpenScript(weather, false);
        setUpAShow(window);
        const QStringList show = sessionSnapshot(window);
        closeWindow();

        // The same script reopens: everything is back.
        QCOMPARE(sessionSnapshot(m_bed->startWindow()), show);
        closeWindow();

        // Another script: the options are back, the tables start empty.
        const QString news = m_bed->writeDataFile(u"news.txt"_s, "Headlines");
        frmMain &other = m_bed->startWindow(news);
        QCOMPARE(other.Options().optPriMirror->isChecked(), true);
        QCOMPARE(other.Options().sldSpeed->value(), 5);
        QVERIFY(other.ShortCuts().Rows().isEmpty());
        QVERIFY(other.RunList().Rows().isEmpty());
    }

private:
    // Queues yes for a question the close may ask, requires the close to be accepted, then
    // destroys the window so the next startWindow builds a new one.
    void closeWindow()
    {
        m_bed->dialogs.yesNoAnswers = {true};
        QVERIFY(m_bed->window->close());
        m_bed->window.reset();
    }

    std::unique_ptr<DeskTestBed> m_bed;
};

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
