/*
 * Tests `ReadControllerProfile`. It takes an `IniFile`, a list of action names and a predicate
 * that decides what counts as a stroke, and returns one stroke per action in list order, an
 * optional sensitivity and a list of problems. The rows check that whatever can be read is kept
 * and that each missing or refused item adds one problem.
 */
#include "ControllerProfile.h"
#include "IniFile.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order of these names is the order of the `strokes` list each row expects.
const QStringList kActions{u"StartStopScroll"_s, u"IncreaseScrollSpeed"_s, u"EnterLeaveScroll"_s};

// A stroke here: a mode, the separator 0xFE, and something after it.
bool IsStroke(const QString &stroke)
{
    const qsizetype separator = stroke.indexOf(QChar(0xFE));
    // `separator > 0` needs a mode before the separator, and the second check needs text after it.
    // For example, "KEYBOARD\xFE" alone fails.
    return separator > 0 && separator + 1 < stroke.size();
}

} // namespace

class ControllerProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void profile_givesWhatItCan_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("strokes");
        QTest::addColumn<int>("sensitivity"); // 0: none
        QTest::addColumn<int>("problems");
        // Written on Windows: code page 1252, CR LF, the separator bytes 0xFE, 0xFD, 0xFC.
        const QByteArray strokes = "[Action]\r\nStartStopScroll=MOUSE\xFELeft Click\r\n"
                                   "IncreaseScrollSpeed=KEYBOARD\xFE"
                                   "Ctrl\xFCUp\xFD"
                                   "Ctrl\xFCUp\r\n"
                                   "EnterLeaveScroll=KEYBOARD\xFE"
                                   "Escape\r\n";
        // Read as code page 1252, the bytes 0xFE, 0xFD and 0xFC become U+00FE, U+00FD and U+00FC,
        // so the expected strokes use those code points.
        const QStringList all{u"MOUSE\u00FELeft Click"_s, u"KEYBOARD\u00FECtrl\u00FCUp\u00FDCtrl\u00FCUp"_s,
                              u"KEYBOARD\u00FEEscape"_s};
        // Only a sensitivity of 3 is accepted among these rows. A missing value, 5, 2.5 or "high"
        // each leave no sensitivity and one problem, while the strokes are still read.
        QTest::addRow("whole") << strokes + "MultiKeySensitivity=3\r\n" << all << 3 << 0;
        QTest::addRow("no sensitivity") << strokes << all << 0 << 1;
        QTest::addRow("sensitivity 5") << strokes + "MultiKeySensitivity=5\r\n" << all << 0 << 1;
        QTest::addRow("sensitivity 2.5") << strokes + "MultiKeySensitivity=2.5\r\n" << all << 0 << 1;
        QTest::addRow("sensitivity junk") << strokes + "MultiKeySensitivity=high\r\n" << all << 0 << 1;
        // "Left Click" has no separator and "KEYBOARD\xFE" has nothing after it, so `IsStroke`
        // refuses both. "IncreaseScrollSpeed" is absent, which makes three problems, yet
        // sensitivity 1 is still read.
        QTest::addRow("a stroke missing, one malformed")
            << "[Action]\nStartStopScroll=Left Click\nEnterLeaveScroll=KEYBOARD\xFE\nMultiKeySensitivity=1\n"_ba
            << QStringList{QString(), QString(), QString()} << 1 << 3;
        // From 16 bytes of binary junk none of the three strokes and no sensitivity can be read,
        // which gives four problems.
        QTest::addRow("binary junk") << QByteArray("\0\x01\xFF[Act\0ion]\x02=\xFE", 16)
                                     << QStringList{QString(), QString(), QString()} << 0 << 4;
    }
    void profile_givesWhatItCan()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, strokes);
        QFETCH(int, sensitivity);
        QFETCH(int, problems);
        const ControllerProfile profile = ReadControllerProfile(IniFile(file), kActions, IsStroke);
        QCOMPARE(profile.strokes, strokes);
        // `value_or(0)` turns a missing sensitivity into the 0 that the rows use for "none".
        QCOMPARE(profile.sensitivity.value_or(0), sensitivity);
        QCOMPARE(profile.problems.size(), problems);
    }
};

QTEST_GUILESS_MAIN(ControllerProfileTest)
#include "tst_controllerprofile.moc"
