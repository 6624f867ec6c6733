/*
 * Tests the chain that turns an indicator's bytes into a live weight reading. IndicatorFrames
 * splits a byte stream into frames, and IndicatorCut takes a weighbridge's cut and conversion from
 * its port and other rows. IndicatorNumber decides whether a cut is a number. IndicatorLink ties
 * these to a serial port or a TCP socket and emits reading, noReading and problemChanged. Serial
 * tests drive COMn through a PortPair in the station folder, TCP tests through a local QTcpServer,
 * and frames come from IndicatorSim.
 */
#include "db/Sql.h"
#include "domain/devices/IndicatorCut.h"
#include "domain/devices/IndicatorFrames.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/IndicatorNumber.h"
#include "support/PortPair.h"
#include "support/StatementCount.h"
#include "support/TestStation.h"

#include "FrameGenerator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using IndicatorSim::Format;
// Lets Format be used as a QTest data column.
Q_DECLARE_METATYPE(IndicatorSim::Format)

namespace {
// Port row 1 set for the frames of one format, read as sent.
void useFormat(Format format, int threshold = 0)
{
    // cutOf gives where the weight sits in a frame of this format. Its start and length go to
    // startstring and endstring, and the threshold goes to lenstr.
    const IndicatorSim::Cut cut = IndicatorSim::cutOf(format);
    Sql::run(QStringLiteral("update port set startstring = ?, endstring = ?, lenstr = ?, rth = 1 where ID = 1"),
             {cut.start, cut.length, threshold});
    // ton = 1 with revstring = 0 reads the cut as sent, with no reversal and no scaling.
    Sql::run(QStringLiteral("update other set ton = 1, revstring = 0 where ID = 1"));
}

// Gives an empty string before the first signal, so QTRY comparisons can start before any reading
// arrives.
QString lastReading(const QSignalSpy &spy) { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); }
}

class IndicatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Blanks, a sign, digits and one point make a reading, as the indicators pad and sign their
    // weights; anything else in the cut is line noise or a status, and no reading.
    void numberReader_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("hasNumber");
        QTest::addColumn<double>("value");
        // Leading zeros and blanks drop out of the value, so "  012340" reads as 12340.
        QTest::newRow("leading blanks and zeros") << "  012340" << true << 12340.0;
        QTest::newRow("sign and zeros") << "-00120" << true << -120.0;
        QTest::newRow("sign apart from the digits") << "-   120" << true << -120.0;
        QTest::newRow("plus") << "+012345" << true << 12345.0;
        QTest::newRow("trailing blanks") << "12340  " << true << 12340.0;
        QTest::newRow("decimal point") << "  123.45" << true << 123.45;
        // A valid number followed by a unit is still no reading, because read never returns part
        // of a cut.
        QTest::newRow("unit") << "  012340kg" << false << 0.0;
        QTest::newRow("junk after a digit") << " 8\x9c\x11~" << false << 0.0;
        QTest::newRow("blanks inside") << "1 2 3" << false << 0.0;
        QTest::newRow("second point") << "1.2.3" << false << 0.0;
        // A point must have digits on both sides.
        QTest::newRow("point without digits after it") << "12." << false << 0.0;
        QTest::newRow("exponent") << "1.5E2" << false << 0.0;
        QTest::newRow("hex") << "&H1F" << false << 0.0;
        // Only the blank counts as padding, so a tab or a carriage return makes the cut no number.
        QTest::newRow("tab") << "\t12" << false << 0.0;
        QTest::newRow("sign alone") << "-   " << false << 0.0;
        QTest::newRow("no digits") << "kg" << false << 0.0;
        QTest::newRow("overload") << "^^^^^^^" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("carriage return") << "\r12" << false << 0.0;
    }

    void numberReader()
    {
        QFETCH(QString, cut);
        QFETCH(bool, hasNumber);
        QFETCH(double, value);
        // read gives a value only when the whole cut fits the pattern, and nullopt otherwise.
        const std::optional<double> v = IndicatorNumber::read(cut);
        QCOMPARE(v.has_value(), hasNumber);
        if (hasNumber)
            QCOMPARE(*v, value);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("reading");
        // With ton on, the cut is taken as sent even when nodecimal is 1. With ton off, nodecimal
        // n divides by 10 to the n, so "012345" with 2 reads as 123.45.
        const QString asSent = QStringLiteral("ton = 1, revstring = 0, nodecimal = 1");
        const QString reversed = QStringLiteral("ton = 0, revstring = 1, nodecimal = 1");
        const QString scaled = QStringLiteral("ton = 0, revstring = 0, nodecimal = %1");
        // Start is counted from 1: in "+012345 kg", six characters from position 2 give "012345",
        // which reads as 12345.
        QTest::newRow("as sent") << asSent << 2 << 6 << QByteArray("+012345 kg") << "12345";
        // "543210" is read backwards as "012345", which gives 12345.
        QTest::newRow("reversed") << reversed << 1 << 6 << QByteArray("543210 kg") << "12345";
        QTest::newRow("scaled 1") << scaled.arg(1) << 1 << 6 << QByteArray("012345") << "1234.5";
        QTest::newRow("scaled 2") << scaled.arg(2) << 1 << 6 << QByteArray("012345") << "123.45";
        QTest::newRow("scaled 3") << scaled.arg(3) << 1 << 6 << QByteArray("012345") << "12.345";
        // Five characters from position 5 of "ABCD12340XYZ" give "12340", so endstring is a
        // length, not an end position.
        QTest::newRow("length is a length") << asSent << 5 << 5 << QByteArray("ABCD12340XYZ") << "12340";
        QTest::newRow("cut without digits") << asSent << 1 << 3 << QByteArray("ABC123") << "";
        QTest::newRow("unit inside the cut") << asSent << 2 << 9 << QByteArray("+012345 kg") << "";
        // A cut that runs past the end of the frame gives no reading rather than a shorter cut.
        QTest::newRow("cut past the frame") << asSent << 3 << 9 << QByteArray("  1234") << "";
        QTest::newRow("start below 1") << asSent << 0 << 6 << QByteArray("012345") << "";
        // A Null decimal count gives no reading, and so does 4.
        QTest::newRow("decimals Null") << QStringLiteral("ton = 0, revstring = 0, nodecimal = NULL") << 1 << 6
                                       << QByteArray("012345") << "";
        QTest::newRow("decimals 4") << scaled.arg(4) << 1 << 6 << QByteArray("012345") << "";
        // Null switches count as off, so the scaling by nodecimal applies.
        QTest::newRow("switches Null read as off") << QStringLiteral("ton = NULL, revstring = NULL, nodecimal = 2") << 1
                                                   << 6 << QByteArray("012345") << "123.45";
    }

    void conversions()
    {
        QFETCH(QString, settings);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, frame);
        QFETCH(QString, reading);
        TestStation station;
        // These cases use weighbridge 2, that is, port and other rows with ID 2.
        WB_SQL(QStringLiteral("update other set %1 where ID = 2").arg(settings));
        WB_SQL(QStringLiteral("update port set startstring = ?, endstring = ? where ID = 2"), start, length);
        const std::optional<IndicatorCut> cut = IndicatorCut::forWeighbridge(QStringLiteral("2"));
        // No cut settings and a cut that reads nothing both end up as an empty string here.
        const std::optional<QString> got = cut ? cut->reading(frame) : std::nullopt;
        QCOMPARE(got.value_or(QString()), reading);
    }

    void missingRowsGiveNoSettings()
    {
        TestStation station;
        // The weighbridge is named by the text of a port row's ID. No row 7 and an empty name both
        // give no settings, and so does deleting port row 1.
        QVERIFY(IndicatorCut::forWeighbridge(QStringLiteral("1")));
        QVERIFY(!IndicatorCut::forWeighbridge(QStringLiteral("7")));
        QVERIFY(!IndicatorCut::forWeighbridge(QString()));
        WB_SQL(QStringLiteral("delete from port where ID = 1"));
        QVERIFY(!IndicatorCut::forWeighbridge(QStringLiteral("1")));
    }

    // The frames a push returns come without their last two bytes, the line end seen in the last
    // case.
    void framesFromAGarbledStream()
    {
        const QByteArray one = IndicatorSim::frame(Format::StxSign, 12340);
        const QByteArray two = IndicatorSim::frame(Format::StxSign, 12350);
        IndicatorFrames frames;
        // The port opened in the middle of a frame: its tail is no frame.
        QCOMPARE(frames.push(one.mid(6) + two), QList<QByteArray>{two.chopped(2)});
        // Split across reads, then several in one read.
        QVERIFY(frames.push(one.left(5)).isEmpty());
        QCOMPARE(frames.push(one.mid(5)), QList<QByteArray>{one.chopped(2)});
        QCOMPARE(frames.push(one + two).size(), 2);
        // A stream without any boundary: each read is one frame.
        IndicatorFrames plain;
        QCOMPARE(plain.push("+012345 kg"), QList<QByteArray>{"+012345 kg"});
        // One whole frame as the first read is taken.
        IndicatorFrames fresh;
        QCOMPARE(fresh.push("+012345 kg\r\n"), QList<QByteArray>{"+012345 kg"});
    }

    // Each family through the cut the simulator gives for it, the default family through the port row
    // as delivered: a weight below zero reads as one. The reversed family sends its sign last and is
    // read with the reversed-string setting; the stx-status family's sign is a bit that no cut reads.
    void serialReadingForEachFormat_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<int>("sign");
        // Adds each family twice, once with a positive weight and once with a negative one.
        const auto bothSigns = [](const char *name, Format format, bool delivered = false) {
            QTest::newRow(name) << format << delivered << 1;
            QTest::addRow("%s, below zero", name) << format << delivered << -1;
        };
        bothSigns("stx sign, delivered settings", Format::StxSign, true);
        bothSigns("comma", Format::Comma);
        // Only a positive weight here, since this family's sign is a bit that no cut reads.
        QTest::newRow("stx status") << Format::StxStatus << false << 1;
        bothSigns("xor check", Format::XorCheck);
        bothSigns("reversed", Format::Reversed);
    }

    void serialReadingForEachFormat()
    {
        QFETCH(Format, format);
        QFETCH(bool, delivered);
        QFETCH(int, sign);
        TestStation station;
        PortPair pair(station.folder(), 1);
        QVERIFY(pair.isReady());
        if (delivered) {
            // With the delivered settings nothing is changed, so port row 1 must already hold this
            // family's cut.
            const std::optional<IndicatorCut> cut = IndicatorCut::forWeighbridge(QStringLiteral("1"));
            QVERIFY(cut);
            QCOMPARE(cut->start, IndicatorSim::cutOf(format).start);
            QCOMPARE(cut->length, IndicatorSim::cutOf(format).length);
        } else {
            useFormat(format);
        }
        // Run after useFormat has set revstring off, this switches the reversed family to reading
        // the cut backwards.
        if (format == Format::Reversed)
            WB_SQL(QStringLiteral("update other set ton = 0, revstring = 1 where ID = 1"));
        const QString first = QString::number(sign * 12340);
        const QString second = QString::number(sign * 12360);
        IndicatorLink link;
        QVERIFY2(link.openSerial(), qPrintable(link.serialPort().error()));
        QSignalSpy readings(&link, &IndicatorLink::reading);
        // Garbage, a frame split in pieces, then two frames in one write.
        QVERIFY(pair.send(IndicatorSim::garbage(7)));
        // The frame goes out in four pieces 20 ms apart, so the link sees partial frames between
        // reads.
        for (const QByteArray &piece : IndicatorSim::splitAcrossReads(IndicatorSim::frame(format, sign * 12340), 4)) {
            QVERIFY(pair.send(piece));
            QTest::qWait(20);
        }
        // Bytes after a frame's end (a checksum) are no frame without a weight.
        QSignalSpy lost(&link, &IndicatorLink::noReading);
        QVERIFY(pair.send(IndicatorSim::frame(format, sign * 12340) + IndicatorSim::frame(format, sign * 12360)));
        QTRY_COMPARE(lastReading(readings), second);
        QVERIFY(pair.send(IndicatorSim::frame(format, sign * 12360)));
        QTest::qWait(100);
        // No noReading came while all of this was read, so the bytes after each frame never ended
        // the reading.
        QCOMPARE(lost.count(), 0);
        // Every reading is one of the two weights, so neither the garbage nor a partial frame gave
        // another number.
        for (const QList<QVariant> &r : readings)
            QVERIFY2(r.at(0).toString() == first || r.at(0).toString() == second, qPrintable(r.at(0).toString()));
    }

    // A reading stays current while frames with a weight keep coming, and ends with a frame whose
    // weight is no number, with silence, or with another weighbridge; the newest frame decides. Line
    // noise never gives a reading, not even a digit in junk.
    void readingEnds_data()
    {
        QTest::addColumn<QByteArray>("frames");   // sent five times, 100 ms apart
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("neverEnded");
        const QByteArray good = IndicatorSim::frame(Format::StxSign, 12360);
        const QByteArray overload("\x02 ^^^^^^^KGG O\r\n");
        QTest::newRow("frames keep coming") << good << false << false;
        QTest::newRow("overload frames") << overload << true << false;
        QTest::newRow("blank weight") << QByteArray("\x02        KGG \r\n") << true << false;
        QTest::newRow("a weight after the overload") << overload + good << false << false;
        QTest::newRow("silence") << QByteArray() << true << false;
        QTest::newRow("random bytes") << IndicatorSim::garbage(300, 22) << true << false;
        QTest::newRow("a digit in junk") << QByteArray("\x02 8\x9c\x11~#$\x01KGG \r\n") << true << false;
    }

    void readingEnds()
    {
        QFETCH(QByteArray, frames);
        QFETCH(bool, ends);
        QFETCH(bool, neverEnded);
        TestStation station;
        PortPair pair(station.folder(), 1);
        useFormat(Format::StxSign);
        IndicatorLink link;
        // A reading lapses after 300 ms without a frame that has a weight. Sends 100 ms apart stay
        // within that limit, while silence for the whole loop does not.
        link.setSilenceLimit(300);
        QVERIFY(link.openSerial());
        QStringList events;
        connect(&link, &IndicatorLink::reading, &link, [&](const QString &r) { events << r; });
        connect(&link, &IndicatorLink::noReading, &link, [&] { events << QStringLiteral("none"); });
        // A good reading comes first, so that there is a reading to end.
        QVERIFY(pair.send(IndicatorSim::frame(Format::StxSign, 12340)));
        QTRY_COMPARE(events, QStringList{QStringLiteral("12340")});
        for (int i = 0; i < 5; ++i) {
            if (!frames.isEmpty())
                QVERIFY(pair.send(frames));
            QTest::qWait(100);
        }
        QTest::qWait(100);
        // The newest event tells whether the reading ended.
        QCOMPARE(events.last() == QLatin1String("none"), ends);
        for (const QString &e : std::as_const(events))
            QVERIFY2(e == QLatin1String("12340") || e == QLatin1String("12360") || e == QLatin1String("none"),
                     qPrintable(events.join(QLatin1Char(' '))));
        if (neverEnded)
            QVERIFY(!events.contains(QStringLiteral("none")));

        // Another weighbridge: what the first scale showed is no reading of the second.
        link.setWeighbridge(QStringLiteral("2"));
        QCOMPARE(events.last(), QStringLiteral("none"));
    }

    void thresholdHoldsBytesBack()
    {
        TestStation station;
        PortPair pair(station.folder(), 1);
        // A threshold of 16 in lenstr holds bytes back until more than 16 are waiting.
        useFormat(Format::StxSign, 16);
        IndicatorLink link;
        QVERIFY(link.openSerial());
        QSignalSpy readings(&link, &IndicatorLink::reading);
        const QByteArray f = IndicatorSim::frame(Format::StxSign, 5000);   // 15 bytes: not more than 16
        QVERIFY(pair.send(f));
        // After 300 ms with 15 bytes waiting, there is still no reading.
        QTest::qWait(300);
        QVERIFY(readings.isEmpty());
        QVERIFY(pair.send(f));   // 28 bytes now
        QTRY_COMPARE(lastReading(readings), QStringLiteral("5000"));
    }

    // A port that does not open is tried again, and the words under the live display say why each try
    // fails as things stand then; they go once the port opens.
    void serialPortWordsFollowEachTry()
    {
        TestStation station;
        useFormat(Format::StxSign);
        // The link looks for COM1 at ports/COM1 in the station folder.
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("ports")));
        const QString com1 = station.path(QStringLiteral("ports/COM1"));
        {
            // A plain file opens, but the serial settings cannot be applied to it, hence the ioctl
            // error.
            QFile plain(com1);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        IndicatorLink link;
        link.setRetryInterval(100);
        QStringList problems;
        connect(&link, &IndicatorLink::problemChanged, &link, [&](const QString &p) { problems << p; });
        QVERIFY(!link.openSerial());
        QCOMPARE(link.problem(), QStringLiteral("COM1 could not be opened: Inappropriate ioctl for device"));
        QVERIFY(QFile::remove(com1));
        // A link to a file that does not exist makes the next try, 100 ms later, fail with "No
        // such file or directory".
        QVERIFY(QFile::link(com1 + QStringLiteral(".none"), com1));
        QTRY_COMPARE(link.problem(), QStringLiteral("COM1 could not be opened: No such file or directory"));

        // A working pair on COM1 lets the next retry open the port.
        PortPair pair(station.folder(), 1);
        QVERIFY(pair.isReady());
        QTRY_VERIFY(link.serialPort().PortOpen());
        QSignalSpy readings(&link, &IndicatorLink::reading);
        QVERIFY(pair.send(IndicatorSim::frame(Format::StxSign, 500)));
        QTRY_COMPARE(lastReading(readings), QStringLiteral("500"));
        QCOMPARE(link.problem(), QString());
        // Each change of the words is emitted once, ending with the empty string when the port
        // opened.
        QCOMPARE(problems,
                 (QStringList{QStringLiteral("COM1 could not be opened: Inappropriate ioctl for device"),
                              QStringLiteral("COM1 could not be opened: No such file or directory"), QString()}));

        // Lost, then tried again: the loss's words give way to the tries'.
        pair.unplug();
        QTRY_COMPARE(link.problem(),
                     QStringLiteral("COM1 was lost: it could not be opened again (No such file or directory)"));
        QCOMPARE(problems.at(3), QStringLiteral("COM1 was lost: the device is gone (Input/output error)"));
    }

    void weighbridgeChangeOpensItsOwnPort()
    {
        TestStation station;
        PortPair first(station.folder(), 1);
        PortPair second(station.folder(), 2);
        useFormat(Format::Comma);
        const IndicatorSim::Cut cut = IndicatorSim::cutOf(Format::Comma);
        // Port row 2 uses the same comma cut, with threshold 0.
        WB_SQL(QStringLiteral("update port set startstring = ?, endstring = ?, lenstr = 0 where ID = 2"), cut.start,
               cut.length);
        WB_SQL(QStringLiteral("update other set ton = 1 where ID = 2"));
        IndicatorLink link;
        QVERIFY(link.openSerial());
        link.setWeighbridge(QStringLiteral("2"));
        // Opening again after the change opens COM2, the port of row 2.
        QVERIFY(link.openSerial());
        QCOMPARE(link.serialPort().CommPort(), 2);
        QSignalSpy readings(&link, &IndicatorLink::reading);
        QVERIFY(first.send(IndicatorSim::frame(Format::Comma, 111)));
        QVERIFY(second.send(IndicatorSim::frame(Format::Comma, 222)));
        QTRY_COMPARE(lastReading(readings), QStringLiteral("222"));
        // The frame on COM1 gave no reading, so only the second port is read.
        QCOMPARE(readings.size(), 1);
        // A number that no port row has: the port is reopened as it was.
        link.setWeighbridge(QStringLiteral("9"));
        QVERIFY(link.openSerial());
        QCOMPARE(link.serialPort().CommPort(), 2);
    }

    // The delivered cut reads the default frame, sign and all.
    void tcpIndicator()
    {
        TestStation station;
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        IndicatorLink link;
        // A port that is not a number, or one above 65535, is refused without starting a
        // connection.
        QVERIFY(!link.connectTcp(QStringLiteral("127.0.0.1"), QStringLiteral("port")));
        QVERIFY(!link.connectTcp(QStringLiteral("127.0.0.1"), QStringLiteral("70000")));
        QVERIFY(!link.tcpBusy());
        QVERIFY(link.connectTcp(QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
        QVERIFY(server.waitForNewConnection(5000));
        QTcpSocket *peer = server.nextPendingConnection();
        QTRY_VERIFY(link.tcpConnected());
        // A second connect while one link is up is refused.
        QVERIFY(!link.connectTcp(QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
        QSignalSpy readings(&link, &IndicatorLink::reading);
        peer->write(IndicatorSim::frame(Format::StxSign, 1234));
        peer->flush();
        // The cut reaches the live reading as it stands.
        QTRY_COMPARE(lastReading(readings), QStringLiteral("    1234"));
        peer->write(IndicatorSim::frame(Format::StxSign, -120));
        QTRY_COMPARE(lastReading(readings), QStringLiteral("-    120"));
    }

    // A server that is not there yet, that drops in the middle of a weighing and that comes back:
    // each is named with host and port, the weight shown goes, and the link is made again by itself.
    void tcpIndicatorLateDroppedAndBack()
    {
        TestStation station;
        // estart and eend set the TCP cut. eend is read as a length: seven characters from
        // position 3 give "   1234".
        WB_SQL(QStringLiteral("update other set estart = 3, eend = 7 where ID = 1"));
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        // Closing the server leaves a port where nothing listens, so the first try is refused.
        server.close();
        const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
        IndicatorLink link;
        link.setRetryInterval(100);
        QStringList problems;
        connect(&link, &IndicatorLink::problemChanged, &link, [&](const QString &p) { problems << p; });
        QSignalSpy readings(&link, &IndicatorLink::reading);
        QSignalSpy ended(&link, &IndicatorLink::noReading);

        QVERIFY(link.connectTcp(QStringLiteral("127.0.0.1"), QString::number(port)));
        QTRY_COMPARE(link.problem(), address + QStringLiteral(" could not be opened: Connection refused"));
        // Listening again on the same port lets the link's own retry connect, with no new call
        // from the test.
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QTRY_VERIFY(server.hasPendingConnections());
        std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
        QTRY_VERIFY(link.tcpConnected());
        QCOMPARE(link.problem(), QString());   // the words go once the link is made
        peer->write(IndicatorSim::frame(Format::StxSign, 1234));
        QTRY_COMPARE(lastReading(readings), QStringLiteral("   1234"));

        const qsizetype endedBefore = ended.count();
        server.close();
        peer->close();
        QTRY_VERIFY(problems.contains(address + QStringLiteral(" was lost: The remote host closed the connection")));
        // The drop ends the shown weight with exactly one noReading.
        QCOMPARE(ended.count(), endedBefore + 1);

        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QTRY_VERIFY(server.hasPendingConnections());
        peer.reset(server.nextPendingConnection());
        peer->write(IndicatorSim::frame(Format::StxSign, 2345));
        QTRY_COMPARE(lastReading(readings), QStringLiteral("   2345"));
        QCOMPARE(link.problem(), QString());

        // Let go by its owner, the link is not made again.
        link.disconnectTcp();
        // Three retry intervals pass with no new connection, so the retries have stopped.
        QTest::qWait(300);
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!link.tcpBusy());
    }

    // A link that is open, from the start or once back after a failure, while the indicator sends
    // nothing: the failure's words go as it opens, and once the reading has lapsed the words say that
    // the indicator sends nothing and how often it must send. They go with the first frame, and come
    // again after the next lapse.
    void anOpenLinkThatHearsNothingSaysSo_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<bool>("failsFirst");
        QTest::newRow("serial port") << false << false;
        QTest::newRow("serial port open after a plain file") << false << true;
        QTest::newRow("TCP link") << true << false;
        QTest::newRow("TCP link made after a refusal") << true << true;
    }

    void anOpenLinkThatHearsNothingSaysSo()
    {
        QFETCH(bool, tcp);
        QFETCH(bool, failsFirst);
        TestStation station;
        useFormat(Format::StxSign);
        IndicatorLink link;
        link.setSilenceLimit(300);
        link.setRetryInterval(100);
        QStringList events;   // readings, "none" for a lapse, and the words as they change
        const auto words = [](const QString &problem) { return QStringLiteral("words: ") + problem; };
        connect(&link, &IndicatorLink::reading, &link, [&](const QString &r) { events << r.trimmed(); });
        connect(&link, &IndicatorLink::noReading, &link, [&] { events << QStringLiteral("none"); });
        connect(&link, &IndicatorLink::problemChanged, &link, [&](const QString &p) { events << words(p); });

        std::unique_ptr<PortPair> pair;
        QTcpServer server;
        std::unique_ptr<QTcpSocket> peer;
        QString name;   // the link's, as the words give it
        QString failure;
        // In the refused case, the server is closed before the connect and listens again only
        // after the refusal is shown.
        if (tcp) {
            QVERIFY(server.listen(QHostAddress::LocalHost));
            const QString port = QString::number(server.serverPort());
            name = QStringLiteral("127.0.0.1:%1").arg(port);
            if (failsFirst) {
                server.close();
                failure = QStringLiteral("127.0.0.1:%1 could not be opened: Connection refused").arg(port);
            }
            QVERIFY(link.connectTcp(QStringLiteral("127.0.0.1"), port));
            if (failsFirst) {
                QTRY_COMPARE(link.problem(), failure);
                QVERIFY(server.listen(QHostAddress::LocalHost, quint16(port.toUInt())));
            }
            QTRY_VERIFY(server.hasPendingConnections());
            peer.reset(server.nextPendingConnection());
        } else {
            name = QStringLiteral("COM1");
            if (failsFirst) {
                QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("ports")));
                // A plain file at the port's path makes the first open fail. Once it is removed,
                // the pair below makes COM1 work.
                QFile plain(station.path(QStringLiteral("ports/COM1")));
                QVERIFY(plain.open(QIODevice::WriteOnly));
                QVERIFY(!link.openSerial());
                failure = QStringLiteral("COM1 could not be opened: Inappropriate ioctl for device");
                QCOMPARE(link.problem(), failure);
                QVERIFY(plain.remove());
            }
            pair = std::make_unique<PortPair>(station.folder(), 1);
            QVERIFY(pair->isReady());
            // After a failed first try, the link's own retry opens the port, so openSerial is
            // called only when nothing failed first.
            if (!failsFirst)
                QVERIFY(link.openSerial());
        }
        const auto send = [&](const QByteArray &bytes) {
            if (!tcp)
                return pair->send(bytes);
            return peer->write(bytes) == bytes.size() && peer->flush();
        };

        const QString silent = name
            + QStringLiteral(" is open but the indicator sends nothing: it must send continuously, "
                             "at least once a second");
        QTRY_COMPARE(link.problem(), silent);
        // After a failure, its words are cleared as the link opens, and the silence words follow.
        if (failsFirst)
            QCOMPARE(events.sliced(events.size() - 2), (QStringList{words({}), words(silent)}));
        else
            QCOMPARE(events, QStringList{words(silent)});

        events.clear();
        QVERIFY(send(IndicatorSim::frame(Format::StxSign, 500)));
        QTRY_VERIFY(events.contains(QStringLiteral("500")));
        QTRY_COMPARE(link.problem(), silent);
        // The frame clears the words and gives the reading. The lapse then gives "none", and the
        // silence words come back.
        QCOMPARE(events, (QStringList{words({}), QStringLiteral("500"), QStringLiteral("none"), words(silent)}));
    }

    // The cut and conversion are read when the link opens and when the control panel saves them: a
    // streaming indicator costs the database no statement, and a cut saved meanwhile is taken then.
    void aFrameCostsTheDatabaseNothing_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("serial, scaled from now on")
            << false << "update other set ton = 0, revstring = 0, nodecimal = 1 where ID = 1" << "12340" << "1234";
        QTest::newRow("serial, another cut") << false
                                             << "update port set startstring = startstring + 4, "
                                                "endstring = endstring - 4 where ID = 1"
                                             << "12340" << "2340";
        QTest::newRow("tcp, another cut")
            << true << "update other set estart = estart + 4, eend = eend - 4 where ID = 1"
            << "   12340" << "2340";
    }

    void aFrameCostsTheDatabaseNothing()
    {
        QFETCH(bool, tcp);
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, after);
        TestStation station;
        PortPair pair(station.folder(), 1);
        QVERIFY(pair.isReady());
        useFormat(Format::StxSign);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        IndicatorLink link;
        QTcpSocket *peer = nullptr;
        // peer stays null on the serial path, and send chooses its way by that.
        if (tcp) {
            QVERIFY(link.connectTcp(QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
            QVERIFY(server.waitForNewConnection(5000));
            peer = server.nextPendingConnection();
            QTRY_VERIFY(link.tcpConnected());
        } else {
            QVERIFY(link.openSerial());
        }
        const auto send = [&](double weight) {
            const QByteArray frame = IndicatorSim::frame(Format::StxSign, weight);
            if (!peer)
                return pair.send(frame);
            return peer->write(frame) == frame.size() && peer->flush();
        };
        QSignalSpy readings(&link, &IndicatorLink::reading);
        // No statement may run while the 21 frames from 12300 to 12340 are read.
        const StatementCount statements;
        for (int weight = 12300; weight <= 12340; weight += 2) {
            QVERIFY(send(weight));
            // Trimmed because the TCP reading keeps its padding.
            QTRY_COMPARE(lastReading(readings).trimmed(), QString::number(weight));
        }
        QCOMPARE(lastReading(readings), before);
        QCOMPARE(statements.statements(), QStringList());

        // Stored by another door than the control panel's save: the link keeps what it read.
        WB_SQL(change);
        readings.clear();
        QVERIFY(send(12340));
        QTRY_COMPARE(lastReading(readings), before);
        // The saved signal makes the link read its settings again, so the next frame uses the
        // changed cut.
        IndicatorLink::settingsSaved();
        readings.clear();
        QVERIFY(send(12340));
        QTRY_COMPARE(lastReading(readings), after);
    }

    void simulatorDrivesATruckOn()
    {
        TestStation station;
        PortPair pair(station.folder(), 1);
        useFormat(Format::StxSign);
        IndicatorLink link;
        QVERIFY(link.openSerial());
        QSignalSpy readings(&link, &IndicatorLink::reading);
        QProcess sim;
        // The simulator binary whose path is given by WB_SIMULATOR_BINARY writes to the pair's
        // test end. It runs a drive-on scenario up to 24500 at rate 50.
        sim.start(QStringLiteral(WB_SIMULATOR_BINARY),
                  {QStringLiteral("--serial"), pair.testEnd(), QStringLiteral("--scenario"), QStringLiteral("drive-on"),
                   QStringLiteral("--weight"), QStringLiteral("24500"), QStringLiteral("--rate"),
                   QStringLiteral("50")});
        QVERIFY(sim.waitForStarted());
        // The drive-on takes time, so the final weight has up to 10 seconds to arrive.
        QTRY_COMPARE_WITH_TIMEOUT(lastReading(readings), QStringLiteral("24500"), 10000);
        sim.kill();
        sim.waitForFinished();
    }
};

QTEST_MAIN(IndicatorTest)
#include "tst_indicator.moc"
