/*
 * Checks modFootPedal against FakePie, a scripted PieHid device, and against the hidapi-based
 * HidapiPie on a machine without the pedal. EnumeratePedals picks a device and OpenPedal sets up
 * its interface. ReadPedal then turns queued input reports into NONE, LEFT, CENTER, RIGHT or
 * Disconnected, one change per call. CollectReports and DiscardOldReports manage that queue. The
 * last tests check how raw reads are laid out before they reach modFootPedal.
 */
#include "FakePie.h"
#include "HidapiPie.h"
#include "modFootPedal.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Record = PieHid::Record;

// Calls ReadPedal the given number of times and keeps each result in order, so a test can see how
// queued changes are spent over several reads.
QStringList ReadTimes(modFootPedal &pedal, int times)
{
    QStringList states;
    for (int read = 0; read < times; ++read)
        states.append(pedal.ReadPedal());
    return states;
}

} // namespace

class FootPedalTest : public QObject
{
    Q_OBJECT

private slots:
    // The last field of each record is the handle the test expects to be set up. Of two pedals the
    // first one wins. A failed enumeration finds nothing, and a pedal placed after MaxRecords
    // other records is not seen.
    void enumerate_takesTheFirstPedal_data()
    {
        QTest::addColumn<QList<Record>>("devices");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<qint32>("handle"); // 0: no pedal found
        const Record keys{0x0405, 6, 1, 3}; // another device of the maker: a keyboard
        const Record pedal{0x0438, 1, 12, 7};
        const Record second{0x0438, 1, 12, 9};
        QTest::addRow("one pedal") << QList<Record>{pedal} << PieHid::Success << 7;
        QTest::addRow("two pedals: the first") << QList<Record>{keys, pedal, second} << PieHid::Success << 7;
        QTest::addRow("no device") << QList<Record>{} << PieHid::Success << 0;
        QTest::addRow("no pedal") << QList<Record>{keys} << PieHid::Success << 0;
        QTest::addRow("enumeration failed") << QList<Record>{pedal} << qint32(5) << 0;
        QList<Record> crowded(PieHid::MaxRecords, keys);
        crowded.append(pedal);
        QTest::addRow("past the 25 records") << crowded << PieHid::Success << 0;
    }
    void enumerate_takesTheFirstPedal()
    {
        QFETCH(QList<Record>, devices);
        QFETCH(qint32, result);
        QFETCH(qint32, handle);
        FakePie device;
        device.devices = devices;
        device.enumerateResult = result;
        modFootPedal pedal(&device);
        // Finding, connecting and opening all follow whether a pedal was found, and SetupInterface
        // gets only the chosen pedal's handle, or is not called at all.
        QCOMPARE(pedal.EnumeratePedals(), handle != 0);
        QCOMPARE(pedal.PedalConnected(), handle != 0);
        QCOMPARE(pedal.OpenPedal(), handle != 0);
        QCOMPARE(device.setUp, handle != 0 ? QList<qint32>{handle} : QList<qint32>{});
    }

    // Without a backend nothing is found and reads give NONE. When the interface setup fails, the
    // pedal counts as found but not connected.
    void noLibraryOrNoPermission_meansNoPedal()
    {
        modFootPedal absent(nullptr);
        QVERIFY(!absent.EnumeratePedals());
        QCOMPARE(absent.ReadPedal(), u"NONE"_s);

        FakePie device;
        device.setupResult = -1; // the device may not be read
        modFootPedal pedal(&device);
        QVERIFY(pedal.EnumeratePedals());
        QVERIFY(!pedal.OpenPedal());
        QVERIFY(pedal.PedalFound());
        QVERIFY(!pedal.PedalConnected());
    }

