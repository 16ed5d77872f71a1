/*
 * Covers the main window apart from file handling: start-up and settings, menus in each language,
 * editor actions and the tool bar, shortcuts and cue markers, and the Go path, which captures
 * display lines and then runs the prompter. Each test gets a fresh test bed whose scripted dialogs
 * record what is shown and answer from queued lists. Modal windows are reached by timers queued
 * before the call that opens them: whenShortcutDialogShown fires once, while PrompterLeaver polls
 * and presses Escape on whatever modal widget it finds. Tests that go through a run check
 * afterwards, through ScriptChanged, Lines and Markers, whether the script was captured.
 */
#include "DemoCipher.h"
#include "EditCommands.h"
#include "LanguageTable.h"
#include "MainToolbar.h"
#include "MainWindowStart.h"
#include "OptionPanel.h"
#include "Registry.h"
#include "RichTextBox.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "TestFiles.h"
#include "TestSettings.h"
#include "TranslateForm.h"
#include "clsActionAssignment.h"
#include "clsMarkerCol.h"
#include "frmDX2.h"
#include "frmMain.h"
#include "frmSettings.h"
#include "frmShortcut.h"
#include "modEngineVer2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A script file of these bytes; its path.
// Answers the next shortcut dialog once it is shown modally.
void whenShortcutDialogShown(std::function<void(frmShortcut &)> answer)
{
    // The zero-delay timer is queued before the trigger, so it fires inside the dialog's modal
    // loop; a failing QVERIFY only leaves this lambda.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto *dialog = qobject_cast<frmShortcut *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
}

// A script of 30 short paragraphs, one display line each.
QString numberedLines()
{
    QStringList lines;
    for (int line = 1; line <= 30; ++line)
        lines.append(u"Line %1 of the script"_s.arg(line));
    return lines.join(u'\n');
}

// Leaves every prompter run with Escape as soon as it shows, and counts the runs so left. It lives
// as long as its test: a timer left behind would end a run of a later test.
class PrompterLeaver final
{
public:
    PrompterLeaver()
    {
        // Every 50 ms the poll presses Escape on the active modal widget, if there is one, so a
        // prompter that takes a while to open is caught on a later tick.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (QWidget *prompter = QApplication::activeModalWidget()) {
                ++runs;
                QTest::keyClick(prompter, Qt::Key_Escape);
            }
        });
        m_poll.start(50);
    }
    // Counts the modal widgets that Escape was sent to.
    int runs = 0;

private:
    QTimer m_poll;
};

// Gives the editor the keyboard focus, as a click into the window would; false when it does not get it.
bool focusEditor(frmMain &window)
{
    // There is no user click in a test, so the window is made active before the editor asks for
    // focus; qWaitFor then waits up to its default timeout for the change.
    QApplication::setActiveWindow(&window);
    window.txtPrompt().setFocus();
    return QTest::qWaitFor([&window] { return QApplication::focusWidget() == &window.txtPrompt(); });
}

// Pixels of the editor's text area that differ from its background.
int pixelsOtherThanBackground(RichTextBox &editor)
{
    // Format_RGB32 stores one QRgb per pixel, so each scan line can be read as an array of them.
    const QImage image = editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = ColorOfValue(editor.BackColor()).rgb();
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        differing += int(std::count_if(row, row + image.width(), [background](QRgb pixel) {
            // Only the colour bytes are compared; the top byte of both values is ignored.
            return (pixel & 0xFFFFFF) != (background & 0xFFFFFF);
        }));
    }
    return differing;
}

// The entry of a menu of the window that is the action of this name, or nullptr.
QAction *menuEntry(const QWidget &window, const QString &menuName, const QString &actionName)
{
    // Only the named menu's direct actions are searched, so an action that lives elsewhere in the
    // window is not found here.
    const QList<QAction *> entries = window.findChild<QMenu *>(menuName)->actions();
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [&actionName](const QAction *entry) { return entry->objectName() == actionName; });
    return found == entries.cend() ? nullptr : *found;
}

// The names of a menu's entries in order, separators as "-".
QStringList entryNames(const QWidget &window, const QString &menuName)
{
    QStringList names;
    for (const QAction *entry : window.findChild<QMenu *>(menuName)->actions())
        names.append(entry->isSeparator() ? u"-"_s : entry->objectName());
    return names;
}

} // namespace

