/*
 * Runs the frmDX2 prompter window end to end with a RecordingLines source and scripted dialogs.
 * Each test builds a PrompterRun, gives the window its line heights, schedules input with
 * QTimer::singleShot and then calls RunPrompter, which returns once Escape has closed the window.
 * Input sent from the timer lambdas arrives while the run is going. The checks after RunPrompter
 * read what the run left behind.
 */
#include "ScriptedDialogs.h"
#include "TestSettings.h"
#include "WheelEvents.h"
#include "clsActionAssignment.h"
#include "clsMarkerCol.h"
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
    // The index is ignored: every line is a white image of the source's width, and the height the
    // window asked for is recorded.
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

// A run on one 1024 × 768 monitor whose text column spans the whole width.
PrompterRun smallScreenRun()
{
    PrompterRun run;
    run.geometry.H = 768;
    run.geometry.S = 1024;
    run.geometry.W = 1024;
    run.geometry.firstMonitorWidth = 1024;
    run.geometry.firstMonitorHeight = 768;
    return run;
}

} // namespace

// Runs on a screen of 1024 × 768 pixels at two device pixels per pixel.
class PrompterWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void run_worksInDevicePixelsAndEndsWithEscape()
    {
        PrompterRun run = smallScreenRun();
        run.speedIndex = 40;
        run.devicePixelRatio = 2.0;
        // 2048 columns is the 1024-pixel width at two device pixels per pixel.
        RecordingLines lines(2048);
        ScriptedDialogs dialogs;
        QString status;
        frmDX2 prompter(run, lines, dialogs, [&status](const QString &text) { status = text; });
        prompter.InitLinesHeight({40, 40, 40, 0}, {0, 10, 20, 0}, {8, 18, 28, 0}, {15360, 15360, 15360, 0});

        // Escape is the only thing that ends this run.
        QTimer::singleShot(1500, &prompter, [&prompter] { QTest::keyClick(&prompter, Qt::Key_Escape); });
        prompter.RunPrompter();

        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!prompter.isVisible());
        QVERIFY(lines.heights.contains(80)); // a 40-pixel line is 80 device rows
        QVERIFY(lines.heights.contains(60)); // blank lines: 30 device rows
        // The status callback receives the frame rate text of the finished run.
        QVERIFY(status.startsWith(u"Last FrameRate : "_s));
        QVERIFY(status.endsWith(u" fps"_s));
    }

    // Keys, clicks and wheel notches reach the running prompter through the action map: each takes
    // effect before the next frame.
    void run_isSteeredByStrokesAndShortcutKeys()
    {
        TestSettings settings;
        clsActionAssignment map;
        map.LoadMapCommandAssignment();
        // Mouse strokes are written as MOUSE, then the map's separator, then the stroke name.
        const QString mouse = u"MOUSE"_s + map.ExtractSeparator();
        map.SetMapAssignment(u"DecreaseScrollSpeed"_s, mouse + u"Scroll Down"_s);
        map.SetMapAssignment(u"NextShortcut"_s, mouse + u"Right Click"_s);
        clsMarkerCol markers;
        for (const auto &[key, line] : {std::pair{u"G"_s, 3}, {u"4"_s, 7}}) {
            clsMarker &marker = markers.Add();
            marker.SetCharShortCut(key);
            marker.SetLinePosition(line);
        }
        PrompterRun run = smallScreenRun();
        run.speedIndex = 10;
        run.actionMap = &map;
        run.markers = &markers;
        run.commands.speedStep = 2;
        RecordingLines lines(1024);
        ScriptedDialogs dialogs;
        frmDX2 prompter(run, lines, dialogs, [](const QString &) {});
        QList<int> heights(40, 40);
        heights.append(0);
        prompter.InitLinesHeight(heights, {}, {}, {});

        QTimer::singleShot(500, &prompter, [&] {
            ScrollState &state = prompter.engine()->state();
            QTest::keyClick(&prompter, Qt::Key_Space);
            QVERIFY(state.ScrollPaused); // at once: no two-stroke assignment holds Space
            QTest::keyClick(&prompter, Qt::Key_Up);
            QVERIFY(!state.ScrollPaused);
            // Up raises the speed by speedStep, 10 + 2 = 12, and one wheel notch down lowers it
            // back to 10.
            QCOMPARE(state.SpeedIndex, 12);
            TurnWheel(&prompter, -120);
            QCOMPARE(state.SpeedIndex, 10);
            QTest::keyClick(&prompter, Qt::Key_Home);
            QVERIFY(state.ScrollPaused);
            QTest::mouseClick(&prompter, Qt::RightButton, {}, QPoint(50, 50));
            // Right Click is mapped to NextShortcut, which makes the second marker current.
            QCOMPARE(markers.CurrentIndex(), 1);
            QTest::keyClick(&prompter, Qt::Key_4);
            // Key 4 jumps to the marker with that shortcut, and the second timer leaves 300 ms for
            // that before Escape.
            QTimer::singleShot(300, &prompter, [&prompter] { QTest::keyClick(&prompter, Qt::Key_Escape); });
        });
        prompter.RunPrompter();

        // A failed QVERIFY or QCOMPARE inside the timer lambda only returns from the lambda, so
        // this check is what makes such a failure fail the test.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(!prompter.isVisible());
        QCOMPARE(prompter.ScrollPosLineUpper(), 6); // paused at shortcut "4": its line 7 stands at the top
    }
};

QTEST_MAIN(PrompterWindowTest)
#include "tst_prompterwindow.moc"
