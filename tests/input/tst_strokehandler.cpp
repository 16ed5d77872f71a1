/*
 * Drives clsActionAssignmentHandler with scripted key, click, wheel and timer events and checks
 * the strokes that reach the callback and what KeyDown and MouseUp return. init builds a fresh
 * settings object, the map with its command assignments loaded, a handler bound to that map, and a
 * timer for every test function. It also connects the callback's StrokePressed signal to append
 * each stroke, made readable, to m_delivered. Each test hooks a WheelCountingWindow with HookForm
 * and an options aggregate, then calls TimerTick itself in place of the timer; only one test
 * connects the real timeout. Wheel input goes to the window through TurnWheel, so the window's own
 * count shows whether those events still reach it.
 */
#include "CMouseWheel.h"
#include "StrokeText.h"
#include "TestSettings.h"
#include "WheelEvents.h"
#include "clsActionAssignment.h"
#include "clsActionAssignmentHandler.h"

#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window that counts the wheel events it gets itself.
class WheelCountingWindow final : public QObject
{
public:
    // Bumped once per wheel event the window's own event() sees.
    int wheelEvents = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++wheelEvents;
        // The event is still passed to QObject, so counting does not change how it is handled.
        return QObject::event(event);
    }
};

} // namespace

class StrokeHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    // Settings and map must exist before the handler, which is built from a reference to the map.
    void init()
    {
        m_settings = std::make_unique<TestSettings>();
        m_map = std::make_unique<clsActionAssignment>();
        // Without loading, the map holds none of the default assignments that the preemptive rows
        // rely on, such as Space and Escape.
        m_map->LoadMapCommandAssignment();
        m_handler = std::make_unique<clsActionAssignmentHandler>(*m_map);
        m_timer = std::make_unique<QTimer>();
        m_delivered.clear();
        // init runs before every test function, so this connection is made again each time on the
        // same long-lived m_callback.
        connect(&m_callback, &clsActionAssignmentCallback::StrokePressed, this,
                [this](const QString &stroke) { m_delivered.append(readable(stroke)); });
    }
    void cleanup()
    {
        // Without this, each later test would have one more live connection and would get every
        // stroke once per earlier test.
        m_callback.disconnect(this);
        // The handler goes first because it holds the map reference and the hooked timer, and
        // those are freed after it.
        m_handler.reset();
        m_timer.reset();
        m_map.reset();
        m_settings.reset();
    }

    // Events: "key:<code>[:<shift>]", "click:<button>", "wheel:<angle>", "tick". The timer is the
    // window's; it never runs out by itself here (an hour), so "tick" is when the window ends.
    void strokes_data()
    {
        QTest::addColumn<bool>("preemptive");
        QTest::addColumn<QString>("assignment"); // for NextShortcut, "" to keep the default map
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("delivered");
        // Wheel events return nothing, so a row's list is shorter than its events whenever wheel
        // turns are part of it.
        QTest::addColumn<QList<bool>>("taken"); // KeyDown/MouseUp results, one per key or click

        QTest::addRow("ctrl alone starts nothing")
            << false << QString() << QStringList{u"key:17:2"_s, u"tick"_s} << QStringList{} << QList<bool>{false};
        // A stroke holds two keys here: A and B join, the third key C ends that stroke and starts
        // the next, and Escape completes it before the tick delivers it.
        QTest::addRow("A then B join, a third key starts the next stroke")
            << false << QString() << QStringList{u"key:65"_s, u"key:66"_s, u"key:67"_s, u"key:27"_s, u"tick"_s}
            << QStringList{u"KEYBOARD|A&B"_s, u"KEYBOARD|C&Escape"_s} << QList<bool>{false, false, false, false};
        QTest::addRow("a click after a key finishes the key's stroke")
            << false << QString() << QStringList{u"key:65"_s, u"click:1"_s, u"tick"_s}
            << QStringList{u"KEYBOARD|A"_s, u"MOUSE|Left Click"_s} << QList<bool>{false, false};
        // Only the click gives a result, so the taken list has one entry for two events.
        QTest::addRow("a click after a wheel notch is a stroke of its own")
            << false << QString() << QStringList{u"wheel:120"_s, u"click:1"_s, u"tick"_s}
            << QStringList{u"MOUSE|Scroll Up"_s, u"MOUSE|Left Click"_s} << QList<bool>{false};
        QTest::addRow("two wheel notches are two strokes")
            << false << QString() << QStringList{u"wheel:120"_s, u"wheel:120"_s, u"tick"_s}
            << QStringList{u"MOUSE|Scroll Up"_s, u"MOUSE|Scroll Up"_s} << QList<bool>{};
        // Q and W are not assigned, so they join and wait; Space is assigned, so KeyDown returns
        // true and both strokes go out before the tick.
        QTest::addRow("with the preemptive check, an assigned key after a full stroke fires at once")
            << true << QString() << QStringList{u"key:81"_s, u"key:87"_s, u"key:32"_s, u"tick"_s}
            << QStringList{u"KEYBOARD|Q&W"_s, u"KEYBOARD|Spacebar"_s} << QList<bool>{false, false, true};
        QTest::addRow("a repeated key is one stroke")
            << false << QString() << QStringList{u"key:65"_s, u"key:65"_s, u"tick"_s} << QStringList{u"KEYBOARD|A"_s}
            << QList<bool>{false, false};
        QTest::addRow("two clicks make a double click")
            << false << QString() << QStringList{u"click:1"_s, u"click:1"_s, u"tick"_s}
            << QStringList{u"MOUSE|Left Click&Left Click"_s} << QList<bool>{false, false};
        QTest::addRow("space fires at once with the preemptive check")
            << true << QString() << QStringList{u"key:32"_s, u"tick"_s} << QStringList{u"KEYBOARD|Spacebar"_s}
            << QList<bool>{true};
        QTest::addRow("an unassigned key fires only at the timer")
            << true << QString() << QStringList{u"key:81"_s, u"tick"_s} << QStringList{u"KEYBOARD|Q"_s}
            << QList<bool>{false};
        // Once NextShortcut is bound to A&B, A is a possible first half, so even the preemptive
        // check waits for B.
        QTest::addRow("a key of a two-stroke assignment waits for the second")
            << true << u"KEYBOARD|A&B"_s << QStringList{u"key:65"_s, u"key:66"_s, u"tick"_s}
            << QStringList{u"KEYBOARD|A&B"_s} << QList<bool>{false, false};
        QTest::addRow("after a stroke fired at once the window starts afresh")
            << true << QString() << QStringList{u"key:32"_s, u"key:38"_s, u"tick"_s}
            << QStringList{u"KEYBOARD|Spacebar"_s, u"KEYBOARD|Up Arrow"_s} << QList<bool>{true, true};
        // At 120 per notch, -240 is two notches and gives two Scroll Down strokes, after the one
        // Scroll Up from +120.
        QTest::addRow("wheel away and towards, one stroke per notch")
            << true << u"MOUSE|Scroll Up"_s << QStringList{u"wheel:120"_s, u"wheel:-240"_s, u"tick"_s}
            << QStringList{u"MOUSE|Scroll Up"_s, u"MOUSE|Scroll Down"_s, u"MOUSE|Scroll Down"_s} << QList<bool>{};
        // Partial turns add up: 40 + 40 + 40 reaches 120 and gives exactly one Scroll Up.
        QTest::addRow("touchpad turns add up to a notch")
            << false << QString() << QStringList{u"wheel:40"_s, u"wheel:40"_s, u"wheel:40"_s, u"tick"_s}
            << QStringList{u"MOUSE|Scroll Up"_s} << QList<bool>{};
        // Neither turn reaches 120 in either direction, so no stroke is made.
        QTest::addRow("less than a notch gives nothing")
            << false << QString() << QStringList{u"wheel:100"_s, u"wheel:-100"_s, u"tick"_s} << QStringList{}
            << QList<bool>{};
    }
    void strokes()
    {
        QFETCH(bool, preemptive);
        QFETCH(QString, assignment);
        QFETCH(QStringList, events);
        QFETCH(QStringList, delivered);
        QFETCH(QList<bool>, taken);
        // An empty assignment leaves the loaded map unchanged.
        if (!assignment.isEmpty())
            m_map->SetMapAssignment(u"NextShortcut"_s, enc(assignment));
        WheelCountingWindow window;
        // An hour means the timer never fires during the test, so only a "tick" event ends the
        // window; HookForm is expected to set it to 350.
        m_timer->setInterval(3'600'000);
        m_handler->HookForm(&window, m_timer.get(), &m_callback, {350, preemptive, {}, false});
        QCOMPARE(m_timer->interval(), 350);

        QList<bool> results;
        int wheelTurns = 0;
        // parts.value(2) is empty when no shift is given, so toInt yields a mask of 0.
        for (const QString &event : events) {
            const QStringList parts = event.split(u':');
            if (parts[0] == u"key")
                results.append(m_handler->KeyDown(parts[1].toInt(), parts.value(2).toInt()));
            else if (parts[0] == u"click")
                results.append(m_handler->MouseUp(parts[1].toInt(), 0, 0, 0));
            else if (parts[0] == u"wheel") {
                TurnWheel(&window, parts[1].toInt());
                ++wheelTurns;
            } else
                m_handler->TimerTick();
        }
        QCOMPARE(m_delivered, delivered);
        QCOMPARE(results, taken);
        // The timer must be stopped once the final tick has delivered the strokes.
        QVERIFY(!m_timer->isActive());
        QCOMPARE(window.wheelEvents, wheelTurns); // the window's own wheel handling is untouched
    }

    // The only test where the real timeout calls TimerTick; Ctrl alone must not start the timer, A
    // must, and delivery is waited for for up to 2 seconds.
    void timer_startsWithTheFirstStrokeAndDelivers()
    {
        WheelCountingWindow window;
        connect(m_timer.get(), &QTimer::timeout, m_handler.get(), &clsActionAssignmentHandler::TimerTick);
        m_handler->HookForm(&window, m_timer.get(), &m_callback, {350, false, {}, true});
        QVERIFY(!m_handler->KeyDown(17, 2)); // Ctrl alone
        QVERIFY(!m_timer->isActive());
        m_handler->KeyDown(65, 0);
        QVERIFY(m_timer->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(m_delivered, QStringList{u"KEYBOARD|A"_s}, 2000); // the real timer's tick
    }

    // With a detect-only list, a stroke fires at once only if its command is in that list; others
    // wait for the timer and are then delivered unfiltered.
    void onlyDetectCommands_limitsWhatFiresAtOnce()
    {
        WheelCountingWindow window;
        m_handler->HookForm(&window, m_timer.get(), &m_callback, {350, true, {u"EnterLeaveScroll"_s}, true});
        QVERIFY(!m_handler->KeyDown(32, 0)); // Space is StartStopScroll: not one to detect
        QVERIFY(m_delivered.isEmpty());
        m_handler->TimerTick(); // strokes from the timer are delivered unfiltered
        QCOMPARE(m_delivered, QStringList{u"KEYBOARD|Spacebar"_s});
        // Escape's stroke is expected to fire at once here, unlike Space's, since only
        // EnterLeaveScroll is in the detect-only list.
        QVERIFY(m_handler->KeyDown(27, 0));
        QCOMPARE(m_delivered.last(), u"KEYBOARD|Escape"_s);
    }

    // With the last option true, a wheel turn makes no stroke; after UnHookForm, keys, ticks and
    // the wheel all do nothing, yet the window still gets both wheel events.
    void wheel_ignoredWhenDisabledOrUnhooked()
    {
        WheelCountingWindow window;
        m_handler->HookForm(&window, m_timer.get(), &m_callback, {350, false, {}, true});
        TurnWheel(&window, 120);
        QVERIFY(m_handler->Strokes().isEmpty());

        m_handler->HookForm(&window, m_timer.get(), &m_callback, {350, false, {}, false});
        m_handler->UnHookForm();
        TurnWheel(&window, 120);
        QVERIFY(!m_handler->KeyDown(65, 0));
        m_handler->TimerTick();
        QVERIFY(m_delivered.isEmpty());
        QCOMPARE(window.wheelEvents, 2);
    }

    // One command gets a keyboard stroke with no key and another gets a one-character value;
    // neither may stop Up Arrow from firing or Space from waiting for the tick.
    void malformedAssignment_neverBreaksStrokes()
    {
        m_map->SetMapAssignment(u"StartStopScroll"_s, enc(u"KEYBOARD|"_s));
        m_map->SetMapAssignment(u"NextShortcut"_s, QString(QChar(0xFD)));
        WheelCountingWindow window;
        m_handler->HookForm(&window, m_timer.get(), &m_callback, {350, true, {}, false});
        QVERIFY(m_handler->KeyDown(38, 0)); // Up Arrow still fires at once
        QVERIFY(!m_handler->KeyDown(32, 0));
        m_handler->TimerTick();
        QCOMPARE(m_delivered, (QStringList{u"KEYBOARD|Up Arrow"_s, u"KEYBOARD|Spacebar"_s}));
    }

private:
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<clsActionAssignment> m_map;
    std::unique_ptr<clsActionAssignmentHandler> m_handler;
    std::unique_ptr<QTimer> m_timer;
    // A plain member, not reset between tests, which is why cleanup must disconnect it.
    clsActionAssignmentCallback m_callback;
    // Strokes passed through readable(), in the order StrokePressed emitted them.
    QStringList m_delivered;
};

QTEST_GUILESS_MAIN(StrokeHandlerTest)
#include "tst_strokehandler.moc"
