/*
 * Checks the main window's foot-pedal handling against a fake device library that records setup
 * and cleanup calls and holds the reports the test sends. The test bed hands the fake to the
 * window before start-up; after that, the window's timer takes the reports, and the pedal test
 * dialog colours one box per pedal as they arrive. InPedalTest reaches that modal dialog through a
 * zero-delay timer queued before the button click, because the click only returns once the dialog
 * has closed.
 */
#include "FakePie.h"
#include "MainWindowStart.h"
#include "OptionPanel.h"
#include "StringTable.h"
#include "frmPedalTest.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Opens Test Foot Pedal, lets `look` see the dialog while it runs, then closes it.
void InPedalTest(frmMain &window, const std::function<void(frmPedalTest &)> &look)
{
    // The timer is queued before the click, which opens the dialog modally and returns only after
    // it closes, so the lambda runs inside the dialog's own event loop.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmPedalTest *>(QApplication::activeModalWidget());
        if (dialog) {
            look(*dialog);
            looked = true;
            dialog->close();
        }
    });
    QTest::mouseClick(window.Options().cmdPedalDiagnose, Qt::LeftButton);
    // False when no pedal test dialog was the active modal widget as the timer fired; QVERIFY then
    // records the failure and returns from this helper only.
    QVERIFY(looked);
}

QColor BoxColor(const QLabel *box)
{
    // A box's fill is its palette's Window colour: white while idle, green while its pedal is held
    // down.
    return box->palette().color(QPalette::Window);
}

} // namespace

class FootPedalDeskTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_bed = std::make_unique<DeskTestBed>(); }
    void cleanup() { m_bed.reset(); }

    void startup_opensThePedalAndTheTimerDrainsIt()
    {
        auto device = std::make_shared<FakePie>();
        m_bed->pedalLibrary = device;
        frmMain &window = m_bed->startWindow();
        // Start-up makes exactly one setup call, recorded with the value 7; close must clean up
        // that same value.
        QCOMPARE(device->setUp, QList<qint32>{7});
        device->send(2);
        device->send(0);
        // The reports drain with no prompter running, so the main window's timer is what reads
        // them.
        QTRY_VERIFY(device->reports.empty()); // taken while no prompt runs
        // Bypassing the quit question lets close go through and clean the device up.
        window.SetBypassQuit(true);
        window.close();
        QCOMPARE(device->cleanedUp, QList<qint32>{7});
    }

    void pedalTest_lightsTheBoxOfThePedalDown()
    {
        auto device = std::make_shared<FakePie>();
        m_bed->pedalLibrary = device;
        frmMain &window = m_bed->startWindow();
        InPedalTest(window, [&device](frmPedalTest &dialog) {
            QCOMPARE(dialog.windowTitle(), LoadLocalizedString(64));
            // With a readable pedal the status label stays hidden; it shows only in the failure
            // cases below.
            QVERIFY(!dialog.lblStatus->isVisible());
            const auto boxes = dialog.Boxes();
            QVERIFY(boxes[1]->width() > boxes[0]->width());
            for (const QLabel *box : boxes)
                QCOMPARE(BoxColor(box), QColor(Qt::white));
            // A report of 4 lights the third box and leaves the first one white; a report of 0
            // turns it white again. The checks retry until the colour arrives.
            device->send(4);
            QTRY_COMPARE(BoxColor(boxes[2]), QColor(Qt::green));
            QCOMPARE(BoxColor(boxes[0]), QColor(Qt::white));
            device->send(0);
            QTRY_COMPARE(BoxColor(boxes[2]), QColor(Qt::white));
        });
    }

    void pedalTest_saysWhyThereIsNoPedal_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("message");
        QTest::addRow("none connected") << false << 1008;
        QTest::addRow("not readable") << true << 1009;
    }
    void pedalTest_saysWhyThereIsNoPedal()
    {
        QFETCH(bool, found);
        QFETCH(int, message);
        auto device = std::make_shared<FakePie>();
        // A device that is found but fails its setup and a device list that is empty give two
        // different status texts.
        if (found)
            device->setupResult = -1; // no permission to read it
        else
            device->devices.clear();
        m_bed->pedalLibrary = device;
        frmMain &window = m_bed->startWindow();
        InPedalTest(window, [message](frmPedalTest &dialog) {
            QVERIFY(dialog.lblStatus->isVisible());
            QCOMPARE(dialog.lblStatus->text(), LoadLocalizedString(message));
        });
        // The reason appears only in the dialog's status label; start-up showed no message about
        // it.
        QVERIFY(m_bed->dialogs.shown.isEmpty()); // start-up said nothing about it
    }

private:
    std::unique_ptr<DeskTestBed> m_bed;
};

QTEST_MAIN(FootPedalDeskTest)
#include "tst_footpedal.moc"
