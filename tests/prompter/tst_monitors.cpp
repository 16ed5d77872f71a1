/*
 * Checks cMonitors against known screen layouts. initTestCase picks the expected Layout from
 * layouts() by the name of the layout file the run was started with, and each test compares what a
 * fresh cMonitors reports with it. Monitors are numbered from 1 in the platform's screen order.
 * Every expected index is therefore a position in Layout::monitors plus one, and hMonitor() is
 * compared with the QScreen at that position. Point and window cases feed data-driven tests, one
 * row per case.
 */
#include "cMonitors.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// Runs on the offscreen platform with one of the screen layouts in data/, chosen by CTest through
// QT_QPA_PLATFORM=offscreen:configfile=<layout>.json. The offscreen platform lists its screens
// sorted by name and makes the first one primary; it has no panels, so a work area there is the
// whole screen, and every screen has a colour depth of 32 bits. It moves a framed window that
// starts left of or above 0 by its frame width, so the layout with a monitor there turns frames off.

namespace {

// One monitor as the platform should report it: its screen name and its rectangle in virtual
// desktop coordinates.
struct ExpectedMonitor
{
    QString name;
    QRect rect;
};

struct PointCase
{
    const char *label;
    QPoint point;
    int monitor; // 1-based; 0 = on no monitor
};

struct WindowCase
{
    const char *label;
    QRect geometry;
    int monitor; // 1-based; 0 = on no monitor
};

struct Layout
{
    QList<ExpectedMonitor> monitors; // in the platform's order; the first is primary
    // Expected value of AllMonitorsSame(). screens_scaled has two monitors with equal rectangles
    // yet expects false, so equal geometry alone is not enough.
    bool allSame = true;
    // The bounding rectangle of every monitor. In screens_mixed it runs from left −1280 and top
    // −200 to right 1920 and bottom 1080, which is 3200 × 1280.
    QRect virtualScreen;
    QList<PointCase> points;
    QList<WindowCase> windows;
};

// Lies off every monitor of every layout in the table, so its cases expect no monitor.
const QRect kFarAway(10000, 10000, 400, 300);

const QMap<QString, Layout> &layouts()
{
    // Built once, on the first call, and keyed by the layout file's base name. Point cases sit on
    // the first and last pixel of a monitor: in screens_mixed the left monitor's last row is −200
    // + 720 − 1 = 519, so (−1, 519) is on it and (−1, 520) falls in the gap. Window cases are
    // split unevenly across edges: in screens_two, {1820, 100, 500, 300} has 100 columns on the
    // first monitor and 400 on the second.
    static const QMap<QString, Layout> all{
        {u"screens_one"_s,
         {{{u"DP-1"_s, {0, 0, 1920, 1080}}},
          true,
          {0, 0, 1920, 1080},
          {{"top left", {0, 0}, 1},
           {"bottom right", {1919, 1079}, 1},
           {"right of it", {1920, 0}, 0},
           {"left of it", {-1, 500}, 0}},
          {{"on the screen", {100, 100, 800, 600}, 1},
           {"over the right edge", {1700, 100, 400, 300}, 1},
           {"far away", kFarAway, 0}}}},
        {u"screens_two"_s,
         {{{u"DP-1"_s, {0, 0, 1920, 1080}}, {u"HDMI-1"_s, {1920, 0, 1920, 1080}}},
          true,
          {0, 0, 3840, 1080},
          {{"last column of the first", {1919, 500}, 1},
           {"first column of the second", {1920, 500}, 2},
           {"bottom right of the second", {3839, 1079}, 2},
           {"right of both", {3840, 0}, 0},
           {"below both", {0, 1080}, 0}},
          {{"on the second", {2400, 200, 800, 600}, 2},
           {"mostly on the second", {1820, 100, 500, 300}, 2},
           {"mostly on the first", {1620, 100, 400, 300}, 1},
           {"far away", kFarAway, 0}}}},
        {u"screens_mixed"_s,
         {{{u"DP-1"_s, {0, 0, 1920, 1080}}, {u"DP-2"_s, {-1280, -200, 1280, 720}}},
          false,
          {-1280, -200, 3200, 1280},
          {{"top left of the primary", {0, 0}, 1},
           {"top left of the left one", {-1280, -200}, 2},
           {"bottom right of the left one", {-1, 519}, 2},
           {"gap below the left one", {-1, 520}, 0},
           {"above the primary", {0, -1}, 0}},
          {{"on the left one", {-1000, 0, 640, 400}, 2},
           {"in the gap below the left one", {-900, 700, 400, 300}, 0},
           {"far away", kFarAway, 0}}}},
        {u"screens_scaled"_s,
         {{{u"DP-1"_s, {0, 0, 1920, 1080}}, {u"DP-2"_s, {1920, 0, 1920, 1080}}},
          false,
          {0, 0, 3840, 1080},
          {{"last column of the first", {1919, 0}, 1}, {"first column of the second", {1920, 0}, 2}},
          {{"on the second", {2400, 200, 800, 600}, 2}, {"far away", kFarAway, 0}}}},
    };
    return all;
}

// The layout file named in QT_QPA_PLATFORM, without folder and extension.
QString layoutName()
{
    // For "offscreen:configfile=/path/data/screens_two.json", the text after the key is cut at the
    // next colon and stripped of folder and extension, which gives "screens_two".
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString key = u"configfile="_s;
    const qsizetype at = platform.indexOf(key);
    // Without a config file, the empty name matches no layout and initTestCase fails.
    if (at < 0)
        return QString();
    return QFileInfo(platform.mid(at + key.size()).section(u':', 0, 0)).completeBaseName();
}

} // namespace

class MonitorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const auto found = layouts().constFind(layoutName());
        QVERIFY2(found != layouts().cend(),
                 "run with QT_QPA_PLATFORM=offscreen:configfile=<tests/prompter/data/screens_*.json>");
        m_layout = *found;
        // The layout file and the table must agree on the number of screens, or every index check
        // below would be off.
        QCOMPARE(QGuiApplication::screens().size(), m_layout.monitors.size());
    }

    void refresh_listsTheScreensInTheirOrder()
    {
        cMonitors monitors;
        monitors.Refresh(); // a second reading replaces the first
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(monitors.MonitorCount(), int(m_layout.monitors.size()));
        QCOMPARE(monitors.DisplayMonitorCount(), int(m_layout.monitors.size()));
        // Indices run from 1, so index − 1 is the position both in the expected list and in
        // QGuiApplication::screens().
        for (int index = 1; index <= monitors.MonitorCount(); ++index) {
            const ExpectedMonitor &expected = m_layout.monitors.at(index - 1);
            const std::optional<cMonitor> monitor = monitors.Monitor(index);
            QVERIFY(monitor);
            QCOMPARE(monitor->hMonitor(), screens.at(index - 1));
            QCOMPARE(monitor->Name(), expected.name);
            QCOMPARE(monitor->IsPrimary(), index == 1);
            QCOMPARE(QRect(monitor->Left(), monitor->Top(), monitor->Width(), monitor->Height()), expected.rect);
            // No panels on the offscreen platform: the work area is the whole monitor.
            QCOMPARE(QRect(monitor->WorkLeft(), monitor->WorkTop(), monitor->WorkWidth(), monitor->WorkHeight()),
                     expected.rect);
        }
        // Out-of-range indices on both sides give an empty optional rather than a monitor.
        QVERIFY(!monitors.Monitor(0));
        QVERIFY(!monitors.Monitor(monitors.MonitorCount() + 1));
    }

    // A freshly constructed cMonitors is expected to answer without a Refresh call.
    void allMonitorsSame_needsOnePixelSizeOnEveryScreen() { QCOMPARE(cMonitors().AllMonitorsSame(), m_layout.allSame); }

    void virtualScreen_spansEveryMonitor()
    {
        const cMonitors monitors;
        QCOMPARE(QRect(monitors.VirtualScreenLeft(), monitors.VirtualScreenTop(), monitors.VirtualScreenWidth(),
                       monitors.VirtualScreenHeight()),
                 m_layout.virtualScreen);
    }

    void monitorForPoint_findsTheMonitorUnderIt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("expected");
        for (const PointCase &row : m_layout.points)
            QTest::addRow("%s", row.label) << row.point << row.monitor;
    }
    void monitorForPoint_findsTheMonitorUnderIt()
    {
        QFETCH(QPoint, point);
        QFETCH(int, expected);
        const cMonitors monitors;
        const std::optional<cMonitor> found = monitors.MonitorForPoint(point.x(), point.y());
        if (expected == 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        // Compared by screen handle as well as by name, so a monitor with the right name on the
        // wrong screen fails too.
        QCOMPARE(found->hMonitor(), monitors.Monitor(expected)->hMonitor());
        QCOMPARE(found->Name(), m_layout.monitors.at(expected - 1).name);
    }

    void monitorForWindow_findsTheMonitorHoldingMostOfIt_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("expected");
        for (const WindowCase &row : m_layout.windows)
            QTest::addRow("%s", row.label) << row.geometry << row.monitor;
    }
    void monitorForWindow_findsTheMonitorHoldingMostOfIt()
    {
        QFETCH(QRect, geometry);
        QFETCH(int, expected);
        QWindow window;
        window.setGeometry(geometry);
        window.show();
        QCOMPARE(window.geometry(), geometry); // the platform left the window where it was put

        const cMonitors monitors;
        // For a window across an edge, the monitor with the larger share wins: in screens_one,
        // {1700, 100, 400, 300} has 220 columns on the monitor and 180 off it.
        const std::optional<cMonitor> found = monitors.MonitorForWindow(&window);
        if (expected == 0) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->hMonitor(), monitors.Monitor(expected)->hMonitor());
        QCOMPARE(QRect(found->Left(), found->Top(), found->Width(), found->Height()),
                 m_layout.monitors.at(expected - 1).rect);
    }

    // A null window gives no monitor, not the primary.
    void monitorForWindow_ofNoWindowIsNothing() { QVERIFY(!cMonitors().MonitorForWindow(nullptr)); }

private:
    // Set once by initTestCase and read by every test and data function.
    Layout m_layout;
};

QTEST_MAIN(MonitorsTest)
#include "tst_monitors.moc"
