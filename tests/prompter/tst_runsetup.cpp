/*
 * Checks SetUpPrompterRun, which turns PrompterOptions and a PrompterDesk into the PrompterRun the
 * prompter window starts with, and SpeedTypeOf, whose answer must match the run's speed type. Each
 * test sets only the options or desk values it looks at, leaving the rest default or passing an
 * empty desk. It then reads the matching fields of the run, its outputs, its commands or its
 * geometry.
 */
#include "PrompterRunSetup.h"
#include "clsActionAssignment.h"
#include "clsMarkerCol.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a run is set up with, from the Settings tab's options and the desk; every value of the
// desk differs from the others, so that a value put in the wrong place shows.
class RunSetupTest : public QObject
{
    Q_OBJECT

private slots:
    // Each switch on its own reaches its own output; the second output's mirroring also places
    // its picture.
    void outputs_followTheDisplaySwitches_data()
    {
        QTest::addColumn<bool>("primaryMirrored");
        QTest::addColumn<bool>("quarterSize");
        QTest::addColumn<bool>("smallWindow");
        QTest::addColumn<bool>("smallMirrored");
        QTest::addColumn<bool>("secondDisplay");
        QTest::addColumn<bool>("secondMirrored");
        // Each row turns one switch on alone, so each output field is seen true while all the
        // others are false; the last row turns every mirroring on together.
        QTest::addRow("primary normal") << false << false << false << false << false << false;
        QTest::addRow("primary mirrored") << true << false << false << false << false << false;
        QTest::addRow("quarter size") << false << true << false << false << false << false;
        QTest::addRow("small window normal") << false << false << true << false << false << false;
        QTest::addRow("small window mirrored") << false << false << true << true << false << false;
        QTest::addRow("second display normal") << false << false << false << false << true << false;
        QTest::addRow("second display mirrored") << false << false << false << false << true << true;
        QTest::addRow("everything mirrored") << true << false << true << true << true << true;
    }
    void outputs_followTheDisplaySwitches()
    {
        // The desk is left empty because these outputs come from the options alone.
        PrompterOptions options;
        QFETCH(bool, primaryMirrored);
        QFETCH(bool, quarterSize);
        QFETCH(bool, smallWindow);
        QFETCH(bool, smallMirrored);
        QFETCH(bool, secondDisplay);
        QFETCH(bool, secondMirrored);
        options.primaryMirrored = primaryMirrored;
        options.quarterSize = quarterSize;
        options.smallWindow = smallWindow;
        options.smallMirrored = smallMirrored;
        options.secondDisplay = secondDisplay;
        options.secondMirrored = secondMirrored;

        const PrompterRun run = SetUpPrompterRun(options, {});
        QCOMPARE(run.outputs.primaryMirrored, primaryMirrored);
        // Quarter size is a field of the run itself, not of its outputs.
        QCOMPARE(run.quarterSize, quarterSize);
        QCOMPARE(run.outputs.smallWindow, smallWindow);
        QCOMPARE(run.outputs.smallMirrored, smallMirrored);
        QCOMPARE(run.outputs.secondDisplay, secondDisplay);
        QCOMPARE(run.outputs.secondMirrored, secondMirrored);
        QCOMPARE(run.geometry.secondMirrored, secondMirrored);
    }

    // Run From Selected Cursor starts at the caret's line, even the first; otherwise at the top.
    void cursorLine_onlyWhenRunningFromTheCursor_data()
    {
        QTest::addColumn<bool>("runFromCursor");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<std::optional<int>>("cursorLine");
        // With runFromCursor off, the caret line is dropped even though it is set.
        QTest::addRow("from the top") << false << 12 << std::optional<int>();
        QTest::addRow("from the cursor") << true << 12 << std::optional<int>(12);
        QTest::addRow("from the cursor on the first line") << true << 0 << std::optional<int>(0);
    }
    void cursorLine_onlyWhenRunningFromTheCursor()
    {
        PrompterOptions options;
        QFETCH(bool, runFromCursor);
        options.runFromCursor = runFromCursor;
        PrompterDesk desk;
        QFETCH(int, caretLine);
        desk.caretLine = caretLine;
        QTEST(SetUpPrompterRun(options, desk).cursorLine, "cursorLine");
    }

    // A disabled display back end wins over the vertical blank switch.
    void speedType_followsTheEngineSwitches_data()
    {
        QTest::addColumn<bool>("displayBackendDisabled");
        QTest::addColumn<bool>("useVerticalBlank");
        QTest::addColumn<int>("speedType");
        QTest::addRow("vertical blank") << false << true << 0;
        QTest::addRow("no vertical blank") << false << false << 1;
        QTest::addRow("display back end disabled") << true << true << 2;
        // Both rows with the back end disabled give 2, whatever the vertical blank switch says.
        QTest::addRow("display back end disabled, no vertical blank") << true << false << 2;
    }
    void speedType_followsTheEngineSwitches()
    {
        PrompterOptions options;
        QFETCH(bool, displayBackendDisabled);
        QFETCH(bool, useVerticalBlank);
        options.displayBackendDisabled = displayBackendDisabled;
        options.useVerticalBlank = useVerticalBlank;
        const PrompterRun run = SetUpPrompterRun(options, {});
        // The row's speed type is checked both through SpeedTypeOf and through the run's commands,
        // so the two cannot drift apart.
        QTEST(SpeedTypeOf(options), "speedType");
        QTEST(run.commands.speedType, "speedType");
        // useVerticalBlank is passed on unchanged, even where the disabled back end decides the
        // speed type.
        QCOMPARE(run.useVerticalBlank, useVerticalBlank);
    }

