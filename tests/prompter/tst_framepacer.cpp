/*
 * Tests FramePacer, which turns a screen refresh rate into a frame interval in nanoseconds and
 * tells how many whole milliseconds to wait before the next frame. The pacer reads time through an
 * injected clock, so each test sets the clock before a call and gets exact waits. start sets the
 * interval and the first reading, and every scheduleNextFrame call then aims at the next target
 * that falls on a whole interval from that reading.
 */
#include "FramePacer.h"

#include <QTest>

namespace {

constexpr qint64 k60Hz = 16'666'666; // nanoseconds between frames at 60 Hz
constexpr qint64 kMs = 1'000'000;

} // namespace

class FramePacerTest : public QObject
{
    Q_OBJECT

private slots:
    // The interval is one second in nanoseconds divided by the rate and then truncated: 59.94 Hz
    // gives 16,683,350 and 144 Hz gives 6,944,444. A rate of 1 Hz or 0 counts as unknown and gives
    // the 60 Hz interval, and without vertical blank the interval is 0.
    void frameInterval_followsTheScreensRefreshRate_data()
    {
        QTest::addColumn<double>("refreshRate");
        QTest::addColumn<bool>("useVerticalBlank");
        QTest::addColumn<qint64>("expectedNs");
        QTest::addRow("60 Hz") << 60.0 << true << k60Hz;
        QTest::addRow("59.94 Hz") << 59.94 << true << qint64(16'683'350);
        QTest::addRow("144 Hz") << 144.0 << true << qint64(6'944'444);
        QTest::addRow("2 Hz is taken as it is") << 2.0 << true << qint64(500'000'000);
        QTest::addRow("1 Hz counts as unknown: 60 Hz") << 1.0 << true << k60Hz;
        QTest::addRow("unknown rate: 60 Hz") << 0.0 << true << k60Hz;
        QTest::addRow("without vertical blank") << 60.0 << false << qint64(0);
    }
    void frameInterval_followsTheScreensRefreshRate()
    {
        QFETCH(double, refreshRate);
        QFETCH(bool, useVerticalBlank);
        QFETCH(qint64, expectedNs);
        QCOMPARE(FramePacer::FrameInterval(refreshRate, useVerticalBlank), expectedNs);
    }

    // The clock reads `startNs` when the run starts and then each of `scheduledAtNs` in turn when
    // a frame is done and the next one is scheduled.
    void scheduleNextFrame_waitsForTheNextRefresh_data()
    {
        QTest::addColumn<qint64>("intervalNs");
        QTest::addColumn<qint64>("startNs");
        QTest::addColumn<QList<qint64>>("scheduledAtNs");
        QTest::addColumn<QList<int>>("expectedWaitsMs");
        // At 35 ms the third target is 3 × 16,666,666 = 49,999,998 ns, which leaves 14.999998 ms;
        // this rounds down to 14.
        const QList<qint64> onTime{0, 18 * kMs, 35 * kMs, 52 * kMs};
        const QList<int> onTimeWaits{16, 15, 14, 14}; // whole milliseconds, rounded down
        QTest::addRow("frames on time keep the cadence") << k60Hz << qint64(0) << onTime << onTimeWaits;
        // Shifting every clock reading by the same large amount must leave the waits unchanged.
        const qint64 farFromZero = 5'000'000 * kMs;
        QList<qint64> shifted;
        for (const qint64 at : onTime)
            shifted.append(farFromZero + at);
        QTest::addRow("a clock far from zero") << k60Hz << farFromZero << shifted << onTimeWaits;
        QTest::addRow("a late frame is made up by a shorter wait")
            << k60Hz << qint64(0) << QList<qint64>{0, 30 * kMs, 40 * kMs} << QList<int>{16, 3, 9};
        QTest::addRow("under a millisecond to wait: at once")
            << k60Hz << qint64(0) << QList<qint64>{0, 32'500'000} << QList<int>{16, 0};
        // At 45 ms the target at 33.3 ms passed 11.7 ms ago, which is less than an interval, so
        // the frame runs at once and the next target stays at 50 ms, giving a 3 ms wait from 46
        // ms.
        QTest::addRow("less than an interval behind: caught up")
            << k60Hz << qint64(0) << QList<qint64>{0, 45 * kMs, 46 * kMs} << QList<int>{16, 0, 3};
        QTest::addRow("exactly an interval behind: caught up")
            << k60Hz << qint64(0) << QList<qint64>{0, 3 * k60Hz, 50 * kMs} << QList<int>{16, 0, 0};
        // At 60 ms the target passed 26.7 ms ago, which is more than an interval, so the schedule
        // restarts from 60 ms instead of running the missed frames back to back: the next target
        // is 76.7 ms, which is 15 ms away from 61 ms.
        QTest::addRow("more than an interval behind: no burst, the cadence starts again")
            << k60Hz << qint64(0) << QList<qint64>{0, 60 * kMs, 61 * kMs} << QList<int>{16, 0, 15};
        QTest::addRow("without vertical blank frames follow at once")
            << qint64(0) << qint64(0) << QList<qint64>{0, 5, 100 * kMs} << QList<int>{0, 0, 0};
    }
    void scheduleNextFrame_waitsForTheNextRefresh()
    {
        QFETCH(qint64, intervalNs);
        QFETCH(qint64, startNs);
        QFETCH(QList<qint64>, scheduledAtNs);
        QFETCH(QList<int>, expectedWaitsMs);
        qint64 now = startNs;
        FramePacer pacer([&now] { return now; });
        pacer.start(intervalNs);
        QList<int> waits;
        for (const qint64 at : scheduledAtNs) {
            now = at;
            waits.append(pacer.scheduleNextFrame());
        }
        QCOMPARE(waits, expectedWaitsMs);
    }

    // The second call at 10 ms aims at 33.3 ms and waits 23. After start is called again at 1000
    // ms with the 144 Hz interval, the first target is 1006.9 ms and the wait is 6, so the earlier
    // schedule is dropped.
    void start_beginsTheScheduleAnew()
    {
        qint64 now = 0;
        FramePacer pacer([&now] { return now; });
        pacer.start(k60Hz);
        QCOMPARE(pacer.scheduleNextFrame(), 16);
        now = 10 * kMs;
        QCOMPARE(pacer.scheduleNextFrame(), 23);

        now = 1'000 * kMs; // a second run, on a 144 Hz screen
        pacer.start(FramePacer::FrameInterval(144.0, true));
        QCOMPARE(pacer.scheduleNextFrame(), 6);
    }
};

QTEST_APPLESS_MAIN(FramePacerTest)
#include "tst_framepacer.moc"
