#include "domain/devices/SerialPortControl.h"
#include "screens/app/ScreenHelpers.h"
#include "support/PortPair.h"
#include "support/TestStation.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
// ports/COM<n> turned into a plain file, as a wrong link would leave it.
bool plainFileAt(const QString &path)
{
    QFile::remove(path);
    QFile plain(path);
    return plain.open(QIODevice::WriteOnly) && plain.write("not a terminal\n") > 0;
}
}

class SerialPortTest : public QObject
{
    Q_OBJECT

private slots:
    void probeFindsLinkedPortAndFreesIt()
    {
        TestStation station(false);
        PortPair pair(station.folder(), 3);
        QVERIFY(pair.isReady());
        QVERIFY(ComPortExists(3));
        QVERIFY(!ComPortExists(9));   // no link: /dev/ttyS8, which this machine cannot open
        QVERIFY(!ComPortExists(0));
        // Free again: a control can take the port after the probe.
        SerialPortControl port;
        port.setCommPort(3);
        QVERIFY2(port.setPortOpen(true), qPrintable(port.error()));
    }

    void settingsGrammar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("common") << "9600,N,8,1" << true;
        QTest::newRow("modem") << "19200,n,8,1" << true;
        QTest::newRow("even parity, two stop") << "2400,E,7,2" << true;
        QTest::newRow("missing part") << "9600,N,8" << false;
        QTest::newRow("bad parity") << "9600,X,8,1" << false;
        QTest::newRow("bad speed") << "fast,N,8,1" << false;
        QTest::newRow("bad data bits") << "9600,N,9,1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void settingsGrammar()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        SerialPortControl::LineSettings s;
        QCOMPARE(SerialPortControl::parseSettings(text, &s), valid);
    }

    void receivesOnceThresholdIsReached()
    {
        TestStation station(false);
        PortPair pair(station.folder(), 2);
        QVERIFY(pair.isReady());
        SerialPortControl port;
        port.setCommPort(2);
        port.setRThreshold(10);
        port.setRTSEnable(true);   // a pseudo-terminal has no RTS line: not an error
        port.setSettings(QStringLiteral("9600,N,8,1"));
        QVERIFY2(port.setPortOpen(true), qPrintable(port.error()));
        QSignalSpy events(&port, &SerialPortControl::OnComm);

        QVERIFY(pair.send("12345"));
        QTest::qWait(200);
        QCOMPARE(events.count(), 0);   // below the threshold
        QVERIFY(pair.send("67890AB"));
        QTRY_VERIFY(events.count() >= 1);
        QCOMPARE(port.CommEvent(), int(SerialPortControl::Received));
        QCOMPARE(port.InBufferCount(), 12);
        QCOMPARE(port.Input(), QByteArray("1234567890AB"));
        QCOMPARE(port.InBufferCount(), 0);

        QVERIFY(port.Output("AT\r"));
        QCOMPARE(pair.receive(), QByteArray("AT\r"));

        port.setPortOpen(false);
        SerialPortControl other;
        other.setCommPort(2);
        QVERIFY(other.setPortOpen(true));   // closing dropped the port
    }

    // A device that goes away closes the port at once, told by one comm event; a port given a reopen
    // interval is opened again by itself once the device is back, and reads on. Its words name the
    // reason met at the loss, then the reason of each try, as what the port's name leads to changes.
    void aPulledDeviceClosesThePortUntilItIsBack()
    {
        TestStation station(false);
        PortPair pair(station.folder(), 2);
        SerialPortControl port;
        port.setCommPort(2);
        port.setRThreshold(1);
        port.setReopenInterval(100);
        QVERIFY2(port.setPortOpen(true), qPrintable(port.error()));
        QSignalSpy events(&port, &SerialPortControl::OnComm);
        QSignalSpy lost(&port, &SerialPortControl::lost);
        QSignalSpy reopened(&port, &SerialPortControl::reopened);
        QStringList words;   // as the loss and each try that changed them left them
        const auto heard = [&] {
            if (words.isEmpty() || words.last() != port.error())
                words << port.error();
        };
        connect(&port, &SerialPortControl::lost, &port, heard);
        connect(&port, &SerialPortControl::retryFailed, &port, heard);

        pair.unplug();   // the name now leads to nothing
        QTRY_COMPARE(words.size(), 2);
        QVERIFY(!port.PortOpen());
        QCOMPARE(words,
                 (QStringList{QStringLiteral("COM2 was lost: the device is gone (Input/output error)"),
                              QStringLiteral(
                                  "COM2 was lost: it could not be opened again (No such file or directory)")}));
        QVERIFY(plainFileAt(pair.stationEnd()));
        QTRY_COMPARE(words.size(), 3);
        QCOMPARE(words.last(),
                 QStringLiteral("COM2 was lost: it could not be opened again (Inappropriate ioctl for device)"));
        QVERIFY(QFile::remove(pair.stationEnd()));
        QVERIFY(QFile::link(pair.stationEnd() + QStringLiteral(".none"), pair.stationEnd()));
        QTRY_COMPARE(words.size(), 4);
        QCOMPARE(words.last(), words.at(1));
        QCOMPARE(events.count(), 1);
        QVERIFY(port.CommEvent() != SerialPortControl::Received);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(reopened.count(), 0);

        QVERIFY(pair.plugIn());
        QTRY_COMPARE(reopened.count(), 1);
        QVERIFY(port.PortOpen());
        QVERIFY(pair.send("12345"));
        QTRY_COMPARE(port.InBufferCount(), 5);

        // Closed by its owner, it stays closed.
        port.setPortOpen(false);
        pair.unplug();
        QVERIFY(pair.plugIn());
        QTest::qWait(300);
        QVERIFY(!port.PortOpen());
    }

    void openFailsAndStaysClosed_data()
    {
        QTest::addColumn<int>("portNumber");
        QTest::addColumn<QString>("settings");
        QTest::newRow("no such port") << 15 << "9600,N,8,1";
        QTest::newRow("bad settings") << 1 << "9600,Q,8,1";
    }

    void openFailsAndStaysClosed()
    {
        QFETCH(int, portNumber);
        QFETCH(QString, settings);
        TestStation station(false);
        PortPair pair(station.folder(), 1);
        SerialPortControl port;
        port.setCommPort(portNumber);
        port.setSettings(settings);
        QVERIFY(!port.setPortOpen(true));
        QVERIFY(!port.PortOpen());
        QVERIFY(!port.error().isEmpty());
    }
};

QTEST_MAIN(SerialPortTest)
#include "tst_serialport.moc"
