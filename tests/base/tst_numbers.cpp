/*
 * Tests for the low-level helpers. It checks how `ReadNumber` and `ReadInteger` pull a number from
 * the front of a text, the single form of an error message, and that the demo cipher undoes
 * itself. None of these tests depends on another.
 */
#include "DemoCipher.h"
#include "KorvaError.h"
#include "numbers.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_takesTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addRow("plain") << u"24"_s << 24.0;
        QTest::addRow("leading blanks") << u"   36"_s << 36.0;
        // Blanks between digits are skipped, so "1 2 3" reads as 123, while "4 x 5" stops at the
        // "x" and gives 4.
        QTest::addRow("blanks inside") << u"1 2 3"_s << 123.0;
        QTest::addRow("trailing text") << u"12pt"_s << 12.0;
        QTest::addRow("fraction") << u"12.5"_s << 12.5;
        QTest::addRow("leading point") << u".5"_s << 0.5;
        QTest::addRow("negative") << u"-7"_s << -7.0;
        QTest::addRow("exponent") << u"1.5E3"_s << 1500.0;
        // "D" is accepted as an exponent mark alongside "E", so "2d2" means 2×10² = 200.
        QTest::addRow("D exponent") << u"2d2"_s << 200.0;
        // An exponent mark with no digits after it is ignored, leaving 3.
        QTest::addRow("bare exponent mark") << u"3e"_s << 3.0;
        // Text with no digits, including a sign on its own, gives 0 rather than an error.
        QTest::addRow("empty") << QString() << 0.0;
        QTest::addRow("no number") << u"Speed"_s << 0.0;
        QTest::addRow("sign only") << u"-"_s << 0.0;
        QTest::addRow("second number ignored") << u"4 x 5"_s << 4.0;
    }
    void readNumber_takesTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ReadNumber(text), expected);
    }

    // Exact halves go to the even neighbour: 12.5→12, 13.5→14, -2.5→-2, 0.5→0. Anything past a
    // half, such as 2.51, rounds to 3, and values outside the `int` range are clamped to its
    // limits.
    void readInteger_roundsHalvesToEven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addRow("12.5") << u"12.5"_s << 12;
        QTest::addRow("13.5") << u"13.5"_s << 14;
        QTest::addRow("-2.5") << u"-2.5"_s << -2;
        QTest::addRow("0.5") << u"0.5"_s << 0;
        QTest::addRow("2.51") << u"2.51"_s << 3;
        QTest::addRow("too large") << u"1e12"_s << std::numeric_limits<int>::max();
        QTest::addRow("too small") << u"-1e12"_s << std::numeric_limits<int>::min();
    }
    void readInteger_roundsHalvesToEven()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(ReadInteger(text), expected);
    }

    void errorText_hasTheOneForm()
    {
        const KorvaError error{KorvaError::FileNotFound, u"File not found"_s};
        // The message form is "Error : ", then the number, a blank and the description.
        // `FileNotFound` has the number 53.
        QCOMPARE(error.messageText(), u"Error : 53 File not found"_s);
    }

    void demoCipher_isItsOwnInverse()
    {
        const QByteArray script = QByteArrayLiteral("{\\rtf1\\ansi Welcome to Korva 2.33\\par}");
        const QByteArray enciphered = ApplyDemoCipher(script);
        // The enciphered bytes must no longer contain the plain word, so the cipher is not the
        // identity.
        QVERIFY(!enciphered.contains("Korva"));
        QCOMPARE(ApplyDemoCipher(enciphered), script);
        // Empty input stays empty.
        QCOMPARE(ApplyDemoCipher(QByteArray()), QByteArray());
    }
};

// `QTEST_APPLESS_MAIN` creates no application object, because these functions need none.
QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
