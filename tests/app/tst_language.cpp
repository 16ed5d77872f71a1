/*
 * Exercises the language switch, the help pages chosen by language and the About box. A
 * MainWindowHost owns the window and rebuilds it when the language changes, so tests reach the
 * current window through the host instead of keeping the first reference. Modal dialogs are
 * answered by zero-delay timers queued before the command that opens them. Cleanup puts the global
 * language state back, so one test's choice does not leak into the next.
 */
#include "LanguageTable.h"
#include "MainWindowHost.h"
#include "MainWindowStart.h"
#include "OptionPanel.h"
#include "Registry.h"
#include "RichTextBox.h"
#include "ShortcutPanel.h"
#include "StringTable.h"
#include "frmAbout.h"
#include "frmLanguage.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// What the language dialog offered when it was answered.
struct LanguageDialogSeen
{
    QStringList offered;
    bool noneChosenAtFirst = false;
};

// Answers the next language dialog: chooses the language of that display name (none when empty)
// and presses OK; OK with nothing chosen leaves it open, and it is cancelled then.
void AnswerLanguageDialog(const QString &displayName, LanguageDialogSeen *seen = nullptr)
{
    // Queued before the trigger, the timer fires inside the language dialog's modal loop.
    QTimer::singleShot(0, [displayName, seen] {
        auto *dialog = qobject_cast<frmLanguage *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (seen) {
            // What was offered is recorded before anything is chosen, so a test can check the list
            // and that no row starts selected.
            seen->noneChosenAtFirst = dialog->lstLang->selectedItems().isEmpty();
            for (int row = 0; row < dialog->lstLang->count(); ++row)
                seen->offered.append(dialog->lstLang->item(row)->text());
        }
        const QList<QListWidgetItem *> found = dialog->lstLang->findItems(displayName, Qt::MatchExactly);
        if (!displayName.isEmpty() && !found.isEmpty())
            dialog->lstLang->setCurrentItem(found.first());
        // OK with no row chosen leaves the dialog open; reject then ends it, which cancels the
        // change.
        dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
        if (dialog->isVisible())
            dialog->reject();
    });
}

void TriggerLanguage(frmMain &window)
{
    window.findChild<QAction *>(u"mnuLanguage"_s)->trigger();
}

