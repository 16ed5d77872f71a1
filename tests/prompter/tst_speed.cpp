/*
 * Checks through Qt Test how clsScrollSpeed turns a speed index into a repeating list of per-frame
 * pixel steps plus a delay. Each test builds its own clsScrollSpeed, may pick a speed type with
 * SetSpeedType, then calls GetSpeed and compares what it writes into the caller's list and delay.
 * The data-driven tests pin exact sequences and averages, the sweep test checks monotony and
 * agreement across the three tables, and the remaining tests cover refusal of out-of-range input
 * and the default type.
 */
#include "clsScrollSpeed.h"

#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// The average pixels per frame of a sequence's entries 1..k.
double average(const QList<int> &steps)
{
    // Entry 0 is skipped, so the list needs at least two entries; for speed 5, {0,1,1,1,2} gives 5
    // / 4 = 1.25 pixels per frame.
    return std::accumulate(steps.cbegin() + 1, steps.cend(), 0.0) / double(steps.size() - 1);
}

} // namespace

class ScrollSpeedTest : public QObject
{
    Q_OBJECT

private slots:
    void getSpeed_spreadsFractionsOverACycle_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QList<int>>("expected"); // entries 0..k
        // Each cycle spreads the fraction across frames: 22 is {5,5,6}, 16 / 3 ≈ 5.33 pixels per
        // frame.
        QTest::addRow("0 stands still") << 0 << QList<int>{0, 0};
        QTest::addRow("1 every fourth frame") << 1 << QList<int>{0, 0, 0, 0, 1};
        QTest::addRow("2 every third frame") << 2 << QList<int>{0, 0, 0, 1};
        QTest::addRow("3 every second frame") << 3 << QList<int>{0, 0, 1};
        QTest::addRow("4") << 4 << QList<int>{0, 1};
        QTest::addRow("5") << 5 << QList<int>{0, 1, 1, 1, 2};
        QTest::addRow("22") << 22 << QList<int>{0, 5, 5, 6};
        QTest::addRow("38") << 38 << QList<int>{0, 9, 9, 10};
        QTest::addRow("39") << 39 << QList<int>{0, 9, 10};
        QTest::addRow("40 fastest") << 40 << QList<int>{0, 10};
    }
    void getSpeed_spreadsFractionsOverACycle()
    {
        QFETCH(int, speed);
        QFETCH(QList<int>, expected);
        // Starting from {7,7} and 7 proves GetSpeed replaces the list and delay rather than
        // appending or leaving them.
        QList<int> steps{7, 7};
        int delay = 7;
        QVERIFY(clsScrollSpeed().GetSpeed(speed, steps, delay));
        QCOMPARE(steps, expected);
        QCOMPARE(delay, 0);
    }

    void getSpeed_averagesClimbByQuarterThirdHalf_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<double>("expected");
        // Between 8 and 12 each index adds a quarter, a third, then two halves of a pixel to the
        // average.
        QTest::addRow("8") << 8 << 2.0;
        QTest::addRow("9") << 9 << 2.25;
        QTest::addRow("10") << 10 << 2.0 + 1.0 / 3.0;
        QTest::addRow("11") << 11 << 2.5;
        QTest::addRow("12 after a half-pixel step") << 12 << 3.0;
    }
    void getSpeed_averagesClimbByQuarterThirdHalf()
    {
        QFETCH(int, speed);
        QFETCH(double, expected);
        QList<int> steps;
        int delay = 0;
        QVERIFY(clsScrollSpeed().GetSpeed(speed, steps, delay));
        QCOMPARE(average(steps), expected);
    }

    void getSpeed_everyIndexIsFasterWithinTenPixelsAndTheSameForEveryType()
    {
        const clsScrollSpeed table;
        clsScrollSpeed unpaced;
        unpaced.SetSpeedType(clsScrollSpeed::UnpacedSpeed);
        clsScrollSpeed acceleratedPathOff;
        acceleratedPathOff.SetSpeedType(clsScrollSpeed::UnacceleratedSpeed);
        // Starting below zero lets speed 0, whose average is 0, pass the strict increase check.
        double previous = -1.0;
        for (int speed = 0; speed <= table.GetMaxSpeed(); ++speed) {
            const QByteArray row = "speed " + QByteArray::number(speed);
            QList<int> steps;
            int delay = -1;
            QVERIFY2(table.GetSpeed(speed, steps, delay), row.constData());
            // A cycle has one leading zero plus one to four steps.
            QVERIFY2(steps.size() >= 2 && steps.size() <= 5, row.constData());
            QVERIFY2(steps.first() == 0 && delay == 0, row.constData());
            QVERIFY2(*std::max_element(steps.cbegin(), steps.cend()) <= 10, row.constData());
            QVERIFY2(average(steps) > previous, row.constData());
            previous = average(steps);

            // The unpaced and accelerated-path-off tables must match the default table at every
            // index.
            for (const clsScrollSpeed &other : {unpaced, acceleratedPathOff}) {
                QList<int> otherSteps;
                int otherDelay = -1;
                QVERIFY2(other.GetSpeed(speed, otherSteps, otherDelay), row.constData());
                QVERIFY2(otherSteps == steps && otherDelay == delay, row.constData());
            }
        }
        // The last index must average exactly 10 pixels per frame.
        QCOMPARE(previous, 10.0);
    }

    void getSpeed_refusesAndKeepsTheOldSequence_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("speed");
        // Speeds outside 0..40 and types outside 0..2 must both make GetSpeed return false.
        QTest::addRow("speed 41") << 0 << 41;
        QTest::addRow("speed -1") << 0 << -1;
        QTest::addRow("type 3") << 3 << 0;
        QTest::addRow("type 3, speed 20") << 3 << 20;
        QTest::addRow("type -1") << -1 << 4;
    }
    void getSpeed_refusesAndKeepsTheOldSequence()
    {
        QFETCH(int, type);
        QFETCH(int, speed);
        clsScrollSpeed table;
        table.SetSpeedType(type);
        // A refused call must leave the caller's list and delay exactly as they were.
        const QList<int> previous{0, 3, 4};
        QList<int> steps = previous;
        int delay = 5;
        QVERIFY(!table.GetSpeed(speed, steps, delay));
        QCOMPARE(steps, previous);
        QCOMPARE(delay, 5);
    }

    void getMaxSpeed_isZeroWithoutATable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expected");
        QTest::addRow("vertical blank") << 0 << 40;
        QTest::addRow("unpaced") << 1 << 40;
        QTest::addRow("accelerated path off") << 2 << 40;
        QTest::addRow("3") << 3 << 0;
        QTest::addRow("-1") << -1 << 0;
    }
    void getMaxSpeed_isZeroWithoutATable()
    {
        QFETCH(int, type);
        QFETCH(int, expected);
        clsScrollSpeed table;
        table.SetSpeedType(type);
        // SetSpeedType keeps even a type with no table, so SpeedType reads it back unchanged while
        // GetMaxSpeed falls to 0.
        QCOMPARE(table.SpeedType(), type);
        QCOMPARE(table.GetMaxSpeed(), expected);
    }

    void construction_pacesByTheVerticalBlank()
    {
        const clsScrollSpeed table;
        // A new object uses type 0, the vertical-blank table, with 40 as its top index.
        QCOMPARE(table.SpeedType(), 0);
        QCOMPARE(table.GetMaxSpeed(), 40);
    }
};

// Builds a main that runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(ScrollSpeedTest)
#include "tst_speed.moc"
