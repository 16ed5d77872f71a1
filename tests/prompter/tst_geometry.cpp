/*
 * Checks ArrangePrompter, which turns a PrompterGeometryInput into the rectangles and the cue
 * marker row of a run, against worked values. Each case builds its input with monitor() and then
 * changes only the fields it is about.
 */
#include "PrompterGeometry.h"

#include <QTest>

// A monitor of S × H pixels with the editor's text column W wide at L.
static PrompterGeometryInput monitor(int S, int H, int W, int L)
{
    PrompterGeometryInput input;
    input.S = S;
    input.H = H;
    input.W = W;
    input.L = L;
    // The first monitor gets the same size as S × H, so every case describes a single monitor.
    input.firstMonitorWidth = S;
    input.firstMonitorHeight = H;
    return input;
}

class GeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void quarterWindow_isHalfTheFirstMonitorCentred()
    {
        const PrompterGeometry g = ArrangePrompter(monitor(1024, 768, 1024, 0));
        // Half of 1024 × 768 is 512 × 384, and centring it leaves 256 columns and 192 rows on each
        // side.
        QCOMPARE(g.QuarterDestRect, QRect(256, 192, 512, 384));
        QCOMPARE(g.VisibleSourceRect, QRect(0, 768, 1024, 768));
        QCOMPARE(g.PrimaryDestRect, QRect(0, 0, 1024, 768));
    }

    void secondOutput_leavesTheCueColumnFree_data()
    {
        QTest::addColumn<bool>("cue");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<int>("left");
        // 232 is 1280 − 1000 − 48, so the mirrored and normal rows leave the same 48 columns free,
        // on opposite sides of the picture.
        QTest::addRow("mirrored with cue marker") << true << true << 232;
        QTest::addRow("normal with cue marker") << true << false << 48;
        QTest::addRow("no cue marker") << false << true << 0;
    }
    void secondOutput_leavesTheCueColumnFree()
    {
        QFETCH(bool, cue);
        QFETCH(bool, mirrored);
        PrompterGeometryInput input = monitor(1280, 1024, 1000, 280);
        input.showCueMarker = cue;
        input.secondMirrored = mirrored;
        QTEST(ArrangePrompter(input).SecondDestRect.left(), "left");
        // The width stays W whichever side the free columns are on.
        QCOMPARE(ArrangePrompter(input).SecondDestRect.width(), 1000);
    }

    void cueMarkerRow_isClampedOntoTheScreen_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("top");
        QTest::addRow("high") << 1 << 0;
        QTest::addRow("centre") << 5 << 360;
        QTest::addRow("low") << 9 << 720;
    }
    void cueMarkerRow_isClampedOntoTheScreen()
    {
        QFETCH(int, position);
        PrompterGeometryInput input = monitor(1024, 768, 1024, 0);
        input.sldMarkerPos = position;
        QTEST(ArrangePrompter(input).cueMarkerTop, "top");
    }
};

QTEST_APPLESS_MAIN(GeometryTest)
#include "tst_geometry.moc"