// Records the files the desktop's open action is asked to open.
class OpenedFiles final : public QObject
{
    Q_OBJECT

public:
    // A handler registered for the file scheme makes QDesktopServices::openUrl pass file URLs to
    // open() instead of the desktop; the destructor removes it again.
    OpenedFiles() { QDesktopServices::setUrlHandler(u"file"_s, this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(u"file"_s); }
    QStringList paths;

public slots:
    void open(const QUrl &url) { paths.append(url.toLocalFile()); }
};

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bed = std::make_unique<DeskTestBed>();
        // Help pages for two languages are installed, so the language dialog has them to offer.
        m_bed->installHelp(u"DE");
        m_bed->installHelp(u"AR");
    }
    void cleanup()
    {
        // The host is reset first, since it was built from the test bed's environment.
        m_host.reset();
        m_bed.reset();
        // Code 0 followed by a fresh apply puts the global language state back for the next test.
        SetCurrentLanguageCode(0);
        ApplyCurrentLanguage();
    }

    // The window is rebuilt in the chosen language, and the work goes on where it was.
    void language_rebuildsTheWindowAndKeepsTheWork()
    {
        frmMain &english = startHost();
        RichTextBox &editor = english.txtPrompt();
        editor.setPlainText(u"Good evening.\nHere is the news."_s);
        editor.document()->setModified(true);
        english.ShortCuts().AppendRow({u"News"_s, u"N"_s, u"2"_s, u"Here is"_s, u"14"_s});
        english.Options().optPriMirror->setChecked(true);

        LanguageDialogSeen seen;
        // The dialog picks Deutsch and the restart question gets Yes; the host rebuilds the window
        // after the trigger returns, so the check that follows is retried.
        AnswerLanguageDialog(u"Deutsch"_s, &seen);
        m_bed->dialogs.yesNoAnswers = {true};
        TriggerLanguage(english);
        QTRY_VERIFY(&m_host->window() != &english);
        QVERIFY(seen.noneChosenAtFirst);
        // English comes first, then the two languages whose help is installed, listed by display
        // name.
        QCOMPARE(seen.offered, QStringList({u"English"_s, u"Deutsch"_s, u"Arabic"_s}));
        QCOMPARE(m_bed->dialogs.shown.last().text, u"System Will Restart the Application, Continue?"_s);

        frmMain &german = m_host->window();
        // Once started, the new window holds the script as it was.
        QTRY_COMPARE(german.txtPrompt().toPlainText(), u"Good evening.\nHere is the news."_s);
        QCOMPARE(CurrentLanguage().key, u"GERMAN");
        // The choice is saved under the key GERMAN, and the new window takes its texts from the
        // string table.
        QCOMPARE(GetRegistryValue(kApplicationKey, u"Init", u"CurrentLanguage"), u"GERMAN"_s);
        QCOMPARE(german.findChild<QMenu *>(u"mnu_File"_s)->title(), LoadLocalizedString(0));
        QCOMPARE(german.findChild<QAction *>(u"mnuLanguage"_s)->text(), u"&Sprache"_s);
        // The work crosses the rebuild: the modified flag, the shortcut row and the mirror option
        // all survive.
        QVERIFY(german.txtPrompt().document()->isModified());
        QCOMPARE(german.ShortCuts().Rows().size(), 1);
        QCOMPARE(german.ShortCuts().Rows().first().name, u"News"_s);
        QVERIFY(german.Options().optPriMirror->isChecked());
    }

    void language_declinedOrCancelledChangesNothing()
    {
        frmMain &window = startHost();
        AnswerLanguageDialog(u"Deutsch"_s);
        TriggerLanguage(window);  // the restart question answered No
        AnswerLanguageDialog({}); // OK with nothing chosen, then Cancel
        TriggerLanguage(window);
        QApplication::processEvents();
        // The host still holds the first window, because neither answer rebuilt it.
        QCOMPARE(&m_host->window(), &window);
        QCOMPARE(CurrentLanguage().key, u"ENGLISH");
        QCOMPARE(m_bed->dialogs.shown.size(), 1); // only the restart question
    }

    void help_opensThePageOfTheLanguage()
    {
        // The saved language decides which help page opens: the _DE page in the program folder.
        SaveRegistryValue(kApplicationKey, u"Init", u"CurrentLanguage", u"GERMAN"_s);
        frmMain &window = startHost();
        const OpenedFiles opened;
        window.findChild<QAction *>(u"mnu_HelpContent"_s)->trigger();
        QCOMPARE(opened.paths, QStringList{m_bed->programFolder.filePath(u"Korva_DE.html"_s)});

        // The PDF help is not installed in the test folder, so the trigger opens nothing and shows
        // one error that names the missing file.
        window.findChild<QAction *>(u"mnu_HelpContentPDF"_s)->trigger(); // not installed here
        QCOMPARE(opened.paths.size(), 1);
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Error);
        QVERIFY(m_bed->dialogs.shown[0].text.startsWith(u"Error : 53 File not found: "_s));
        QVERIFY(m_bed->dialogs.shown[0].text.endsWith(u"Korva_DE.pdf"_s));
    }

    void about_showsTheVersionAndLanguage()
    {
        // The About box shows the version and language name it is given; the code set first
        // decides that name.
        SetCurrentLanguageCode(1031);
        const frmAbout about(u"2.4"_s, CurrentLanguageName());
        QCOMPARE(about.windowTitle(), u"About Korva"_s);
        QCOMPARE(about.findChild<QLabel *>(u"lblVersion"_s)->text(), u"Version : 2.4"_s);
        QCOMPARE(about.findChild<QLabel *>(u"lblLanguage"_s)->text(), u"Language       : Deutsch"_s);
        // The product label is drawn underlined.
        QVERIFY(about.findChild<QLabel *>(u"lblProduct"_s)->font().underline());
    }

private:
    frmMain &startHost()
    {
        // The host shows each window it builds; startUp then runs the start sequence on the first
        // one.
        m_host = std::make_unique<MainWindowHost>(m_bed->environment(), [](frmMain &window) { window.show(); });
        return DeskTestBed::startUp(m_host->window());
    }

    std::unique_ptr<DeskTestBed> m_bed;
    std::unique_ptr<MainWindowHost> m_host;
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