    // Bits 1, 2 and 4 are left, centre and right. When several are down, left beats centre and
    // centre beats right, and higher bits are ignored. Example: 6 is centre and right and reads as
    // CENTER.
    void readPedal_reportsThePedalDown_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("state");
        QTest::addRow("nothing") << 0 << u"NONE"_s;
        QTest::addRow("left") << 1 << u"LEFT"_s;
        QTest::addRow("centre") << 2 << u"CENTER"_s;
        QTest::addRow("right") << 4 << u"RIGHT"_s;
        QTest::addRow("left and right") << 5 << u"LEFT"_s;
        QTest::addRow("left and centre") << 3 << u"LEFT"_s;
        QTest::addRow("centre and right") << 6 << u"CENTER"_s;
        QTest::addRow("other bits only") << 0xF8 << u"NONE"_s;
    }
    void readPedal_reportsThePedalDown()
    {
        QFETCH(int, bits);
        QFETCH(QString, state);
        FakePie device;
        modFootPedal pedal(&device);
        QVERIFY(pedal.EnumeratePedals() && pedal.OpenPedal());
        device.send(quint8(bits));
        QCOMPARE(pedal.ReadPedal(), state);
        // LastPedalState holds the pressed pedal and is empty when none is down.
        QCOMPARE(pedal.LastPedalState(), state == u"NONE" ? QString() : state);
    }

    void readPedal_takesOneChangeAtATime()
    {
        FakePie device;
        modFootPedal pedal(&device);
        QVERIFY(pedal.EnumeratePedals() && pedal.OpenPedal());

        // Held down: no new report keeps the state.
        device.send(1);
        QCOMPARE(ReadTimes(pedal, 3), QStringList({u"LEFT"_s, u"LEFT"_s, u"LEFT"_s}));
        device.send(0);
        QCOMPARE(ReadTimes(pedal, 2), QStringList({u"NONE"_s, u"NONE"_s}));

        // A tap shorter than a poll, drained by the main window's timer before the next read:
        // the press still shows, then the release.
        device.send(2);
        device.send(0);
        // Both reports are queued here, so the three reads give the press, the release and then
        // the unchanged state.
        pedal.CollectReports();
        QCOMPARE(ReadTimes(pedal, 3), QStringList({u"CENTER"_s, u"NONE"_s, u"NONE"_s}));

        // Repeated reports of the same state are one change.
        device.send(4);
        device.send(4);
        device.send(0);
        QCOMPARE(ReadTimes(pedal, 2), QStringList({u"RIGHT"_s, u"NONE"_s}));

        // Presses from before a new reader starts are dropped; the present state stays.
        device.send(2);
        device.send(0);
        device.send(1);
        // The queued centre press and release are dropped, and the latest report, left, remains as
        // the present state.
        pedal.DiscardOldReports();
        QCOMPARE(ReadTimes(pedal, 1), QStringList({u"LEFT"_s}));
    }

    // After 200 taps collected with no reads, 64 reads show at most 16 CENTER presses and end on
    // NONE, the state of the last report, so unread changes are capped.
    void readPedal_unreadChangesAreBounded()
    {
        FakePie device;
        modFootPedal pedal(&device);
        QVERIFY(pedal.EnumeratePedals() && pedal.OpenPedal());
        for (int tick = 0; tick < 200; ++tick) {
            device.send(2);
            device.send(0);
            pedal.CollectReports(); // nobody reads
        }
        QStringList states = ReadTimes(pedal, 64);
        QVERIFY(states.size() == 64 && states.count(u"CENTER"_s) <= 16);
        QCOMPARE(states.last(), u"NONE"_s);
    }

    void unplugged_readsAsDisconnectedAndReleased()
    {
        FakePie device;
        modFootPedal pedal(&device);
        QVERIFY(pedal.EnumeratePedals() && pedal.OpenPedal());
        device.send(2);
        QCOMPARE(pedal.ReadPedal(), u"CENTER"_s);
        device.unplugged = true;
        // Once unplugged, every read gives Disconnected and the last pressed state is cleared, so
        // no pedal stays held down.
        QCOMPARE(ReadTimes(pedal, 2), QStringList(2, modFootPedal::Disconnected));
        QCOMPARE(pedal.LastPedalState(), QString());
        // ClosePedal cleans up handle 7, the one set up from FakePie's default device list, and
        // the pedal is no longer connected.
        pedal.ClosePedal();
        QCOMPARE(device.cleanedUp, QList<qint32>{7});
        QVERIFY(!pedal.PedalConnected());
    }

    // What hidapi reads is put in the layout Windows gives: the report number first.
    void reports_takeTheWindowsLayout_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("report");
        // Usage page 12, a collection of one input byte, without and with a Report ID item.
        const QByteArray unnumbered = QByteArray::fromHex("050c0901a10115002501750195088102c0");
        const QByteArray numbered = QByteArray::fromHex("050c0901a101850115002501750195088102c0");
        QTest::addRow("unnumbered reports")
            << unnumbered << QByteArray::fromHex("02") << QByteArray::fromHex("00020000");
        QTest::addRow("numbered reports") << numbered << QByteArray::fromHex("0102") << QByteArray::fromHex("01020000");
        QTest::addRow("a long read is cut")
            << unnumbered << QByteArray::fromHex("0405060708") << QByteArray::fromHex("00040506");
        // 0x85 inside a long item's data is not a Report ID.
        QTest::addRow("long item") << QByteArray::fromHex("fe0200858500") + unnumbered << QByteArray::fromHex("01")
                                   << QByteArray::fromHex("00010000");
        QTest::addRow("no descriptor") << QByteArray() << QByteArray::fromHex("04") << QByteArray::fromHex("00040000");
        QTest::addRow("cut short") << QByteArray::fromHex("050c09") << QByteArray::fromHex("01")
                                   << QByteArray::fromHex("00010000");
    }
    void reports_takeTheWindowsLayout()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, report);
        // ReportsAreNumbered reads the descriptor. WindowsReport puts the report number first, 0
        // when reports are unnumbered, then the read bytes, cut or padded with zeros. Example: the
        // unnumbered read 04 05 06 07 08 gives 00 04 05 06. An empty or truncated descriptor
        // counts as unnumbered.
        const PieHid::Report laidOut = WindowsReport(read, ReportsAreNumbered(descriptor));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(laidOut.data()), PieHid::ReportBytes), report);
    }

    // The real library on a machine without the pedal: nothing is found and nothing breaks.
    void hidapi_findsNoPedalHere()
    {
        HidapiPie library;
        PieHid::Records records{};
        // Starts at -1 so the range check below fails if EnumeratePIE leaves it unset.
        qint32 count = -1;
        QCOMPARE(library.EnumeratePIE(PieHid::VendorId, records, count), PieHid::Success);
        QVERIFY(count >= 0 && count <= PieHid::MaxRecords);
        // Skipped rather than failed when a device of the maker is present, since the rest of the
        // test expects none.
        if (count > 0)
            QSKIP("a device of the pedal maker is connected to this machine");
        modFootPedal pedal(&library);
        QVERIFY(!pedal.EnumeratePedals());
        QCOMPARE(pedal.ReadPedal(), u"NONE"_s);
        PieHid::Report report{};
        // Handle 1 was never set up, so reading it reports Disconnected and setting it up does not
        // succeed.
        QCOMPARE(library.ReadData(1, report), PieHid::Disconnected);
        QVERIFY(library.SetupInterface(1) != PieHid::Success);
    }
};

// Only a QCoreApplication is needed, since no widgets are shown.
QTEST_GUILESS_MAIN(FootPedalTest)
#include "tst_footpedal.moc"