    // The highest sensitivity changes the speed one index at a time, the lowest by the most.
    void speedStep_isTheSensitivityInverted_data()
    {
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("speedStep");
        // Every row fits speedStep = maximum − sensitivity + 1: 20 − 20 + 1 = 1, 20 − 1 + 1 = 20,
        // 20 − 15 + 1 = 6 and 10 − 3 + 1 = 8.
        QTest::addRow("highest") << 20 << 20 << 1;
        QTest::addRow("lowest") << 1 << 20 << 20;
        QTest::addRow("between") << 15 << 20 << 6;
        // The maximum is an option of its own, so one sensitivity gives a different step under a
        // different maximum.
        QTest::addRow("another maximum") << 3 << 10 << 8;
    }
    void speedStep_isTheSensitivityInverted()
    {
        PrompterOptions options;
        QFETCH(int, sensitivity);
        QFETCH(int, maximum);
        options.sensitivity = sensitivity;
        options.sensitivityMaximum = maximum;
        QTEST(SetUpPrompterRun(options, {}).commands.speedStep, "speedStep");
    }

    void geometry_takesTheDeskAndTheCueMarkerOptions()
    {
        PrompterOptions options;
        options.showCueMarker = true;
        options.markerPosition = 2;
        PrompterDesk desk;
        desk.screenWidth = 1920;
        desk.screenHeight = 1080;
        desk.editorLeft = 160;
        desk.editorWidth = 1600;
        desk.firstMonitorWidth = 2560;
        desk.firstMonitorHeight = 1440;
        desk.smallWindowImage = QSize(64, 48);
        desk.cueMarkerWidth = 40;
        desk.cueMarkerHeight = 36;

        // The desk's screen size goes to S and H, its editor column to L and W, and markerPosition
        // to sldMarkerPos.
        const PrompterGeometryInput geometry = SetUpPrompterRun(options, desk).geometry;
        QCOMPARE(geometry.S, 1920);
        QCOMPARE(geometry.H, 1080);
        QCOMPARE(geometry.L, 160);
        QCOMPARE(geometry.W, 1600);
        QCOMPARE(geometry.firstMonitorWidth, 2560);
        QCOMPARE(geometry.firstMonitorHeight, 1440);
        QCOMPARE(geometry.smallWindowImage, QSize(64, 48));
        QCOMPARE(geometry.CueMarkerWidth, 40);
        QCOMPARE(geometry.CueMarkerHeight, 36);
        QVERIFY(geometry.showCueMarker);
        QCOMPARE(geometry.sldMarkerPos, 2);
    }

    void run_takesTheRestOfTheDeskAndTheSpeedOptions()
    {
        PrompterOptions options;
        options.speedIndex = 7;
        options.footSensitivity = 4;
        clsActionAssignment actionMap;
        clsMarkerCol markers;
        PrompterDesk desk;
        desk.devicePixelRatio = 1.5;
        desk.cueNormalLeft = 30;
        desk.cueMirrorLeft = 970;
        desk.background = QColor(0x12, 0x34, 0x56);
        desk.lineSpacing = 9;
        desk.glPresentation = true;
        desk.frameLogPath = u"/tmp/frames.log"_s;
        // The action map and the markers travel by pointer, and the run must point at the very
        // objects the test owns.
        desk.actionMap = &actionMap;
        desk.markers = &markers;

        const PrompterRun run = SetUpPrompterRun(options, desk);
        QCOMPARE(run.speedIndex, 7);
        QCOMPARE(run.footSensitivity, 4);
        // 1.5 is not a whole number, so a ratio rounded on the way would show.
        QCOMPARE(run.devicePixelRatio, 1.5);
        QCOMPARE(run.cueNormalLeft, 30);
        QCOMPARE(run.cueMirrorLeft, 970);
        QCOMPARE(run.background, QColor(0x12, 0x34, 0x56));
        QCOMPARE(run.lineSpacing, 9);
        QVERIFY(run.glPresentation);
        QCOMPARE(run.frameLogPath, u"/tmp/frames.log"_s);
        QCOMPARE(run.actionMap, &actionMap);
        QCOMPARE(run.markers, &markers);
    }
};

// A QCoreApplication is enough, because SetUpPrompterRun is only called as a function and no
// window is made.
QTEST_GUILESS_MAIN(RunSetupTest)
#include "tst_runsetup.moc"
