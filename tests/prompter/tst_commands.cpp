/*
 * Tests PrompterCommands against a real ScrollEngine that is fed by do-nothing buffers and blank
 * lines, so only the engine's ScrollState shows the effects. Each test builds its own commands
 * object on the shared engine and marker collection, calls a method or a named command, and then
 * reads the state. Jumps to a marker take effect only when the engine runs its next frame, so
 * position checks come after a RunFrame call. The tests cover speed changes, cycling through
 * shortcuts, key handling and dispatch by command name.
 */
#include "PrompterCommands.h"
#include "ScrollEngine.h"
#include "clsMarkerCol.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reports a band height of 100 and ignores every drawing call, so the engine can move its position
// without any output surface.
class BlankBuffers final : public ScrollBuffers
{
public:
    int BandHeight() const override { return 100; }
    void ClearBuffers() override {}
    void CopyLineToOutputs(int, int, const QImage &) override {}
    void ScrollBand(int, int, int, bool) override {}
};

// Returns a blank 10-pixel-wide image of the requested height for every line, which is enough for
// the engine to render with no text.
class BlankLines final : public LineSource
{
public:
    QImage renderLine(int, int height) override { return QImage(10, height, QImage::Format_RGB32); }
};

} // namespace

class PrompterCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_engine = std::make_unique<ScrollEngine>(m_buffers, m_lines);
        m_engine->SetLineHeights(QList<int>(50, 20), 0);
        m_engine->state().ScrollForward = true; // as a prompter window starts a run
        m_engine->StartRun(50);
        m_engine->RunFrame(); // settles the start: moving forward, no refill pending
        m_markers = std::make_unique<clsMarkerCol>();
        for (const auto &[key, line] : {std::pair{u"A"_s, 5}, {u"7"_s, 12}, {u"q"_s, 30}}) {
            clsMarker &marker = m_markers->Add();
            marker.SetCharShortCut(key);
            marker.SetLinePosition(line);
        }
    }

    // The rows treat speed as signed, with forward positive and backward negative, and each change
    // adds or subtracts step while keeping the size at 40 at most. For example, forward 2 slowed
    // by 3 gives -1, which is speed 1 backward, and backward 38 slowed by 5 gives 43, which is
    // kept at 40. Landing exactly on zero keeps the current direction.
    void changeSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<int>("newSpeed");
        QTest::addColumn<bool>("newForward");
        QTest::addRow("forward slower past zero turns back") << 2 << 3 << true << false << 1 << false;
        QTest::addRow("forward slower to zero stands") << 3 << 3 << true << false << 0 << true;
        QTest::addRow("faster stops at the top") << 39 << 3 << true << true << 40 << true;
        QTest::addRow("forward faster") << 5 << 1 << true << true << 6 << true;
        QTest::addRow("backward faster forward past zero") << 1 << 1 << false << true << 0 << false;
        QTest::addRow("backward past zero turns forward") << 1 << 2 << false << true << 1 << true;
        QTest::addRow("backward slower backs faster") << 38 << 5 << false << false << 40 << false;
    }
    void changeSpeed()
    {
        QFETCH(int, speed);
        QFETCH(int, step);
        QFETCH(bool, forward);
        QFETCH(bool, increase);
        ScrollState &state = m_engine->state();
        state.SpeedIndex = speed;
        state.ScrollForward = forward;
        state.ScrollPaused = true;
        // With {0, step} as the third argument, each change in the rows moves SpeedIndex by step.
        PrompterCommands commands(*m_engine, m_markers.get(), {0, step});
        commands.ChangeSpeed(increase);
        QTEST(state.SpeedIndex, "newSpeed");
        QTEST(state.ScrollForward, "newForward");
        QVERIFY(!state.ScrollPaused); // any change resumes
        QCOMPARE(state.SpeedSteps.isEmpty(), false);
    }

    void changeSpeed_rightAfterAJumpCountsAsForward()
    {
        PrompterCommands commands(*m_engine, m_markers.get(), {});
        ScrollState &state = m_engine->state();
        state.SpeedIndex = 4;
        commands.KeyDown('A'); // the jump moves the text forward from its next frame
        commands.ChangeSpeed(true);
        // Starting from 4, an increase gives 5, so the change counts as forward even though the
        // jump's frame has not run yet.
        QCOMPARE(state.SpeedIndex, 5);
        m_engine->RunFrame();
        QVERIFY(state.ScrollForward);
    }

    void cycleShortcut_wrapsBothWays()
    {
        PrompterCommands commands(*m_engine, m_markers.get(), {});
        ScrollState &state = m_engine->state();
        // A jump shows in the position only after a frame, so each check runs one frame first.
        const auto jumpedTo = [&] {
            m_engine->RunFrame();
            return state.ScrollPosLineUpper;
        };
        state.ScrollPaused = true;
        commands.RunCommand(u"PrevShortcut"_s); // from none: the last
        QCOMPARE(m_markers->CurrentIndex(), 3);
        QCOMPARE(jumpedTo(), 29 - 1); // the line above the one shown at the top
        commands.RunCommand(u"NextShortcut"_s);
        QCOMPARE(m_markers->CurrentIndex(), 1);
        QCOMPARE(jumpedTo(), 4 - 1);
        commands.RunCommand(u"PrevShortcut"_s);
        QCOMPARE(m_markers->CurrentIndex(), 3);
        QVERIFY(state.ScrollPaused); // pause is kept

        // Without a marker collection, cycling leaves the position unchanged.
        PrompterCommands noShortcuts(*m_engine, nullptr, {});
        const int before = state.ScrollPosLineUpper;
        noShortcuts.CycleShortcut(true);
        QCOMPARE(state.ScrollPosLineUpper, before);
    }

    void keyDown_jumpsByShortcutKeyElseEscapeEnds_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<bool>("used");
        QTest::addColumn<int>("topLine"); // ScrollPosLineUpper after the next frame; -1: no jump
        QTest::addColumn<bool>("prompting");
        QTest::addRow("letter") << int('A') << true << 3 << true;
        QTest::addRow("main-row digit") << int('7') << true << 10 << true;
        QTest::addRow("lower-case key") << int('Q') << true << 28 << true;
        QTest::addRow("numpad digit is not a shortcut") << 103 << false << -1 << true;
        QTest::addRow("other key") << int('B') << false << -1 << true;
        QTest::addRow("escape ends the run") << 27 << true << -1 << false;
    }
    void keyDown_jumpsByShortcutKeyElseEscapeEnds()
    {
        QFETCH(int, keyCode);
        QFETCH(int, topLine);
        PrompterCommands commands(*m_engine, m_markers.get(), {});
        ScrollState &state = m_engine->state();
        // The run is paused so that the frame run below can move the top line only through a jump,
        // and a key that is not used leaves the line where it was.
        state.ScrollPaused = true;
        const int before = state.ScrollPosLineUpper;
        QTEST(commands.KeyDown(keyCode), "used");
        QTEST(state.Prompting, "prompting");
        m_engine->RunFrame();
        QCOMPARE(state.ScrollPosLineUpper, topLine < 0 ? before : topLine);
    }

    // Two decreases and one increase starting from 6 end at 5, so when no steps are given each
    // command moves one step.
    void dispatch()
    {
        PrompterCommands commands(*m_engine, m_markers.get(), {});
        ScrollState &state = m_engine->state();
        state.SpeedIndex = 6;
        commands.RunCommand(u"StartStopScroll"_s);
        QVERIFY(state.ScrollPaused);
        commands.RunCommand(u"StartStopScroll"_s);
        QVERIFY(!state.ScrollPaused);
        commands.RunCommand(u"DecreaseScrollSpeed"_s);
        commands.RunCommand(u"DecreaseScrollSpeed"_s);
        commands.RunCommand(u"IncreaseScrollSpeed"_s);
        QCOMPARE(state.SpeedIndex, 5);

        // At speed 5, 200 frames move the top line past 0 before the restart.
        for (int frame = 0; frame < 200; ++frame)
            m_engine->RunFrame();
        QVERIFY(state.ScrollPosLineUpper > 0);
        commands.RunCommand(u"RestartScroll"_s);
        QVERIFY(state.ScrollPaused);
        m_engine->RunFrame();
        QCOMPARE(state.ScrollPosLineUpper, -1);
        commands.RunCommand(u"StartStopScroll"_s); // resumes forward at the speed it had
        QVERIFY(!state.ScrollPaused);
        QVERIFY(state.ScrollForward);
        QCOMPARE(state.SpeedIndex, 5);

        // Unknown and empty command names are ignored and leave the run going.
        commands.RunCommand(u"NoSuchAction"_s);
        commands.RunCommand(QString());
        QVERIFY(state.Prompting);
        commands.RunCommand(u"EnterLeaveScroll"_s);
        QVERIFY(!state.Prompting);
    }

private:
    // The buffers and lines are declared before the engine, so they are destroyed after it and
    // outlive the engine built from them.
    BlankBuffers m_buffers;
    BlankLines m_lines;
    std::unique_ptr<ScrollEngine> m_engine;
    std::unique_ptr<clsMarkerCol> m_markers;
};

QTEST_GUILESS_MAIN(PrompterCommandsTest)
#include "tst_commands.moc"
