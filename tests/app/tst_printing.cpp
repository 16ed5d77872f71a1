/*
 * Drives the main window's PrintScript through DeskTestBed, whose scripted dialogs answer the
 * printer dialog and record messages, and whose printJob callback, when set, sees each print job.
 * One test counts the jobs made for several copies and checks that a cancelled dialog prints
 * nothing. One prints to a PDF in a folder that does not exist and expects an error message. One
 * prints white and yellow text on black to a PDF and reads it back with the poppler tools.
 */
#include "MainWindowStart.h"
#include "RichTextBox.h"
#include "StringTable.h"
#include "TestFiles.h"

#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a print job saw of the editor.
struct Job
{
    QString text;
    // Stays -1 until a job records the editor's selection start and length.
    int caret = -1;
    int selected = -1;
};

// The output of a poppler tool on a file; empty when the tool is missing or fails.
QByteArray Poppler(const QString &tool, const QStringList &arguments)
{
    // Looked up on PATH, so a missing tool gives an empty result before any start is tried; the
    // wait is capped at 60 seconds, and a nonzero exit code also gives empty output.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60'000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

// Pixels of a page image clearly darker than the white paper.
int DarkPixels(const QImage &page)
{
    // Counts each pixel whose gray level is below 100 of 255; at 30 dpi a page is small enough for
    // a plain pixel loop.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh test bed, so queued dialog answers, recorded messages and settings
    // never carry over.
    void init() { m_bed = std::make_unique<DeskTestBed>(); }
    void cleanup() { m_bed.reset(); }

    void copies_areJobsOfTheWholeScript_andCancelPrintsNothing()
    {
        QList<Job> jobs;
        frmMain &window = startWindow([&jobs](const RichTextBox &editor, QPrinter &printer) {
            jobs.append({editor.Text(), editor.SelStart(), editor.SelLength()});
            // A job handed a printer with more than one copy returns an error, which would add an
            // error message, so three jobs and one message show that the copies became separate
            // single-copy jobs.
            return printer.copyCount() == 1 ? std::nullopt : std::optional(KorvaError{1, u"copies"_s});
        });
        RichTextBox &editor = window.txtPrompt();
        editor.setPlainText(u"Good evening\nand welcome"_s);
        editor.SetSelStart(5);
        editor.SetSelLength(4);

        m_bed->dialogs.shown.clear();
        window.PrintScript(); // cancelled
        QVERIFY(jobs.isEmpty());
        QVERIFY(m_bed->dialogs.shown.isEmpty());
        QCOMPARE(statusText(), u"OK"_s);

        // Three copies to a PDF file in the test folder.
        m_bed->dialogs.printerChoices = {{3, m_bed->dataFolder.filePath(u"out.pdf"_s)}};
        window.PrintScript();
        QCOMPARE(jobs.size(), 3);
        for (const Job &job : jobs) {
            // Each job sees the whole script with CRLF line ends and no selection, though the
            // editor held a selection at 5 of length 4 before printing.
            QCOMPARE(job.text, u"Good evening\r\nand welcome"_s);
            QCOMPARE(job.caret, 0);
            QCOMPARE(job.selected, 0);
        }
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QCOMPARE(m_bed->dialogs.shown[0].text, LoadLocalizedString(120));
        QCOMPARE(statusText(), u"OK"_s);
        // The caret stays at 0 after printing rather than going back to 5.
        QCOMPARE(editor.SelStart(), 0);
    }

    void failingPrinter_isReported()
    {
        frmMain &window = startWindow();
        // The folder in the path does not exist, so the print fails.
        m_bed->dialogs.printerChoices = {{1, m_bed->dataFolder.filePath(u"no/such/folder/out.pdf"_s)}};
        m_bed->dialogs.shown.clear();
        window.PrintScript();
        QCOMPARE(m_bed->dialogs.shown.size(), 1);
        QVERIFY2(m_bed->dialogs.shown[0].text.startsWith(u"Error : 482 Printer error"_s),
                 qPrintable(m_bed->dialogs.shown[0].text));
        QCOMPARE(m_bed->dialogs.shown[0].icon, Dialogs::Icon::Error);
        QCOMPARE(statusText(), u"OK"_s);
    }

    void whiteTextOnBlack_printsDarkOnWhitePaper()
    {
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
            QSKIP("poppler-utils is not installed (./test.sh installs it)");
        frmMain &window = startWindow();
        // Color table entry 1 is white and entry 2 yellow; \fs96 sets 48-point text.
        const QString script = m_bed->writeDataFile(
            u"news.rtf"_s, "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;\\red255\\green255"
                           "\\blue0;}\\fs96\\cf1 GOOD EVENING\\par\\cf2 HEADLINES\\par}");
        window.OpenScript(script, false);
        // Black editor background; the print must still come out as dark text on white paper.
        window.txtPrompt().SetBackColor(0);
        const QString pdf = m_bed->dataFolder.filePath(u"news.pdf"_s);
        m_bed->dialogs.printerChoices = {{1, pdf}};
        window.PrintScript();

        const QString text = QString::fromUtf8(Poppler(u"pdftotext"_s, {pdf, u"-"_s}));
        QVERIFY2(text.indexOf(u"GOOD EVENING"_s) >= 0 && text.indexOf(u"HEADLINES"_s) > text.indexOf(u"GOOD EVENING"_s),
                 qPrintable(text));
        const QString image = m_bed->dataFolder.filePath(u"page"_s);
        // With -singlefile the image is named after the given prefix plus .png, with no page
        // number.
        Poppler(u"pdftoppm"_s, {u"-r"_s, u"30"_s, u"-png"_s, u"-singlefile"_s, pdf, image});
        const QImage page(image + u".png"_s);
        QVERIFY(!page.isNull());
        QVERIFY2(DarkPixels(page) > 100, "the text is not dark on the page");
        // Five pixels in from the bottom-right corner, away from the text.
        QVERIFY(qGray(page.pixel(page.width() - 5, page.height() - 5)) > 240); // white paper
    }

private:
    // Stores the job callback before the window starts; the default is an empty function.
    frmMain &startWindow(std::function<std::optional<KorvaError>(const RichTextBox &, QPrinter &)> printJob = {})
    {
        m_bed->printJob = std::move(printJob);
        return m_bed->startWindow();
    }

    // Reads the status bar's text label by its object name.
    QString statusText() const { return m_bed->window->findChild<QLabel *>(u"sbrPanelText"_s)->text(); }

    std::unique_ptr<DeskTestBed> m_bed;
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
