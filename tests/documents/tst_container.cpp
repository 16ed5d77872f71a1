/*
 * Tests the document container. Its layout is a 4-byte little-endian length, the RTF bytes, a
 * second 4-byte length and the session bytes. A built container must parse back into the same
 * parts. A malformed one must give a `KorvaError` whose number tells a shortage of data (62) from
 * a bad length (321), and whose description ends with the file name passed to the parser.
 */
#include "DocumentContainer.h"

#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Gives the four little-endian bytes of a container length. For example, 8 becomes 08 00 00 00.
QByteArray Length(qint32 value)
{
    const auto little = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&little), 4);
}

} // namespace

class DocumentContainerTest : public QObject
{
    Q_OBJECT

private slots:
    void build_laysThePartsOutWithTheirLengths()
    {
        const QByteArray rtf = "{\\rtf1\\ansi Good evening.}";
        const QByteArray session = "[General]\r\nSpeed=4\r\n";
        const QByteArray data = BuildDocumentContainer(rtf, session).value();
        // The 8 is the two 4-byte length fields.
        QCOMPARE(data.size(), 8 + rtf.size() + session.size());
        QCOMPARE(qFromLittleEndian<qint32>(data.constData()), rtf.size());
        QCOMPARE(data.sliced(4, rtf.size()), rtf);
        // The second length is what remains after both lengths and the RTF, which is the size of
        // the session.
        QCOMPARE(qFromLittleEndian<qint32>(data.constData() + 4 + rtf.size()), data.size() - rtf.size() - 8);
        QCOMPARE(data.sliced(8 + rtf.size()), session);

        const auto parts = std::get<DocumentContainer>(ParseDocumentContainer(data, u"show.kvd"_s));
        QCOMPARE(parts.rtf, rtf);
        QCOMPARE(parts.session, session);
    }

    // A first length of 0 is refused with 321, but a second length of 0 is accepted, as
    // `parse_acceptsAnEmptySession` shows. Negative lengths give 321, and lengths that run past
    // the data give 62.
    void parse_refusesLengthsThatDoNotFit_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("number");
        const QByteArray rtf = "{\\rtf1 x}";
        QTest::addRow("empty") << QByteArray() << 62;
        QTest::addRow("three bytes") << "\x08\0\0"_ba << 62;
        QTest::addRow("first length 0") << QByteArray(Length(0) + Length(0)) << 321;
        QTest::addRow("first length negative") << QByteArray(Length(-5) + rtf) << 321;
        QTest::addRow("first length beyond the file") << QByteArray(Length(1000) + rtf + Length(0)) << 62;
        // 4 + 2147483647 would overflow a 32-bit `int`. The row requires this length to be refused
        // as running past the file rather than wrapping round.
        QTest::addRow("first length at the int limit") << QByteArray(Length(2147483647) + rtf) << 62;
        QTest::addRow("no second length") << QByteArray(Length(8) + rtf) << 62;
        QTest::addRow("second length cut") << QByteArray(Length(8) + rtf + "\x02\0"_ba) << 62;
        QTest::addRow("second length negative") << QByteArray(Length(8) + rtf + Length(-1)) << 321;
        QTest::addRow("second length beyond the file")
            << QByteArray(Length(8) + rtf + Length(20) + "[General]"_ba) << 62;
    }
    void parse_refusesLengthsThatDoNotFit()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, number);
        const auto parsed = ParseDocumentContainer(data, u"/shows/evening.kvd"_s);
        QVERIFY(std::holds_alternative<KorvaError>(parsed));
        const KorvaError &failure = std::get<KorvaError>(parsed);
        QCOMPARE(failure.number, number);
        QVERIFY(failure.description.endsWith(u"/shows/evening.kvd"_s));
    }

    void parse_acceptsAnEmptySession()
    {
        const auto parts =
            std::get<DocumentContainer>(ParseDocumentContainer(QByteArray(Length(3) + "abc" + Length(0)), {}));
        QCOMPARE(parts.rtf, "abc"_ba);
        QVERIFY(parts.session.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DocumentContainerTest)
#include "tst_container.moc"
