/*
 * Drives the main window's open and save paths through a test bed whose scripted dialogs answer
 * file, yes/no and save-choice questions from queued lists and record the requests and messages
 * they get. Each test function gets a fresh test bed from init and loses it in cleanup, so queued
 * answers and recorded messages do not carry over between tests. A test usually starts the window,
 * writes a data file, queues the answers the next dialogs should get, runs a window command, then
 * checks the recorded dialogs, the editor text, the caption, the saved settings and the bytes on
 * disk. The container case also reads its file layout back: a little-endian RTF length, the RTF,
 * then a second length covering the rest.
 */
#include "EditCommands.h"
#include "MainWindowStart.h"
#include "OptionPanel.h"
#include "RichTextBox.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "TestFiles.h"
#include "TestSettings.h"

#include <QFile>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

using SaveChoice = Dialogs::SaveChoice;

// Types text into an untitled script, which makes it a changed one.
void typeScript(frmMain &window, const QString &text)
{
    // With the caret at the start, SetSelText inserts before whatever is there: typing "Tonight: "
    // into "Good evening" gives "Tonight: Good evening".
    window.txtPrompt().SetSelStart(0);
    window.txtPrompt().SetSelText(text);
}

} // namespace

class FilesTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so each
    // one gets its own window and empty dialog queues.
    void init() { m_bed = std::make_unique<DeskTestBed>(); }
    void cleanup() { m_bed.reset(); }

    void open_throughTheDialog_data()
    {
        // The same RTF is opened with its own colours and as white text; the file dialog's title
        // tells the two opens apart.
        QTest::addColumn<bool>("asWhiteText");
        QTest::addColumn<QString>("title");
        QTest::addRow("original colours") << false << u"Open File (Original Colors)"_s;
        QTest::addRow("white text") << true << u"Open File (White Text On Black Background)"_s;
    }
    void open_throughTheDialog()
    {
        QFETCH(bool, asWhiteText);
        QFETCH(QString, title);
        frmMain &window = m_bed->startWindow();
        // The colour table makes the text red, which reads back below as 0x0000FF because the
        // editor's colour values keep red in the lowest byte.
        const QString path =
            m_bed->writeDataFile(u"news.rtf"_s, "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 News}");
        // One path is queued: the first file dialog takes it, and the second open below finds the
        // queue empty and is cancelled.
        m_bed->dialogs.fileAnswers = {path};
        // An empty path makes OpenScript ask through the file dialog, whose title follows
        // asWhiteText.
        window.OpenScript({}, asWhiteText);
        QCOMPARE(m_bed->dialogs.fileRequests.size(), 1);
        QCOMPARE(m_bed->dialogs.fileRequests[0].title, title);
        QCOMPARE(
            m_bed->dialogs.fileRequests[0].filter,
            u"All Files|*.txt;*.rtf;*.doc;*.docx;*.kvd|Korva Document Files|*.kvd|Text Files|*.txt|RTF Files|*.rtf|"
            u"Word Files|*.doc|Word 2007 Files|*.docx"_s);
        QCOMPARE(window.Caption(), u"Korva - "_s + path);
        SelectAll(window.txtPrompt());
        // White text turns the file's red into 0xFFFFFF; the original-colour open keeps 0x0000FF.
        QCOMPARE(window.txtPrompt().SelColor(), std::optional(asWhiteText ? 0xFFFFFFu : 0x0000FFu));

        window.OpenScript({}, false); // cancelled: nothing changes
        QCOMPARE(window.Caption(), u"Korva - "_s + path);
    }

    void open_refusedOrUnreadable_leavesTheScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Each row names a file, its bytes and the start of the single message expected; empty
        // bytes mean the file is never written, so that path does not exist.
        QTest::addRow("missing") << u"gone.rtf"_s << QByteArray() << u"Error : 53 "_s;
        QTest::addRow("other format") << u"script.odt"_s << "x"_ba << u"Format Not Supported - "_s;
        QTest::addRow("not a word document")
            << u"report.DOCX"_s << "PK"_ba << u"Error : 1004 LibreOffice could not convert report.DOCX"_s;
        // Read with the container layout checked further down, the first four bytes claim an RTF
        // of 255 bytes, far more than the file holds.
        QTest::addRow("lying container") << u"show.kvd"_s << "\xFF\0\0\0{\\rtf1 x}"_ba << u"Error : 62 "_s;
        // Eight zero bytes read as two length fields of zero: a container with no RTF in it.
        QTest::addRow("empty container") << u"empty.KVD"_s << "\0\0\0\0\0\0\0\0"_ba << u"Error : 321 "_s;
    }
    void open_refusedOrUnreadable_leavesTheScript()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        frmMain &window = m_bed->startWindow();
        // A plain-text script is opened first and given a shortcut row, so the checks below can
        // show that the failed open left text, caption, table and last file as they were.
        const QString script = m_bed->writeDataFile(u"news.txt"_s, "Good evening");
        window.OpenScript(script, false);
        window.ShortCuts().AppendRow({u"Opening"_s, u"A"_s, u"1"_s, u"Good"_s, u"1"_s});
        // filePath only builds the name; for the missing row no file is made at it.
        const QString path = content.isEmpty() ? m_bed->dataFolder.filePath(name) : m_bed->writeDataFile(name, content);
        // Clearing the recorded messages leaves exactly the one the failed open shows.
        m_bed->dialogs.shown.clear();
        window.OpenScript(path, false);
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        // Only the start of the message is compared; the second argument prints the whole text
        // when it does not match.
        QVERIFY2(m_bed->dialogs.shown[0].text.startsWith(message), qPrintable(m_bed->dialogs.shown[0].text));
        QCOMPARE(window.txtPrompt().Text(), u"Good evening"_s);
        QCOMPARE(window.Caption(), u"Korva - "_s + script);
        QCOMPARE(window.ShortCuts().Rows().size(), 1);
        QCOMPARE(ReadMainSettings().lastFile, script);
    }

    void save_byTheChosenEnding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        // Endings in mixed case still pick their format. The plain-text row expects the
        // in-paragraph line break typed below to be written as CRLF; the container row's empty
        // start matches any bytes, and its layout is checked in the container test.
        QTest::addRow("rich text") << u"news.Rtf"_s << "{\\rtf1"_ba;
        QTest::addRow("plain text, real line ends") << u"news.TXT"_s << "Good evening\r\nand welcome"_ba;
        QTest::addRow("container") << u"news.kvd"_s << QByteArray();
    }
    void save_byTheChosenEnding()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        frmMain &window = m_bed->startWindow();
        // The demo holds text, so New asks whether to drop it; the queued true answers Yes.
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        typeScript(window, u"Good evening\u000Band welcome"_s); // a line break inside the paragraph
        const QString path = m_bed->dataFolder.filePath(name);
        m_bed->dialogs.shown.clear();
        m_bed->dialogs.fileAnswers = {path};
        // false is the quick save: with no file yet it still shows the Save dialog, which takes
        // the queued path.
        QVERIFY(window.SaveScript(false)); // untitled: the quick save asks for a name
        QCOMPARE(m_bed->dialogs.fileRequests.last().title, u"Save File"_s);
        QCOMPARE(m_bed->dialogs.fileRequests.last().filter,
                 u"Korva Document Files (*.KVD)|*.kvd|RTF Files (*.RTF)|*.rtf|Text Files (*.TXT)|*.txt|"
                 u"Word Files (*.DOC)|*.doc|Word 2007 Files (*.DOCX)|*.docx"_s);
        QCOMPARE(m_bed->dialogs.shown.last().text, LoadLocalizedString(118));
        QVERIFY(ReadWholeFile(path).startsWith(start));
        QCOMPARE(window.Caption(), u"Korva - "_s + path);
        QCOMPARE(ReadMainSettings().lastFile, path);
        QVERIFY(!window.isWindowModified());

        // The quick save writes the current file without a dialog; the menu's Save always asks.
        typeScript(window, u"Tonight: "_s);
        // Counting the requests first lets the checks below tell a quick save that asked from one
        // that did not.
        const int requests = int(m_bed->dialogs.fileRequests.size());
        QVERIFY(window.SaveScript(false));
        QCOMPARE(m_bed->dialogs.fileRequests.size(), requests);
        QVERIFY(!window.isWindowModified());
        // Reopening reads the file back, showing that the quick save wrote the prepended text.
        window.OpenScript(path, false);
        QVERIFY(window.txtPrompt().Text().startsWith(u"Tonight: Good evening"_s));
        // true is the menu's Save: it asks even though a file is named, and with no answer queued
        // the dialog is cancelled, so SaveScript returns false.
        QVERIFY(!window.SaveScript(true));
        QCOMPARE(m_bed->dialogs.fileRequests.size(), requests + 1);
    }

    void save_refused_writesNothing()
    {
        frmMain &window = m_bed->startWindow();
        // One name without an ending and one inside folders that do not exist; the two Save calls
        // below take them in turn.
        const QString noEnding = m_bed->dataFolder.filePath(u"news"_s);
        const QString noFolder = m_bed->dataFolder.filePath(u"no/such/news.rtf"_s);
        m_bed->dialogs.fileAnswers = {noEnding, noFolder};
        m_bed->dialogs.shown.clear();
        for (int attempt = 0; attempt < 2; ++attempt)
            QVERIFY(!window.SaveScript(true));
        // One message per refused save: first the notice for the missing ending, then an error for
        // the missing folder.
        QCOMPARE(m_bed->dialogs.shown.size(), 2);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(119));
        QVERIFY(m_bed->dialogs.shown[1].text.startsWith(u"Error : 76 "_s));
        // Neither refusal writes a file, and the caption keeps its untitled form.
        QVERIFY(!QFile::exists(noEnding));
        QCOMPARE(window.Caption(), u"Korva"_s);
    }

    void wordDocument_savedAndOpened_throughLibreOffice()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        typeScript(window, u"Evening news"_s);
        // The first seven characters, "Evening", are made bold, so the round trip through the
        // .docx file has a format to keep.
        editor.SetSelStart(0);
        editor.SetSelLength(7);
        editor.SetSelBold(true);
        const QString path = m_bed->dataFolder.filePath(u"news.docx"_s);
        m_bed->dialogs.fileAnswers = {path};
        QVERIFY(window.SaveScript(true));
        // .docx files are zip archives, which begin with the bytes PK.
        QVERIFY(ReadWholeFile(path).startsWith("PK"));

        // New again, answered Yes, empties the editor, so the text checked next can only have come
        // from the file.
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        window.OpenScript(path, false);
        QCOMPARE(editor.Text(), u"Evening news"_s);
        editor.SetSelStart(0);
        editor.SetSelLength(7);
        QCOMPARE(editor.SelBold(), std::optional(true));

        // The first quick save over the Word document asks, once; No writes nothing.
        typeScript(window, u"Late "_s);
        const QByteArray before = ReadWholeFile(path);
        m_bed->dialogs.shown.clear();
        // No to the overwrite question makes SaveScript return false and leaves the file byte for
        // byte as it was.
        m_bed->dialogs.yesNoAnswers = {false};
        QVERIFY(!window.SaveScript(false));
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(1006));
        QCOMPARE(ReadWholeFile(path), before);
        m_bed->dialogs.yesNoAnswers = {true};
        // After a Yes, the next quick save writes without asking again.
        QVERIFY(window.SaveScript(false));
        typeScript(window, u"Very "_s);
        QVERIFY(window.SaveScript(false));
        QCOMPARE(m_bed->dialogs.shown.size(), 4); // the question twice, "Data is Saved" twice
    }

    void container_bringsBackTextFormatsShortcutsAndOptions()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        typeScript(window, u"Headlines"_s);
        SelectAll(editor);
        editor.SetSelBold(true);
        editor.SetSelStart(0);
        // A shortcut row and two option values are set here so the container has to bring them
        // back.
        window.ShortCuts().AppendRow({u"Opening"_s, u"A"_s, u"1"_s, u"Headlines"_s, u"1"_s});
        window.Options().optPriMirror->setChecked(true);
        window.Options().sldSpeed->setValue(6);
        const QString path = m_bed->dataFolder.filePath(u"show.kvd"_s);
        m_bed->dialogs.fileAnswers = {path};
        QVERIFY(window.SaveScript(true));

        // The container starts with a little-endian 32-bit RTF length, followed by that many bytes
        // of RTF.
        const QByteArray data = ReadWholeFile(path);
        const qint32 rtfLength = qFromLittleEndian<qint32>(data.constData());
        QVERIFY(data.sliced(4).startsWith("{\\rtf1"));
        // A second length follows the RTF and covers everything after it: with a 100-byte RTF in a
        // 150-byte file it reads 150 - 100 - 8 = 42, the 8 being the two length fields.
        QCOMPARE(qFromLittleEndian<qint32>(data.constData() + 4 + rtfLength), data.size() - rtfLength - 8);

        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        // The option is switched back to normal first, so the mirror check after opening can only
        // pass if the file restored it.
        window.Options().optPriNormal->setChecked(true);
        window.OpenScript(path, false);
        QCOMPARE(editor.Text(), u"Headlines"_s);
        SelectAll(editor);
        QCOMPARE(editor.SelBold(), std::optional(true));
        QCOMPARE(window.ShortCuts().Rows().size(), 1);
        QVERIFY(window.Options().optPriMirror->isChecked());
        QCOMPARE(window.Options().sldSpeed->value(), 6);
        QCOMPARE(window.Caption(), u"Korva - "_s + path);
    }

    void unsavedChanges_areOfferedForSaving_data()
    {
        // Four commands, each of which replaces or closes the script; run() below dispatches on
        // this number.
        QTest::addColumn<int>("command");
        QTest::addRow("New") << 0;
        QTest::addRow("Open") << 1;
        QTest::addRow("Load Demo") << 2;
        QTest::addRow("Quit") << 3;
    }
    void unsavedChanges_areOfferedForSaving()
    {
        QFETCH(int, command);
        frmMain &window = m_bed->startWindow();
        const QString other = m_bed->writeDataFile(u"other.txt"_s, "Other script");
        const QString script = m_bed->writeDataFile(u"news.txt"_s, "Good evening");
        window.OpenScript(script, false);
        // The edit after opening makes the script changed, so each command has to offer to save
        // it.
        typeScript(window, u"Edited: "_s);
        const auto run = [&] {
            switch (command) {
            case 0:
                window.NewDocument();
                break;
            case 1:
                window.OpenScript(other, false);
                break;
            case 2:
                window.LoadDemo();
                break;
            default:
                window.close();
            }
        };

        m_bed->dialogs.shown.clear();
        // Cancel first: the command stops after one save question, and neither the text nor the
        // window changes.
        m_bed->dialogs.saveChoices = {SaveChoice::Cancel};
        run();
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(1001));
        QCOMPARE(window.txtPrompt().Text(), u"Edited: Good evening"_s);
        QVERIFY(window.isVisible());

        // Then Save: the command writes the edited text back to news.txt before going on, so
        // afterwards the editor shows other text, except for Quit, which leaves the closed
        // window's text as it was.
        m_bed->dialogs.saveChoices = {SaveChoice::Save};
        run();
        QCOMPARE(ReadWholeFile(script), "Edited: Good evening"_ba);
        QVERIFY(window.txtPrompt().Text() != u"Edited: Good evening"_s || command == 3);
    }

    void withoutChanges_quitAndNewAskTheirOwnQuestions()
    {
        frmMain &window = m_bed->startWindow();
        m_bed->dialogs.shown.clear();
        // With no answers queued, each question gets No: New keeps the demo and close returns
        // false.
        window.NewDocument();
        QVERIFY(!window.close());
        QCOMPARE(m_bed->dialogs.shown.size(), 2);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(114));
        QCOMPARE(m_bed->dialogs.shown[1].text, LoadLocalizedString(108));
    }

    void demo_isUntitled()
    {
        m_bed->startWindow();
        m_bed->dialogs.yesNoAnswers = {true};
        // Yes closes the first run; the second start still shows the demo with an untitled
        // caption.
        QVERIFY(m_bed->window->close());
        frmMain &again = m_bed->startWindow();
        QCOMPARE(again.Caption(), u"Korva"_s);
        QVERIFY(again.txtPrompt().Text().contains(u"2.4"_s));
        QVERIFY(!again.txtPrompt().Text().contains(u"2.33"_s));
        typeScript(again, u"Mine: "_s);
        QVERIFY(!again.SaveScript(false)); // asks for a name, here cancelled
        QCOMPARE(m_bed->dialogs.fileRequests.size(), 1);
    }

    void recoveryCopy_isOfferedAfterACrash()
    {
        frmMain &window = m_bed->startWindow();
        typeScript(window, u"Unsaved words. "_s);
        window.KeepRecoveryCopy();
        // The copy lives in the application's subfolder of the settings store's folder.
        const QString copy = m_bed->store->folder() + u"/Korva Teleprompter/Recovery.rtf"_s;
        QVERIFY(QFile::exists(copy));
        // Both the group and the others read bits must be clear on the copy.
        QCOMPARE(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        m_bed->window.reset(); // ends without closing, as a crash would

        m_bed->dialogs.shown.clear();
        // Yes to the restore question on the next start brings the copy's text back.
        m_bed->dialogs.yesNoAnswers = {true};
        frmMain &again = m_bed->startWindow();
        QCOMPARE(m_bed->dialogs.shown.last().text, LoadLocalizedString(1004));
        QVERIFY(again.txtPrompt().Text().startsWith(u"Unsaved words. "_s));
        // The restored script has no file: the caption is untitled, but the window is marked
        // changed, so closing offers to save.
        QCOMPARE(again.Caption(), u"Korva"_s);
        QVERIFY(again.isWindowModified());

        // Discard on close drops the changes and deletes the recovery copy.
        m_bed->dialogs.saveChoices = {SaveChoice::Discard};
        QVERIFY(again.close());
        QVERIFY(!QFile::exists(copy));
    }

private:
    // Owns the test bed and, through it, the window; cleanup resets it, so each test's window goes
    // away with its bed.
    std::unique_ptr<DeskTestBed> m_bed;
};

// QTEST_MAIN supplies main and the application object; the moc include builds the slot table of
// the class declared in this file.
QTEST_MAIN(FilesTest)
#include "tst_files.moc"
