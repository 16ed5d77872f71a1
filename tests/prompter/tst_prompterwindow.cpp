#include "ScriptedDialogs.h"
#include "frmDX2.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Lines of one colour; remembers the heights it was asked for.
class RecordingLines final : public LineSource
{
public:
    explicit RecordingLines(int width)
        : m_width(width)
    {
    }
    QImage renderLine(int, int height) override
    {
        heights.append(height);
        QImage image(m_width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    QList<int> heights;

private:
    int m_width;
};

} // namespace

// Runs on a screen of 1024 × 768 pixels at two device pixels per pixel.
class PrompterWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void run_worksInDevicePixelsAndEndsWithEscape()
    {
        PrompterRun run;
        run.geometry.H = 768;
        run.geometry.S = 1024;
        run.geometry.W = 1024;
        run.geometry.firstMonitorWidth = 1024;
        run.geometry.firstMonitorHeight = 768;
        run.speedIndex = 40;
        run.devicePixelRatio = 2.0;
        RecordingLines lines(2048);
        ScriptedDialogs dialogs;
        QString status;
        frmDX2 prompter(run, lines, dialogs, [&status](const QString &text) { status = text; });
        prompter.InitLinesHeight({40, 40, 40, 0}, {0, 10, 20, 0}, {8, 18, 28, 0}, {15360, 15360, 15360, 0});

        QTimer::singleShot(1500, &prompter, [&prompter] { QTest::keyClick(&prompter, Qt::Key_Escape); });
        prompter.RunPrompter();

        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!prompter.isVisible());
        QVERIFY(lines.heights.contains(80)); // a 40-pixel line is 80 device rows
        QVERIFY(lines.heights.contains(60)); // blank lines: 30 device rows
        QVERIFY(status.startsWith(u"Last FrameRate : "_s));
        QVERIFY(status.endsWith(u" fps"_s));
    }
};

QTEST_MAIN(PrompterWindowTest)
#include "tst_prompterwindow.moc"