// A format of the selection, as the editor reports it.
using SelectionState = std::optional<bool> (RichTextBox::*)() const;
// Registering the member-pointer type lets a data column hold it and QFETCH read it back.
Q_DECLARE_METATYPE(SelectionState)

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Help pages for two languages are installed, so the language tests have languages to
        // choose.
        m_bed = std::make_unique<DeskTestBed>();
        m_bed->installHelp(u"DE");
        m_bed->installHelp(u"AR");
    }
    void cleanup()
    {
        // The window goes before the language is reset to code 0, which keeps one test's language
        // out of the next; init replaces the bed itself.
        m_bed->window.reset();
        SetCurrentLanguageCode(0);
        ApplyCurrentLanguage();
    }

    void startup_firstRunShowsTheDemoScript()
    {
        frmMain &window = m_bed->startWindow();
        QCOMPARE(statusText(), u"OK"_s);
        QVERIFY(window.txtPrompt().Text().contains(u"2.4"_s));
        QVERIFY(!window.txtPrompt().Text().contains(u"2.33"_s));
        QVERIFY(window.Options().chkShowCueMarker->isChecked());
        // A black background, value 0, on the first run; saveSettings_writesTheInitValues expects
        // the same value in the saved settings.
        QCOMPARE(window.txtPrompt().BackColor(), 0u);
        // The demo is written into the data folder and recorded as the last file, yet the caption
        // stays untitled.
        QCOMPARE(ReadMainSettings().lastFile, m_bed->dataFolder.filePath(u"Demo.rtf"_s));
        QCOMPARE(window.findChild<QTabWidget *>(u"tabMain"_s)->currentIndex(), 2);
        QCOMPARE(window.Caption(), u"Korva"_s);
        QCOMPARE(window.OpenWhiteTextFontName(), u"Arial"_s);
        QCOMPARE(window.OpenWhiteTextFontSize(), 24);
        QVERIFY(!window.findChild<QCheckBox *>(u"chkDisableDirectX"_s)->isChecked());
        QVERIFY(m_bed->dialogs.shown.isEmpty());

        const QByteArray demo = ReadWholeFile(m_bed->dataFolder.filePath(u"Demo.rtf"_s));
        QVERIFY(demo.startsWith("{\\rtf1"));
        // The file on disk holds 2.33 exactly once, while the shown text has 2.4 and no 2.33.
        QCOMPARE(demo.count("2.33"), 1);
        // The .dat file in the data folder, passed through ApplyDemoCipher, gives Demo.rtf back
        // byte for byte.
        QCOMPARE(ApplyDemoCipher(ReadWholeFile(m_bed->dataFolder.filePath(u"Korva.dat"_s))), demo);

        // Showing the window again does not run the sequence a second time.
        QSignalSpy again(&window, &frmMain::startupFinished);
        window.hide();
        window.show();
        QVERIFY(!again.wait(200));
    }

    void startup_demoScriptFollowsTheLanguage()
    {
        SaveRegistryLanguage(u"GERMAN"_s);
        m_bed->startWindow();
        const QByteArray demo = ReadWholeFile(m_bed->dataFolder.filePath(u"Demo.rtf"_s));
        // The German demo also holds 2.33 exactly once.
        QCOMPARE(demo.count("2.33"), 1);
        QVERIFY(demo.contains("\\u")); // umlauts are written as Unicode escapes
    }

    void startup_withoutDisplayBackend_warnsAndDisablesIt()
    {
        // Both display flags are false: start-up warns once with an exclamation icon and ticks the
        // box that turns the backend off.
        m_bed->display = {false, false};
        frmMain &window = m_bed->startWindow();
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(110));
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Exclamation);
        QVERIFY(window.findChild<QCheckBox *>(u"chkDisableDirectX"_s)->isChecked());
    }

    void debugModeEntry_followsTheLastArgumentWord_data()
    {
        // The last word of the arguments decides, matched in any letter case, so a file name
        // placed before the switch still shows the entry.
        QTest::addColumn<QString>("argumentText");
        QTest::addColumn<bool>("visible");
        QTest::addRow("no arguments") << QString() << false;
        QTest::addRow("switch") << u"-DEBUGMODE"_s << true;
        QTest::addRow("file then switch") << u"/tmp/a.rtf -debugmode"_s << true;
        QTest::addRow("file") << u"/tmp/a.rtf"_s << false;
    }
    void debugModeEntry_followsTheLastArgumentWord()
    {
        QFETCH(QString, argumentText);
        QFETCH(bool, visible);
        // makeWindow builds the window without running the start sequence, which is enough to read
        // the menu.
        frmMain &window = m_bed->makeWindow(argumentText);
        QCOMPARE(window.findChild<QAction *>(u"mnu_DebugMode"_s)->isVisible(), visible);
    }

    void debugModeEntry_sendsShiftEndToTheFocusedWidget()
    {
        frmMain &window = m_bed->startWindow(u"-DEBUGMODE"_s);
        auto *editor = window.findChild<RichTextBox *>(u"txtPrompt"_s);
        editor->setPlainText(u"Good evening"_s);
        editor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        // The entry sends Shift+End to the focused widget; setPlainText left the caret at the
        // start, so the whole line ends up selected.
        window.findChild<QAction *>(u"mnu_DebugMode"_s)->trigger();
        QCOMPARE(editor->textCursor().selectedText(), u"Good evening"_s);
    }

    void menus_areInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("helpInstalled");
        QTest::addColumn<int>("languageCode");
        // The saved key GERMAN takes effect only while its help page is installed; without the
        // page, and on a first run, the menus use the same code.
        QTest::addRow("German installed") << u"GERMAN"_s << true << 1031;
        QTest::addRow("German help removed") << u"GERMAN"_s << false << 1033;
        QTest::addRow("first run") << QString() << true << 1033;
    }
    void menus_areInTheChosenLanguage()
    {
        QFETCH(QString, setting);
        QFETCH(bool, helpInstalled);
        QFETCH(int, languageCode);
        if (!setting.isEmpty())
            SaveRegistryLanguage(setting);
        if (!helpInstalled)
            QFile::remove(m_bed->programFolder.filePath(u"Korva_DE.html"_s));
        frmMain &window = m_bed->makeWindow();
        // Reads the text in the expected language straight from the string table, whatever
        // language the window picked.
        const auto text = [languageCode](int id) { return LocalizedStringForLanguage(languageCode, id); };
        QCOMPARE(window.findChild<QMenu *>(u"mnu_File"_s)->title(), text(0));
        QAction *open = window.findChild<QAction *>(u"mnu_FileOpen"_s);
        QCOMPARE(open->text(), text(5));
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(window.findChild<QAction *>(u"mnu_FileExit"_s)->text(), text(12));
        QCOMPARE(window.findChild<QAction *>(u"mnu_HelpAbout"_s)->text(), text(28));
        // An editor action shows its text in the menus and its tooltip on the tool bar alike.
        for (const auto &[key, id] :
             {std::pair{u"Undo"_s, 13}, {u"Cut"_s, 14}, {u"Paste"_s, 16}, {u"Bold"_s, 32}, {u"Centered"_s, 36}}) {
            // Menus and tool bar share one action per editor command, so the tool bar's action
            // carries the menu text and both tooltips.
            QAction *action = window.Toolbar().button(key);
            QCOMPARE(action->text(), text(id));
            // A tooltip is the menu text with its accelerator mark stripped.
            QCOMPARE(action->toolTip(), StripAccelerator(text(id)));
            QCOMPARE(window.Toolbar().widgetForAction(action)->toolTip(), StripAccelerator(text(id)));
        }
        QCOMPARE(menuEntry(window, u"mnu_Edit"_s, u"Paste"_s)->text(), text(16));
        QCOMPARE(menuEntry(window, u"mnu_Context"_s, u"Bold"_s)->text(), text(32));
        QCOMPARE(window.findChild<QTabWidget *>(u"tabMain"_s)->tabText(0), text(41));
        const ShortcutPanel &shortcuts = window.ShortCuts();
        // The five column headers are consecutive string-table entries starting at 44.
        for (int column = 0; column < 5; ++column)
            QCOMPARE(shortcuts.lvwShortcut->headerItem()->text(column), text(44 + column));
        QCOMPARE(shortcuts.cmdShortCutAdd->text(), text(49));
        QCOMPARE(shortcuts.cmdShortCutDel->text(), text(51));
        // The Delete button's tooltip stays the same English text in every row, whatever the
        // language.
        QCOMPARE(shortcuts.cmdShortCutDel->toolTip(), u"Delete ShortCut"_s);
        QCOMPARE(window.findChild<QAction *>(u"mnuLanguage"_s)->text(), text(1010));
    }

    void arabic_laysTheInterfaceOutRightToLeft()
    {
        // The key is matched in any letter case: lower-case arabic still selects Arabic, and the
        // layout turns right to left.
        SaveRegistryLanguage(u"arabic"_s);
        m_bed->makeWindow();
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(CurrentLanguageName(), u"Arabic"_s);
        // Qt's own texts (the Yes and No of a question) follow the language too.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "&Yes") != u"&Yes"_s);
    }

    void close_asksQuitAndNoKeepsRunning()
    {
        frmMain &window = m_bed->startWindow();
        m_bed->dialogs.shown.clear();
        // No to the quit question: close is refused and the window stays visible.
        m_bed->dialogs.yesNoAnswers = {false};
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, u"Quit Korva?"_s);
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Question);

        m_bed->dialogs.yesNoAnswers = {true};
        // Exit from the File menu goes through the same question, and Yes closes the window.
        window.findChild<QAction *>(u"mnu_FileExit"_s)->trigger();
        QVERIFY(!window.isVisible());
    }

    void close_withBypassQuit_asksNothing()
    {
        frmMain &window = m_bed->startWindow();
        // With the bypass set, close goes through without asking the quit question.
        window.SetBypassQuit(true);
        QVERIFY(window.close());
        QVERIFY(m_bed->dialogs.shown.isEmpty());
    }

    void close_duringCapture_cancelsTheCaptureInstead()
    {
        frmMain &window = m_bed->startWindow();
        // While a capture is busy, a close request only cancels the capture: close returns false
        // and nothing is asked.
        window.SetCaptureBusy(true);
        QVERIFY(!window.close());
        QVERIFY(window.IsCalculatingCanceled());
        QVERIFY(m_bed->dialogs.shown.isEmpty());
    }

    void saveSettings_writesTheInitValues()
    {
        frmMain &window = m_bed->startWindow();
        window.SaveSettings();
        const MainSettings saved = ReadMainSettings();
        QCOMPARE(saved.backColor, 0u);
        QCOMPARE(saved.lastFile, m_bed->dataFolder.filePath(u"Demo.rtf"_s));
        QCOMPARE(saved.openWhiteTextFontName, u"Arial"_s);
        QCOMPARE(saved.openWhiteTextFontSize, 24);
        // The first-run values are a black background, the demo as last file, Arial 24 and the
        // ENGLISH key.
        QCOMPARE(saved.currentLanguage, u"ENGLISH"_s);

        const QString morning = m_bed->writeDataFile(u"Morning.rtf"_s, "{\\rtf1 Good morning}");
        window.OpenScript(morning, false);
        window.SaveSettings();
        QCOMPARE(ReadMainSettings().lastFile, morning); // the file the caption names
    }

    void loadSettings_colorsBothEditors()
    {
        // The fields in order: back colour, last file, white-text font name, white-text font size
        // and language key.
        WriteMainSettings({0x00336699, u"/x.rtf"_s, u"Verdana"_s, 30, u"ENGLISH"_s});
        frmMain &window = m_bed->makeWindow();
        // Both the visible and the temporary editor take the saved background colour.
        QCOMPARE(window.findChild<RichTextBox *>(u"txtPrompt"_s)->BackColor(), 0x00336699u);
        QCOMPARE(window.findChild<RichTextBox *>(u"txtPromptTemp"_s)->BackColor(), 0x00336699u);
        QCOMPARE(window.OpenLastFileName(), u"/x.rtf"_s);
        QCOMPARE(window.OpenWhiteTextFontName(), u"Verdana"_s);
        QCOMPARE(window.OpenWhiteTextFontSize(), 30);
    }

    void settingsDialog_changeOkAndCancel()
    {
        // The dialog is built directly on the test bed's dialogs, so its font dialog is answered
        // from their queue.
        frmSettings dialog(m_bed->dialogs, u"Arial"_s, 24);
        QCOMPARE(dialog.windowTitle(), u"Settings"_s);
        QCOMPARE(dialog.findChild<QLineEdit *>(u"txtFontSize"_s)->text(), u"24"_s);
        // Canceled() stays true until OK is pressed.
        QVERIFY(dialog.Canceled());

        auto *change = dialog.findChild<QPushButton *>(u"cmdChange"_s);
        // With no font answer queued, the dialog is offered Arial 24 and cancelled, leaving the
        // name unchanged.
        change->click(); // cancelled font dialog
        QCOMPARE(m_bed->dialogs.lastFontOffered.family(), u"Arial"_s);
        QCOMPARE(m_bed->dialogs.lastFontOffered.pointSizeF(), 24.0);
        QCOMPARE(dialog.FontName(), u"Arial"_s);

        QFont chosen(u"DejaVu Serif"_s);
        chosen.setPointSizeF(12.5);
        m_bed->dialogs.fontAnswers = {chosen};
        change->click();
        QCOMPARE(dialog.FontName(), u"DejaVu Serif"_s);
        // A 12.5-point choice shows as "12.5" in the text box, while FontSize() gives the whole
        // number 12.
        QCOMPARE(dialog.findChild<QLineEdit *>(u"txtFontSize"_s)->text(), u"12.5"_s);
        QCOMPARE(dialog.FontSize(), 12);

        dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
        QVERIFY(!dialog.Canceled());
    }

    void settingsDialog_escapeCancels()
    {
        frmSettings dialog(m_bed->dialogs, u"Arial"_s, 24);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Escape hides the dialog and leaves it cancelled.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.Canceled());
    }

    void startup_reopensTheLastFileOrTheArgument()
    {
        const QString script = m_bed->dataFolder.filePath(u"Evening news.rtf"_s);
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is written before the settings name it, so start-up can reopen it.
        file.write("{\\rtf1\\ansi Evening news\\par}");
        file.close();
        WriteMainSettings({0, script, u"Arial"_s, 24, u"ENGLISH"_s});
        {
            // The first window's reference stays inside this block, because the second startWindow
            // below gives the test a new window.
            frmMain &window = m_bed->startWindow();
            QCOMPARE(window.Caption(), u"Korva - "_s + script);
            QCOMPARE(window.txtPrompt().Text(), u"Evening news"_s);
        }
        const QString other = m_bed->dataFolder.filePath(u"other.txt"_s);
        QFile text(other);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Morning show");
        text.close();
        // A file given as the argument wins over the saved last file and becomes the new last
        // file.
        frmMain &window = m_bed->startWindow(other);
        QCOMPARE(window.Caption(), u"Korva - "_s + other);
        QCOMPARE(window.txtPrompt().Text(), u"Morning show"_s);
        QCOMPARE(ReadMainSettings().lastFile, other);
    }

    void startup_debugSwitchAloneOpensNoFile()
    {
        // The switch alone names no file, so nothing is opened, no error shows, and the first
        // run's demo appears.
        frmMain &window = m_bed->startWindow(u"-DEBUGMODE"_s);
        QVERIFY(m_bed->dialogs.shown.isEmpty());
        QVERIFY(window.txtPrompt().Text().contains(u"2.4"_s)); // first run: the demo
    }

    void openScript_refusesOtherFormats()
    {
        frmMain &window = m_bed->startWindow();
        m_bed->dialogs.shown.clear();
        // An unknown ending is refused with an exclamation icon and the path in the message, and
        // the caption keeps its untitled form.
        window.OpenScript(u"/tmp/script.odt"_s, false);
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, u"Format Not Supported - /tmp/script.odt"_s);
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Exclamation);
        QCOMPARE(window.Caption(), u"Korva"_s);

        // A missing file with a known ending gives an error message under the error icon.
        window.OpenScript(m_bed->dataFolder.filePath(u"missing.rtf"_s), false);
        QCOMPARE(m_bed->dialogs.shown.size(), 2);
        QVERIFY(m_bed->dialogs.shown[1].text.startsWith(u"Error : 53 "_s));
        QCOMPARE(m_bed->dialogs.shown[1].icon, Dialogs::Icon::Error);
    }

    void openScript_damagedFile_opensWhatCouldBeReadAndSaysSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("damaged");
        // A file that ends in CRLF and a NUL after its closing brace still counts as undamaged.
        QTest::addRow("whole") << u"whole.rtf"_s << "{\\rtf1\\ansi Headlines\\par}\r\n\0"_ba << u"Headlines"_s << false;
        // When the file is cut short, the text read up to the break is kept, with the two
        // paragraphs joined by CRLF in Text().
        QTest::addRow("cut short") << u"cut.rtf"_s << "{\\rtf1\\ansi Headlines\\par Weath"_ba << u"Headlines\r\nWeath"_s
                                   << true;
        // Text after the document's closing brace is dropped, and the extra brace is reported as
        // damage.
        QTest::addRow("brace too many") << u"braces.rtf"_s << "{\\rtf1\\ansi {\\b Headlines}} and weather}"_ba
                                        << u"Headlines"_s << true;
        // Control bytes in a text file are left out of the shown text and reported as damage.
        QTest::addRow("binary junk") << u"junk.txt"_s << "Head\x01lines\0\x02"_ba << u"Headlines"_s << true;
    }
    void openScript_damagedFile_opensWhatCouldBeReadAndSaysSo()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(bool, damaged);
        frmMain &window = m_bed->startWindow();
        m_bed->dialogs.shown.clear();
        const QString path = m_bed->writeDataFile(name, content);
        window.OpenScript(path, false);
        QCOMPARE(window.txtPrompt().Text(), text);
        QCOMPARE(window.Caption(), u"Korva - "_s + path);
        // A damaged file still opens and sets the caption; it adds one exclamation that names the
        // problem and the path.
        QCOMPARE(m_bed->dialogs.shown.size(), damaged ? 1 : 0);
        if (damaged) {
            QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(1000) + u" - "_s + path);
            QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Exclamation);
        }
    }

    void openScript_asWhiteText()
    {
        frmMain &window = m_bed->startWindow();
        const QString path = m_bed->writeDataFile(
            u"colours.rtf"_s, "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red\\par plain}");
        // The white background set first shows that opening as white text forces both editors back
        // to black.
        window.txtPrompt().SetBackColor(0x00FFFFFF);
        window.OpenScript(path, true);
        RichTextBox &editor = window.txtPrompt();
        // The caret goes to the start with nothing selected.
        QCOMPARE(editor.SelStart(), 0);
        QCOMPARE(editor.SelLength(), 0);
        SelectAll(editor);
        QCOMPARE(editor.SelColor(), std::optional(0x00FFFFFFu));
        // White text uses the font from the settings, Arial 24 by default.
        QCOMPARE(editor.SelFontName(), std::optional(u"Arial"_s));
        QCOMPARE(editor.SelFontSize(), std::optional(24.0));
        QCOMPARE(editor.BackColor(), 0u);
        QCOMPARE(window.txtPromptTemp().BackColor(), 0u);
    }

    // The window shows a changed mark from the first edit until a script is opened or made anew.
    void windowModifiedMark_followsTheScript()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        // The demo as loaded counts as unchanged and has nothing to undo.
        QVERIFY(!window.isWindowModified()); // the demo, as loaded
        QVERIFY(!window.findChild<QAction *>(u"Undo"_s)->isEnabled());
        QVERIFY(focusEditor(window));
        QTest::keyClicks(&editor, u"Good evening"_s);
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.Caption(), u"Korva"_s);
        // The caption holds no mark itself; the window title ends in Qt's [*] placeholder, which
        // Qt shows only while the window is modified.
        QVERIFY(window.windowTitle().endsWith(u"[*]"_s));

        m_bed->dialogs.saveChoices = {Dialogs::SaveChoice::Discard};
        // A file name containing [*] checks that the caption keeps it as part of the path rather
        // than taking it for the changed mark; Discard answers the save question for the typed
        // text.
        window.OpenScript(m_bed->writeDataFile(u"news [*].txt"_s, "News"), false);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(window.Caption(), u"Korva - "_s + m_bed->dataFolder.filePath(u"news [*].txt"_s));
        QCOMPARE(ReadMainSettings().lastFile, m_bed->dataFolder.filePath(u"news [*].txt"_s));
        editor.SetSelStart(0);
        editor.SetSelBold(true); // a format alone is a change too
        SelectAll(editor);
        editor.SetSelBold(true);
        QVERIFY(window.isWindowModified());

        m_bed->dialogs.saveChoices = {Dialogs::SaveChoice::Discard};
        window.NewDocument();
        QVERIFY(!window.isWindowModified());
    }

    void newDocument_asksOnlyWhenThereIsText()
    {
        frmMain &window = m_bed->startWindow();
        m_bed->dialogs.shown.clear();
        window.NewDocument(); // the demo is shown: asked, answered No
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(114));
        QVERIFY(!window.txtPrompt().Text().isEmpty());
        // Yes empties the editor; a further New on empty text asks nothing, which makes two
        // questions in all.
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        QVERIFY(window.txtPrompt().Text().isEmpty());
        window.NewDocument(); // nothing to lose: no question
        QCOMPARE(m_bed->dialogs.shown.size(), 2);
        QCOMPARE(window.Caption(), u"Korva"_s);
    }

    // New gives text in the contrast of the editor's background, typed or opened as plain text;
    // an RTF script keeps its own colours.
    void newDocument_textShowsOnTheBackground_data()
    {
        // Colour values keep red in the lowest byte, so 0x00400000 is a dark blue and 0x0000FFFF
        // is yellow. Dark backgrounds expect white text and light ones black.
        QTest::addColumn<quint32>("background");
        QTest::addColumn<quint32>("text");
        QTest::addRow("dark") << 0u << 0xFFFFFFu;
        QTest::addRow("dark blue") << 0x00400000u << 0xFFFFFFu;
        QTest::addRow("light") << 0xFFFFFFu << 0u;
        QTest::addRow("yellow") << 0x0000FFFFu << 0u;
    }
    void newDocument_textShowsOnTheBackground()
    {
        QFETCH(quint32, background);
        QFETCH(quint32, text);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.SetBackColor(background);
        // Yes lets New drop the demo.
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        QVERIFY(focusEditor(window));
        QTest::keyClicks(&editor, u"Good evening"_s);
        SelectAll(editor);
        QCOMPARE(editor.SelColor(), std::optional(text));
        editor.SetSelStart(0);
        editor.resize(editor.width(), 200); // the test's window leaves the editor no height of its own
        // More than 50 differing pixels shows that the typed text is drawn in a colour other than
        // the background.
        QVERIFY(pixelsOtherThanBackground(editor) > 50);

        m_bed->dialogs.saveChoices = {Dialogs::SaveChoice::Discard};
        // A plain-text file gets the same contrast colour; Discard answers the save question for
        // the typed text.
        window.OpenScript(m_bed->writeDataFile(u"plain.txt"_s, "Tonight's headlines\r\nWeather"), false);
        SelectAll(editor);
        QCOMPARE(editor.SelColor(), std::optional(text));

        window.OpenScript(
            m_bed->writeDataFile(u"red.rtf"_s, "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red}"), false);
        SelectAll(editor);
        QCOMPARE(editor.SelColor(), std::optional(0x0000FFu));
    }

    void newDocument_toolbarShowsTheTypingFormat()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        MainToolbar &toolbar = window.Toolbar();
        editor.setPlainText(u"headline"_s);
        SelectAll(editor);
        editor.SetSelBold(true);
        editor.SetSelAlignment(RichTextBox::AlignCenter);
        // With the caret inside the bold, centred word, both buttons show checked.
        editor.SetSelStart(3);
        QVERIFY(toolbar.button(u"Bold"_s)->isChecked());
        QVERIFY(toolbar.button(u"Centered"_s)->isChecked());
        m_bed->dialogs.saveChoices = {Dialogs::SaveChoice::Discard};
        window.NewDocument();
        // After New the typing format is plain and left-aligned, with no mixed state left over.
        QVERIFY(!toolbar.button(u"Bold"_s)->isChecked());
        QVERIFY(!toolbar.isMixed(u"Bold"_s));
        QVERIFY(toolbar.button(u"LeftAlignment"_s)->isChecked());
        editor.SetSelItalic(true); // a format set with nothing selected shows at once
        QVERIFY(toolbar.button(u"Italic"_s)->isChecked());
    }

    void page_editorIsThePrompterColumn()
    {
        frmMain &window = m_bed->startWindow();
        OptionPanel &options = window.Options();
        RichTextBox &editor = window.txtPrompt();
        // ScreenWidth is the width of the prompter column that the editor and the cue marker
        // share.
        const int width = window.ScreenWidth();
        QVERIFY(width > 0);
        QCOMPARE(editor.x(), 48); // the demo shows the cue marker
        QCOMPARE(editor.width(), width - 48);
        options.chkShowCueMarker->setChecked(false);
        QCOMPARE(editor.x(), 0);
        QCOMPARE(editor.width(), width);
        // Mirrored, the 48-pixel cue marker moves to the right edge: the editor starts at 0 and
        // the marker label sits at width - 48.
        options.optPriMirror->setChecked(true);
        options.chkShowCueMarker->setChecked(true);
        QCOMPARE(editor.x(), 0);
        QCOMPARE(editor.width(), width - 48);
        QCOMPARE(window.findChild<QLabel *>(u"imgCueMirror"_s)->x(), width - 48);
        options.chkSmallWindow->setChecked(true);
        QVERIFY(window.findChild<QLabel *>(u"imgSmallWindow"_s)->isVisible());
        // The small window insets the editor from the left, while its right edge stays against the
        // marker.
        QVERIFY(editor.x() > 0);
        QCOMPARE(editor.x() + editor.width(), width - 48);
    }

    void options_clickRules()
    {
        frmMain &window = m_bed->startWindow();
        OptionPanel &options = window.Options();
        // Small window and quarter size exclude each other: ticking one clears the other, in
        // either order.
        options.chkSmallWindow->setChecked(true);
        options.chkQuarterSize->setChecked(true);
        QVERIFY(!options.chkSmallWindow->isChecked());
        options.chkSmallWindow->setChecked(true);
        QVERIFY(!options.chkQuarterSize->isChecked());

        m_bed->dialogs.shown.clear();
        // With one screen, ticking the second display is undone and explained by one information
        // message.
        options.chkSecondDisplay->setChecked(true); // one screen here
        QVERIFY(!options.chkSecondDisplay->isChecked());
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(112));
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Information);

        // Speed 35 and sensitivity 3 go in before setup; afterwards the speed keeps 35, its
        // maximum is 40 and the sensitivity reads 20.
        options.sldSpeed->setValue(35);
        options.sldSens->setValue(3);
        window.SetupSpeedSlider();
        QCOMPARE(options.sldSpeed->value(), 35);
        QCOMPARE(options.sldSpeed->maximum(), 40);
        QCOMPARE(options.sldSens->value(), 20);
    }

    void toolbar_followsTheSelection()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        MainToolbar &toolbar = window.Toolbar();
        // Everything starts unbolded; only the first four letters, "bold", are made bold below.
        editor.setPlainText(u"bold plain\nsecond"_s);
        SelectAll(editor);
        editor.SetSelBold(false);
        editor.SetSelStart(0);
        editor.SetSelLength(4);
        QVERIFY(!toolbar.button(u"Bold"_s)->isChecked());
        toolbar.button(u"Bold"_s)->trigger(); // pressed: bold on
        QCOMPARE(editor.SelBold(), std::optional(true));
        // Eight characters reach into the plain word, so the button shows mixed; a caret at 7,
        // inside "plain", is neither mixed nor checked.
        editor.SetSelLength(8);
        QVERIFY(toolbar.isMixed(u"Bold"_s));
        editor.SetSelStart(7);
        QVERIFY(!toolbar.isMixed(u"Bold"_s));
        QVERIFY(!toolbar.button(u"Bold"_s)->isChecked());

        // Centered applies to the caret's paragraph, which is the first one.
        toolbar.button(u"Centered"_s)->trigger();
        QVERIFY(toolbar.button(u"Centered"_s)->isChecked());
        editor.SetSelStart(0);
        editor.SetSelLength(15); // a centred and a left paragraph: the group stays
        QVERIFY(toolbar.button(u"Centered"_s)->isChecked());
        // Index 13 lies in "second", a left-aligned paragraph.
        editor.SetSelStart(13);
        QVERIFY(toolbar.button(u"LeftAlignment"_s)->isChecked());
    }

    void paste_ctrlVPastesOnce()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.clear();
        editor.setFocus();
        QApplication::clipboard()->setText(u"x"_s);
        QAction *paste = menuEntry(window, u"mnu_Edit"_s, u"Paste"_s);
        QCOMPARE(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        // Ctrl+V pastes once through the editor; the Paste action, reached by the same stroke
        // through its shortcut, must not paste a second time.
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.Text(), u"x"_s);
        paste->trigger(); // the same key stroke reaching Paste through its shortcut
        QCOMPARE(editor.Text(), u"x"_s);
        // qWait runs the event loop, which ends the key's paste mark, so the next trigger of Paste
        // does paste.
        QTest::qWait(1);
        paste->trigger(); // a click later pastes
        QCOMPARE(editor.Text(), u"xx"_s);
    }

    // Whatever the clipboard holds (nothing at all on a fresh X session, only a picture, a format
    // Korva does not read), every paste path goes on and pastes nothing or the text offered.
    void paste_anyClipboard_neverFails_data()
    {
        QTest::addColumn<QString>("offered"); // "type=data;..." ("" for nothing at all)
        QTest::addColumn<QString>("pasted");
        QTest::addRow("nothing at all") << QString() << QString();
        QTest::addRow("a picture only") << u"image/png=\x89PNG"_s << QString();
        QTest::addRow("an odd format") << u"application/x-korva-unknown=junk"_s << QString();
        QTest::addRow("empty text") << u"text/plain="_s << QString();
        QTest::addRow("HTML") << u"text/html=<p>Good <b>evening</b></p>"_s << u"Good evening"_s;
        QTest::addRow("RTF beside a picture") << u"image/png=\x89PNG;text/rtf={\\rtf1 news}"_s << u"news"_s;
    }
    void paste_anyClipboard_neverFails()
    {
        QFETCH(QString, offered);
        QFETCH(QString, pasted);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        QVERIFY(focusEditor(window));
        // A fresh QMimeData is built from the row, splitting at ';' and each entry at its first
        // '='; the clipboard takes ownership of it.
        const auto offer = [&offered] {
            auto *mime = new QMimeData;
            for (const QString &entry : offered.split(u';', Qt::SkipEmptyParts)) {
                const qsizetype equals = entry.indexOf(u'=');
                mime->setData(entry.left(equals), entry.mid(equals + 1).toUtf8());
            }
            QApplication::clipboard()->setMimeData(mime);
        };
        // Six ways to paste, each named so a failure tells which one broke.
        const std::vector<std::pair<const char *, std::function<void()>>> paths{
            {"Ctrl+V", [&editor] { QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier); }},
            {"Shift+Insert", [&editor] { QTest::keyClick(&editor, Qt::Key_Insert, Qt::ShiftModifier); }},
            {"tool bar", [&window] { window.Toolbar().button(u"Paste"_s)->trigger(); }},
            {"Edit menu", [&window] { menuEntry(window, u"mnu_Edit"_s, u"Paste"_s)->trigger(); }},
            {"context menu", [&window] { menuEntry(window, u"mnu_Context"_s, u"Paste"_s)->trigger(); }},
            {"drop",
             [&editor] {
                 const QMimeData *mime = QApplication::clipboard()->mimeData();
                 const QPoint at(10, 10);
                 // The enter event comes first, as in a real drag, then the drop at the same
                 // point.
                 QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
                 QApplication::sendEvent(editor.viewport(), &enter);
                 QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
                 QApplication::sendEvent(editor.viewport(), &drop);
             }},
        };
        for (const auto &[path, paste] : paths) {
            // Each path starts from the same text, with the caret at its end and a newly offered
            // clipboard.
            editor.setPlainText(u"Script: "_s);
            editor.moveCursor(QTextCursor::End);
            offer();
            QTest::qWait(1); // the key's paste mark ends
            paste();
            QVERIFY2(editor.Text().contains(u"Script: "_s), path);
            QVERIFY2(editor.Text().contains(pasted), path);
            // When nothing should be pasted, the text must be exactly the start, not merely still
            // contain it.
            if (pasted.isEmpty())
                QVERIFY2(editor.Text() == u"Script: "_s, path);
        }
    }

    void contextMenu_offersCutAndCopyOnlyForASelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addRow("nothing selected") << 0;
        QTest::addRow("a word selected") << 4;
    }
    void contextMenu_offersCutAndCopyOnlyForASelection()
    {
        QFETCH(int, selected);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.SetSelStart(0);
        editor.SetSelLength(selected);
        // A right click at (10, 10) opens the context menu; it may show after the click returns,
        // so its visibility is retried.
        QTest::mouseClick(editor.viewport(), Qt::RightButton, {}, QPoint(10, 10));
        auto *menu = window.findChild<QMenu *>(u"mnu_Context"_s);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menuEntry(window, u"mnu_Context"_s, u"Cut"_s)->isEnabled(), selected > 0);
        QCOMPARE(menuEntry(window, u"mnu_Context"_s, u"Copy"_s)->isEnabled(), selected > 0);
        // Paste stays enabled whether or not anything is selected.
        QVERIFY(menuEntry(window, u"mnu_Context"_s, u"Paste"_s)->isEnabled());
        menu->hide();
    }

    // The Edit menu, the context menu and the tool bar show one action per editing command.
    void editorActions_areOneSetForMenusAndToolbar_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inEditMenu");
        QTest::addColumn<bool>("inContextMenu");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("checkable");
        QTest::addRow("Undo") << u"Undo"_s << true << false << QKeySequence(Qt::CTRL | Qt::Key_Z) << false;
        QTest::addRow("Cut") << u"Cut"_s << true << true << QKeySequence(Qt::CTRL | Qt::Key_X) << false;
        QTest::addRow("Copy") << u"Copy"_s << true << true << QKeySequence(Qt::CTRL | Qt::Key_C) << false;
        QTest::addRow("Paste") << u"Paste"_s << true << true << QKeySequence(Qt::CTRL | Qt::Key_V) << false;
        // The format and alignment actions are checkable toggles with no key of their own; the
        // four edit commands carry the usual Ctrl keys.
        QTest::addRow("Bold") << u"Bold"_s << false << true << QKeySequence() << true;
        QTest::addRow("Italic") << u"Italic"_s << false << true << QKeySequence() << true;
        QTest::addRow("Underline") << u"Underline"_s << false << true << QKeySequence() << true;
        QTest::addRow("LeftAlignment") << u"LeftAlignment"_s << false << true << QKeySequence() << true;
        QTest::addRow("Centered") << u"Centered"_s << false << true << QKeySequence() << true;
        QTest::addRow("RightAlignment") << u"RightAlignment"_s << false << true << QKeySequence() << true;
    }
    void editorActions_areOneSetForMenusAndToolbar()
    {
        QFETCH(QString, key);
        QFETCH(bool, inEditMenu);
        QFETCH(bool, inContextMenu);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, checkable);
        frmMain &window = m_bed->makeWindow();
        QAction *action = window.Toolbar().button(key);
        QVERIFY(action);
        // Only one action in the whole window has this object name, so the menus and the tool bar
        // must hold the same pointer.
        QCOMPARE(window.findChildren<QAction *>(key).size(), 1);
        // An entry missing from a menu reads back as nullptr, which is what the false rows expect.
        QCOMPARE(menuEntry(window, u"mnu_Edit"_s, key), inEditMenu ? action : nullptr);
        QCOMPARE(menuEntry(window, u"mnu_Context"_s, key), inContextMenu ? action : nullptr);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isCheckable(), checkable);
        QVERIFY(!action->icon().isNull());
    }

    // The e2e roads pick context menu entries by position.
    void editorActions_keepTheMenusInOrder()
    {
        frmMain &window = m_bed->makeWindow();
        // Separators show as "-", so moving one fails the comparison just as moving an action
        // does.
        QCOMPARE(entryNames(window, u"mnu_Edit"_s),
                 QStringList({u"Undo"_s, u"-"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"mnu_EditClear"_s,
                              u"mnu_EditSelectAll"_s, u"-"_s, u"mnu_EditFind"_s}));
        QCOMPARE(entryNames(window, u"mnu_Context"_s),
                 QStringList({u"Cut"_s, u"Copy"_s, u"Paste"_s, u"-"_s, u"mnu_ContextCreateShortcut"_s, u"-"_s,
                              u"mnu_ContextFont"_s, u"mnu_ContextBackColor"_s, u"-"_s, u"Bold"_s, u"Italic"_s,
                              u"Underline"_s, u"-"_s, u"LeftAlignment"_s, u"Centered"_s, u"RightAlignment"_s, u"-"_s,
                              u"mnu_ContextGo"_s}));
    }

    // Cut and Copy are offered while text is selected, Undo while there is something to undo.
    void editorActions_followTheEditor()
    {
        frmMain &window = m_bed->makeWindow();
        RichTextBox &editor = window.txtPrompt();
        MainToolbar &toolbar = window.Toolbar();
        QAction *undo = toolbar.button(u"Undo"_s);
        QAction *cut = toolbar.button(u"Cut"_s);
        QAction *copy = toolbar.button(u"Copy"_s);
        const auto offered = [&] { return QList<bool>{undo->isEnabled(), cut->isEnabled(), copy->isEnabled()}; };
        // Before start-up nothing is loaded: nothing to undo and no selection, yet Paste is
        // enabled.
        QCOMPARE(offered(), QList<bool>({false, false, false}));
        QVERIFY(toolbar.button(u"Paste"_s)->isEnabled());
        // startUp runs the start sequence on the window makeWindow built, which loads the demo.
        DeskTestBed::startUp(window);
        QVERIFY(!cut->isEnabled()); // the demo as loaded: the caret after its first letter
        QVERIFY(!copy->isEnabled());

        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        QVERIFY(focusEditor(window));
        QTest::keyClicks(&editor, u"Good evening"_s);
        // Typing gives something to undo but selects nothing.
        QCOMPARE(offered(), QList<bool>({true, false, false}));
        editor.SetSelStart(0);
        editor.SetSelLength(5);
        QCOMPARE(offered(), QList<bool>({true, true, true}));
        // Cut moves "Good " to the clipboard and leaves nothing selected.
        cut->trigger();
        QCOMPARE(editor.Text(), u"evening"_s);
        QCOMPARE(QApplication::clipboard()->text(), u"Good "_s);
        QCOMPARE(offered(), QList<bool>({true, false, false}));
        // Undo is pressed until it disables, at most 100 times, so the loop always ends.
        for (int step = 0; step < 100 && undo->isEnabled(); ++step)
            undo->trigger();
        QVERIFY(editor.Text().isEmpty());
        QCOMPARE(offered(), QList<bool>({false, false, false}));

        // setPlainText clears the undo history, so only Cut and Copy follow the new selection.
        editor.setPlainText(u"headline"_s);
        SelectAll(editor);
        QCOMPARE(offered(), QList<bool>({false, true, true}));
        // Opening a file clears the selection and leaves nothing to undo.
        window.OpenScript(m_bed->writeDataFile(u"plain.txt"_s, "Weather"), false);
        QCOMPARE(offered(), QList<bool>({false, false, false}));
    }

    // The context menu's formats show and set what the tool bar does: a click turns a format of the
    // selection off when it is on.
    void contextMenu_formatsToggleAndFollowTheSelection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<SelectionState>("state");
        // Each row pairs a menu key with the editor getter that reads that format of the
        // selection.
        QTest::addRow("Bold") << u"Bold"_s << SelectionState(&RichTextBox::SelBold);
        QTest::addRow("Italic") << u"Italic"_s << SelectionState(&RichTextBox::SelItalic);
        QTest::addRow("Underline") << u"Underline"_s << SelectionState(&RichTextBox::SelUnderline);
    }
    void contextMenu_formatsToggleAndFollowTheSelection()
    {
        QFETCH(QString, key);
        QFETCH(SelectionState, state);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        m_bed->dialogs.yesNoAnswers = {true};
        window.NewDocument();
        // "first" covers indices 0 to 4; index 7 falls in "second" and index 2 in "first".
        editor.setPlainText(u"first second"_s);
        QAction *format = menuEntry(window, u"mnu_Context"_s, key);
        editor.SetSelStart(0);
        editor.SetSelLength(5);
        QVERIFY(!format->isChecked());
        format->trigger();
        // The .* operator calls the fetched getter on the editor.
        QCOMPARE((editor.*state)(), std::optional(true));
        editor.SetSelStart(7);
        QVERIFY(!format->isChecked());
        editor.SetSelStart(2);
        QVERIFY(format->isChecked());
        editor.SetSelStart(0);
        editor.SetSelLength(5);
        // With the whole word already on, the same entry turns the format off.
        format->trigger();
        QCOMPARE((editor.*state)(), std::optional(false));
    }

    void contextMenu_alignmentsFollowTheParagraph()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"first\nsecond"_s);
        // The caret at 2 lies in "first", whose paragraph takes the alignment; index 8 lies in
        // "second", which stays left.
        editor.SetSelStart(2);
        menuEntry(window, u"mnu_Context"_s, u"RightAlignment"_s)->trigger();
        QCOMPARE(editor.SelAlignment(), std::optional(int(RichTextBox::AlignRight)));
        QVERIFY(window.Toolbar().button(u"RightAlignment"_s)->isChecked());
        editor.SetSelStart(8);
        QVERIFY(menuEntry(window, u"mnu_Context"_s, u"LeftAlignment"_s)->isChecked());
        QVERIFY(!menuEntry(window, u"mnu_Context"_s, u"RightAlignment"_s)->isChecked());
    }

    void fontAndBackColorDialogs()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"two fonts"_s);
        editor.SetSelStart(0);
        // Only the first three characters take another font, so the full selection holds two font
        // names.
        editor.SetSelLength(3);
        editor.SetSelFontName(u"DejaVu Serif"_s);
        SelectAll(editor);
        Dialogs::FontChoice chosen{QFont(u"DejaVu Sans Mono"_s, 30), QColor(Qt::red)};
        // The font dialog is answered with a font and red; red reads back as 0x000000FF because
        // colour values keep red in the lowest byte.
        m_bed->dialogs.fontAndColorAnswers = {chosen};
        window.Toolbar().button(u"Font"_s)->trigger();
        QCOMPARE(m_bed->dialogs.lastFontAndColorOffered.font.family(), QString()); // two names: none offered
        QCOMPARE(editor.SelFontName(), std::optional(u"DejaVu Sans Mono"_s));
        QCOMPARE(editor.SelFontSize(), std::optional(30.0));
        QCOMPARE(editor.SelColor(), std::optional(0x000000FFu));

        // QColor(0, 0, 128) reads back as 0x00800000, blue being the third byte; both editors and
        // the saved settings take it.
        m_bed->dialogs.colorAnswers = {QColor(0, 0, 128)};
        window.Toolbar().button(u"BackColor"_s)->trigger();
        QCOMPARE(editor.BackColor(), 0x00800000u);
        QCOMPARE(window.txtPromptTemp().BackColor(), 0x00800000u);
        QCOMPARE(ReadMainSettings().backColor, 0x00800000u);
    }

    void shortcut_fromTheContextMenuCapturesTheCaret()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        // One paragraph long enough to wrap, then a short one: lines are the editor's display lines.
        QString words;
        // The sentence is repeated until the text reaches 400 characters, so the paragraph wraps
        // over several display lines; the Cyrillic words put non-ASCII text into the preview.
        while (words.size() < 400)
            words += u"Добрый вечер, welcome to the evening news. "_s;
        editor.setPlainText(words + u"\nSport"_s);
        QVERIFY(editor.GetLineCount() > 3);
        // Four characters into display line index 2, the third line.
        const int caret = editor.GetLineIndex(2) + 4;
        editor.SetSelStart(caret);

        QAction *create = window.findChild<QAction *>(u"mnu_ContextCreateShortcut"_s);
        QVERIFY(create->isEnabled());
        whenShortcutDialogShown([](frmShortcut &dialog) {
            QCOMPARE(dialog.txtName->text(), u"New ShortCut"_s);
            dialog.txtName->setText(u"Вечер"_s);
            // The key is typed in lower case and stored in upper case.
            QTest::keyClicks(dialog.txtKey, u"v"_s);
            dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
        });
        create->trigger();
        const QList<ShortcutRow> rows = window.ShortCuts().Rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].name, u"Вечер"_s);
        QCOMPARE(rows[0].key, u"V"_s);
        // Stored positions count from 1: the third line is stored as "3", and the character index
        // as caret + 1.
        QCOMPARE(rows[0].linePosition, u"3"_s);
        QCOMPARE(rows[0].charIndex, QString::number(caret + 1));
        // The preview is a display line's worth of text from the caret, into the next line.
        const int lineLength = editor.GetLineLength(caret);
        QCOMPARE(rows[0].preview, editor.Text().mid(caret, lineLength));
        // The preview's end falls on display line index 3, the line after the caret's.
        QVERIFY(editor.GetLineFromChar(caret + lineLength) == 3);
        QCOMPARE(window.Markers().count(), 0); // the markers follow at the next rebuild

        // On the last line the preview stops at the end of the text.
        editor.SetSelStart(int(editor.Text().size()) - 3);
        // Three characters before the end leaves "ort" of the last paragraph; the stored line is
        // the line count, counted from 1.
        const ShortcutPosition last = window.CaptureShortcutPosition();
        QCOMPARE(last.preview, u"ort"_s);
        QCOMPARE(last.linePosition, QString::number(editor.GetLineCount()));
    }

    void shortcut_rowClickPutsTheCaretAtItsLine_data()
    {
        QTest::addColumn<QString>("linePosition");
        QTest::addColumn<int>("line");
        QTest::addRow("stored line") << u"12"_s << 11;
        QTest::addRow("first line") << u"1"_s << 0;
        QTest::addRow("no number: the caret's line") << u"none"_s << 4;
        QTest::addRow("past the end: the last line") << u"400"_s << 29;
    }
    void shortcut_rowClickPutsTheCaretAtItsLine()
    {
        QFETCH(QString, linePosition);
        QFETCH(int, line);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        // Thirty paragraphs of one display line each, with the caret on line index 4.
        editor.setPlainText(numberedLines());
        editor.SetSelStart(editor.GetLineIndex(4) + 3);
        ShortcutPanel &shortcuts = window.ShortCuts();
        shortcuts.AppendRow({u"First"_s, u"A"_s, u"2"_s, u"x"_s, u"1"_s});
        shortcuts.AppendRow({u"Clicked"_s, u"B"_s, linePosition, u"x"_s, u"1"_s});
        // The shortcut tab has to be current before its table can be clicked.
        window.findChild<QTabWidget *>(u"tabMain"_s)->setCurrentIndex(0);
        QTreeWidget *table = shortcuts.lvwShortcut;
        // A click at the centre of the second row's rectangle selects that row.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->topLevelItem(1)).center());
        QCOMPARE(editor.SelStart(), editor.GetLineIndex(line));
        QCOMPARE(editor.SelLength(), 0);
        // Marker indices count from 1, so the second row is marker 2.
        QCOMPARE(window.Markers().CurrentIndex(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), &editor);

        // The current shortcut survives a rebuild, clamped when rows go.
        window.RebuildMarkers();
        // A rebuild makes one marker per row and keeps the current index at 2.
        QCOMPARE(window.Markers().count(), 2);
        QCOMPARE(window.Markers().CurrentIndex(), 2);
        // Removing the second row leaves one marker, and the current index clamps from 2 to 1.
        delete table->takeTopLevelItem(1);
        window.RebuildMarkers();
        QCOMPARE(window.Markers().CurrentIndex(), 1);
    }

    void shortcut_showCueMarkerWarnsOnceForStoredLines_data()
    {
        QTest::addColumn<QStringList>("linePositions");
        QTest::addColumn<int>("warnings");
        QTest::addRow("no shortcuts") << QStringList() << 0;
        // A stored line of 0, or a value that is not a number, asks for no warning; any other line
        // asks for one warning, however many rows have one.
        QTest::addRow("only line 0") << QStringList{u"0"_s, u"no line"_s} << 0;
        QTest::addRow("stored lines") << QStringList{u"0"_s, u"7"_s, u"9"_s} << 1;
    }
    void shortcut_showCueMarkerWarnsOnceForStoredLines()
    {
        QFETCH(QStringList, linePositions);
        QFETCH(int, warnings);
        frmMain &window = m_bed->startWindow();
        for (const QString &line : linePositions)
            window.ShortCuts().AppendRow({u"Cue"_s, u"C"_s, line, u"x"_s, u"1"_s});
        m_bed->dialogs.shown.clear();
        QCheckBox *cueMarker = window.Options().chkShowCueMarker;
        // The demo starts with the box checked, so this toggle turns the cue marker off.
        cueMarker->setChecked(!cueMarker->isChecked());
        QCOMPARE(m_bed->dialogs.shown.size(), warnings);
        if (warnings) {
            QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(129));
            QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Information);
        }
        QCOMPARE(window.txtPrompt().x(), 0); // laid out again without the marker
    }

    void shortcut_newAndLoadDemoStartAfresh()
    {
        frmMain &window = m_bed->startWindow();
        // New, answered Yes, and Load Demo run in turn on the same window.
        for (const auto &reset : std::initializer_list<std::function<void()>>{[&window, this] {
                                                                                  m_bed->dialogs.yesNoAnswers = {true};
                                                                                  window.NewDocument();
                                                                              },
                                                                              [&window] { window.LoadDemo(); }}) {
            // Each pass adds a shortcut, makes it the current marker and unticks the cue-marker
            // box before the reset.
            window.ShortCuts().AppendRow({u"Cue"_s, u"C"_s, u"3"_s, u"x"_s, u"1"_s});
            window.RebuildMarkers();
            window.Markers().SetCurrentIndex(1);
            window.Options().chkShowCueMarker->setChecked(false);
            m_bed->dialogs.shown.clear();
            reset();
            QVERIFY(window.ShortCuts().Rows().isEmpty());
            QCOMPARE(window.Markers().count(), 0);
            QCOMPARE(window.Markers().CurrentIndex(), 0);
            // Load Demo checks Show Cue Marker once the table is empty: no warning.
            for (const ScriptedDialogs::Shown &shown : std::as_const(m_bed->dialogs.shown))
                QVERIFY(shown.text != LoadLocalizedString(129));
        }
        // Load Demo, the last reset, leaves the box ticked again.
        QVERIFY(window.Options().chkShowCueMarker->isChecked());
    }

    void go_refusesWhatCannotRun()
    {
        frmMain &window = m_bed->startWindow();
        OptionPanel &options = window.Options();
        m_bed->dialogs.shown.clear();
        // Each StartPrompting below meets the next refusal in turn: no text, then no display
        // backend, then a second display with one screen, then small window together with quarter
        // size.
        window.txtPrompt().clear();
        window.StartPrompting();
        QCOMPARE(m_bed->dialogs.shown.value(0).text, LoadLocalizedString(130));
        QCOMPARE(m_bed->dialogs.shown.value(0).icon, Dialogs::Icon::Information);

        window.txtPrompt().setPlainText(u"Good evening"_s);
        // The first pair of display flags makes Go warn as start-up does; {true, false} then lets
        // the later checks be reached.
        m_bed->display = {false, false};
        window.StartPrompting();
        QCOMPARE(m_bed->dialogs.shown.value(1).text, LoadLocalizedString(110));
        QCOMPARE(m_bed->dialogs.shown.value(1).icon, Dialogs::Icon::Exclamation);
        m_bed->display = {true, false};

        {
            // The blocker sets the box without its click rule, which would otherwise untick it at
            // once.
            const QSignalBlocker quiet(options.chkSecondDisplay);
            options.chkSecondDisplay->setChecked(true);
        }
        window.StartPrompting(); // one screen here
        QCOMPARE(m_bed->dialogs.shown.value(2).text, LoadLocalizedString(112));
        QVERIFY(!options.chkSecondDisplay->isChecked());

        {
            const QSignalBlocker quiet(options.chkQuarterSize);
            options.chkQuarterSize->setChecked(true);
        }
        // Small window is also set with signals blocked, so quarter size stays ticked beside it.
        options.chkSmallWindow->blockSignals(true);
        options.chkSmallWindow->setChecked(true);
        options.chkSmallWindow->blockSignals(false);
        window.StartPrompting();
        QCOMPARE(m_bed->dialogs.shown.value(3).text, LoadLocalizedString(131));
        // Four refusals give four messages, and since nothing was captured the script still counts
        // as changed.
        QCOMPARE(m_bed->dialogs.shown.size(), 4);
        QVERIFY(window.ScriptChanged()); // nothing was captured
    }

    void go_runsThePrompterAndPutsTheCaretAtTheTopLine()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        QStringList lines;
        for (int line = 0; line < 40; ++line)
            lines.append(u"Line %1 of the script"_s.arg(line));
        editor.setPlainText(lines.join(u'\n'));
        // Running from the cursor makes the run start at the caret's line.
        window.Options().chkRunFromCursor->setChecked(true);
        window.ShortCuts().AppendRow({u"Weather"_s, u"W"_s, u"20"_s, u"Line 19"_s, u"400"_s});
        editor.SetSelStart(editor.GetLineIndex(12));
        // The leaver ends the run as soon as it shows, so StartPrompting returns here.
        const PrompterLeaver leaver;
        window.StartPrompting();
        QCOMPARE(leaver.runs, 1);
        QVERIFY(m_bed->dialogs.shown.isEmpty());
        QVERIFY(!window.ScriptChanged());
        QCOMPARE(window.Markers().count(), 1); // the run jumped by the shortcut table's rows
        QCOMPARE(window.Markers().Item(1)->LinePosition(), 20);
        // The captured line table holds as many lines as the editor displays.
        QCOMPARE(window.Lines().lineCount(), editor.GetLineCount());
        QVERIFY(editor.isVisible());
        // A run from the cursor starts with its line at the top; the line above is the top frontier.
        const int caretLine = editor.GetLineFromChar(editor.SelStart());
        // Either the caret's line or the line above may come back, depending on where the top
        // frontier falls.
        QVERIFY2(caretLine == 11 || caretLine == 12, qPrintable(QString::number(caretLine)));
        // The caret ends at the start of that line.
        QCOMPARE(editor.SelStart(), editor.GetLineIndex(caretLine));
    }

    void go_closeDuringTheCaptureCancelsIt()
    {
        frmMain &window = m_bed->startWindow();
        window.txtPrompt().setPlainText(u"one\ntwo\nthree"_s);
        // The capture lets pending messages run: a close request then cancels it and quits nothing.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        const PrompterLeaver leaver; // leaves a prompter that should not have started
        window.StartPrompting();
        QCOMPARE(leaver.runs, 0);
        // The close became a cancel: the window stays visible, the capture is cancelled and the
        // script still counts as changed.
        QVERIFY(window.isVisible());
        QVERIFY(window.IsCalculatingCanceled());
        QVERIFY(window.ScriptChanged());
        QVERIFY(m_bed->dialogs.shown.isEmpty());
    }

    // The stroke of "EnterLeaveScroll" (Escape by default) never reaches the editor; after the
    // multiple-key window it starts a run, or cancels a line capture under way. Other keys type.
    void enterLeaveStroke_startsPromptingOrCancelsTheCapture()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"one\ntwo\nthree"_s);
        QVERIFY(focusEditor(window));

        // A letter types and names no action: after 600 ms, longer than the multiple-key window,
        // no run has started.
        QTest::keyClick(&editor, Qt::Key_X);
        QVERIFY(editor.Text().contains(u'x'));
        const PrompterLeaver leaver;
        QTest::qWait(600);
        QCOMPARE(leaver.runs, 0); // the letter's stroke names no action

        // While a capture is busy, Escape cancels it instead of starting a run.
        window.SetCaptureBusy(true);
        QTest::keyClick(&editor, Qt::Key_Escape);
        QTRY_VERIFY(window.IsCalculatingCanceled());
        QCOMPARE(leaver.runs, 0);
        window.SetCaptureBusy(false);

        // Now Escape starts a run, but only once the multiple-key window has passed.
        QTest::keyClick(&editor, Qt::Key_Escape);
        QCOMPARE(leaver.runs, 0); // not at once: a second key may still join the first
        QTRY_VERIFY(leaver.runs > 0);
        QVERIFY(!window.ScriptChanged()); // the run captured the script
        QVERIFY(editor.isVisible());
    }

    // Go again (F8, the tool bar, the enter stroke) while the capture or the run of the first is
    // under way starts nothing.
    void go_whileCapturingOrRunning_startsNothing()
    {
        frmMain &window = m_bed->startWindow();
        window.txtPrompt().setPlainText(numberedLines());
        // Set by a second Go made from inside the first one's capture.
        bool changedAfterGoInCapture = false;
        QTimer::singleShot(0, &window, [&] { // the capture lets this in at its start
            window.StartPrompting();
            changedAfterGoInCapture = window.ScriptChanged();
        });
        int mostPrompters = 0;
        QTimer countPrompters; // and leaves a second one, should it come
        connect(&countPrompters, &QTimer::timeout, this, [&] {
            // Tracks the most prompters alive at one time and closes any second one with Escape.
            const auto prompters = window.findChildren<frmDX2 *>();
            mostPrompters = std::max(mostPrompters, int(prompters.size()));
            if (prompters.size() > 1)
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        countPrompters.start(20);
        bool wentOnAfterGoInRun = false;
        QTimer whileRunning;
        // Once a prompter is modal, a second Go is made from inside the run and must leave that
        // same prompter active; Escape then ends the run.
        connect(&whileRunning, &QTimer::timeout, this, [&] {
            QWidget *prompter = QApplication::activeModalWidget();
            if (!prompter)
                return;
            if (!wentOnAfterGoInRun) {
                window.StartPrompting();
                wentOnAfterGoInRun = QApplication::activeModalWidget() == prompter;
            }
            QTest::keyClick(prompter, Qt::Key_Escape);
        });
        whileRunning.start(20);
        // The first Go; all three timers act inside its capture and run.
        window.StartPrompting();
        QVERIFY(changedAfterGoInCapture); // returned before the capture finished
        QVERIFY(wentOnAfterGoInRun);
        QCOMPARE(mostPrompters, 1);
        QVERIFY(!window.ScriptChanged());
        QVERIFY(window.txtPrompt().isVisible());
    }

    // A change of the layout alone, or of formats alone, makes the next Go capture the lines again:
    // the run then has the lines a fresh capture gives.
    void go_afterALayoutOrFormatChange_capturesAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("small window") << u"small window"_s;
        QTest::addRow("cue marker") << u"cue marker"_s;
        QTest::addRow("small window size") << u"small window size"_s;
        QTest::addRow("a word made larger") << u"format"_s;
    }
    void go_afterALayoutOrFormatChange_capturesAgain()
    {
        QFETCH(QString, change);
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        OptionPanel &options = window.Options();
        QStringList paragraphs;
        // Six paragraphs, each a sentence repeated four times, long enough to wrap.
        for (int paragraph = 0; paragraph < 6; ++paragraph)
            paragraphs.append(
                u"Good evening, this is the news of the day, read at the pace of the talent. "_s.repeated(4));
        editor.setPlainText(paragraphs.join(u'\n'));
        // Only the size case starts with the small window on, so that moving its slider changes
        // the editor's width.
        options.chkSmallWindow->setChecked(change == u"small window size");
        const PrompterLeaver leaver;
        window.StartPrompting();
        QVERIFY2(m_bed->dialogs.shown.isEmpty(), qPrintable(m_bed->dialogs.shown.value(0).text));
        QCOMPARE(leaver.runs, 1);
        // The editor's width and the line table after the first run are kept for comparison with
        // the second run.
        const int widthBefore = editor.width();
        const LineTable before = window.Lines();

        if (change == u"small window") {
            options.chkSmallWindow->setChecked(true);
        } else if (change == u"cue marker") {
            options.chkShowCueMarker->setChecked(!options.chkShowCueMarker->isChecked());
        } else if (change == u"small window size") {
            // The slider moves to whichever end it is not already at, so its value changes.
            options.sldSmallWindowSize->setValue(options.sldSmallWindowSize->value() ==
                                                         options.sldSmallWindowSize->maximum()
                                                     ? options.sldSmallWindowSize->minimum()
                                                     : options.sldSmallWindowSize->maximum());
        } else {
            editor.SetSelStart(0);
            editor.SetSelLength(4);
            // Larger type on the first word changes line heights without changing the editor's
            // width.
            editor.SetSelFontSize(60);
        }
        QVERIFY(editor.width() != widthBefore || change == u"format");
        window.StartPrompting();
        QTRY_COMPARE(leaver.runs, 2);
        LineTable fresh;
        // A fresh capture of the editor as it now stands, with a cancel check that always says no,
        // gives the table the second run must equal.
        QVERIFY(CaptureLines(
            editor, fresh, [] { return false; }, nullptr));
        QCOMPARE(window.Lines().LineStarts, fresh.LineStarts);
        QCOMPARE(window.Lines().LineHeights, fresh.LineHeights);
        QCOMPARE(window.Lines().LineWidths, fresh.LineWidths);
        // The second run's table must also differ from the first in line starts or line heights.
        QVERIFY(window.Lines().LineStarts != before.LineStarts || window.Lines().LineHeights != before.LineHeights);
    }

    // Escape pressed right after typing still starts the run: the typed keys and the Escape make
    // strokes assigned to nothing, whose single strokes count one by one.
    void enterLeaveStroke_rightAfterTyping_startsPrompting()
    {
        frmMain &window = m_bed->startWindow();
        RichTextBox &editor = window.txtPrompt();
        // The editor is emptied so that the typed text is all it holds.
        editor.clear();
        QVERIFY(focusEditor(window));
        const PrompterLeaver leaver;
        QTest::keyClicks(&editor, u"Good evening"_s);
        QTest::keyClick(&editor, Qt::Key_Escape);
        QTRY_VERIFY(leaver.runs > 0);
        // The Escape was not typed into the text.
        QCOMPARE(editor.Text(), u"Good evening"_s);
    }

    void load_createsAndLoadsTheActionMap()
    {
        // A saved assignment for StartStopScroll must be loaded as stored; EnterLeaveScroll, which
        // is not saved, gets its default Escape in the same stored form.
        SaveRegistryValue(kApplicationKey, u"ActionAssignment", u"StartStopScroll", u"KEYBOARD\u00FEF9"_s);
        frmMain &window = m_bed->makeWindow();
        QCOMPARE(window.ActionMap().GetMapAssigment(u"StartStopScroll"_s), u"KEYBOARD\u00FEF9"_s);
        QCOMPARE(window.ActionMap().GetMapAssigment(u"EnterLeaveScroll"_s), u"KEYBOARD\u00FEEscape"_s);
    }

private:
    static void SaveRegistryLanguage(const QString &key)
    {
        // Default settings apart from the language key.
        MainSettings settings;
        settings.currentLanguage = key;
        WriteMainSettings(settings);
    }

    // The status bar's text panel, read from the current window.
    QString statusText() const { return m_bed->window->findChild<QLabel *>(u"sbrPanelText"_s)->text(); }

    std::unique_ptr<DeskTestBed> m_bed;
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
