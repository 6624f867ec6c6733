/*
 * Tests how GsmModem judges a phone's answers and how it talks over a serial port. resultCodes and
 * expectedEnding pass answers straight to ModemExpectOk and ModemExpectEnding. When asked to show
 * failures, a failed answer puts a critical dialog in the TestStation and the same text in the
 * log. The later tests open COM5 on a PortPair, with FakeModem answering as the phone or, in one
 * test, nobody answering at all.
 */
#include "domain/devices/GsmModem.h"
#include "support/FakeModem.h"
#include "support/PortPair.h"
#include "support/TestStation.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class GsmModemTest : public QObject
{
    Q_OBJECT

private slots:
    void resultCodes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("failure");
        // OK passes only after a line end. Without it, the answer is quoted back as unexpected.
        QTest::newRow("ok") << "\r\nOK\r\n" << true << "";
        QTest::newRow("ok without line end before") << "OK\r\n" << false << "Unexpected response: \"OK\r\n\"";
        QTest::newRow("error") << "AT\r\r\nERROR\r\n" << false << "Phone returned an error.";
        QTest::newRow("network error") << "\r\n+CMS ERROR: 512\r\n" << false << "A network error occurred.";
        // An OK anywhere in the answer wins over an earlier +CMS ERROR.
        QTest::newRow("ok beats an error") << "\r\n+CMS ERROR: 1\r\n\r\nOK\r\n" << true << "";
        QTest::newRow("empty") << "" << false << "No answer from phone";
        // A marker that splits the OK makes the whole answer unexpected.
        QTest::newRow("marker in the answer")
            << "\r\nO[Framing Error]K" << false << "Unexpected response: \"\r\nO[Framing Error]K\"";
    }

    void resultCodes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, failure);
        TestStation station;
        GsmModem modem;
        QSignalSpy log(&modem, &GsmModem::logLine);
        // The second argument asks for a dialog when the answer fails.
        QCOMPARE(modem.ModemExpectOk(answer, true), ok);
        if (!ok) {
            QCOMPARE(station.dialogs.lastText(), failure);
            QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
            // The log's last line ends with the same text the dialog shows.
            QVERIFY(log.last().at(0).toString().endsWith(failure));
        } else {
            QVERIFY(station.dialogs.shown.isEmpty());
        }
    }

    void expectedEnding_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        // Only a line end followed by the prompt passes. A second prompt with text between, an OK,
        // or a bare > without its blank and line end all fail.
        QTest::newRow("prompt") << "\r\n> " << true;
        QTest::newRow("prompt twice") << "\r\n> x\r\n> " << false;
        QTest::newRow("no prompt") << "\r\nOK\r\n" << false;
        QTest::newRow("short") << ">" << false;
    }

    void expectedEnding()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        TestStation station;
        GsmModem modem;
        QCOMPARE(modem.ModemExpectEnding(answer, QStringLiteral("> "), false), ok);
        QVERIFY(station.dialogs.shown.isEmpty());   // show was false
    }

    void dialogueWithAModem()
    {
        TestStation station;
        // A serial pair for port 5 in the station's folder, with the fake phone on its other end.
        PortPair pair(station.folder(), 5);
        FakeModem phone(pair);
        phone.answerLikeAWorkingModem();
        GsmModem modem;
        phone.pace(modem);
        QSignalSpy log(&modem, &GsmModem::logLine);
        QVERIFY2(modem.open(5), qPrintable(modem.port().error()));
        modem.ModemSend(QStringLiteral("AT\r\n"));
        QVERIFY(modem.ModemExpectOk(modem.ModemReadAvailable(), true));
        // Sends an SMS command and waits for the "> " prompt. The text that follows ends with
        // character 26 (Ctrl-Z), which ends a message in SMS text mode.
        modem.ModemSend(QStringLiteral("AT+CMGS=\"+919800000000\"\r\n"));
        QVERIFY2(modem.ModemExpectEnding(modem.ModemReadAvailable(), QStringLiteral("> "), true),
                 qPrintable(station.dialogs.lastText()));
        modem.ModemSend(QStringLiteral("Slip 12") + QChar(26));
        QString reply;
        // Waits until the phone sends its reply, which here carries the message reference.
        QVERIFY(modem.ModemWaitReply(reply));
        QVERIFY(reply.contains(QLatin1String("+CMGS: 17")));
        QCOMPARE(phone.commands.first(), QByteArray("AT"));
        // Log lines mark what was sent with << and what was received with >>.
        QVERIFY(log.at(0).at(0).toString().endsWith(QLatin1String("<< AT\r\n")));
        QVERIFY(log.at(1).at(0).toString().contains(QLatin1String(">> \r\nOK")));
        QVERIFY(station.dialogs.shown.isEmpty());
        QVERIFY(!modem.isWaiting());
    }

    void silentModemGivesUp()
    {
        TestStation station;
        PortPair pair(station.folder(), 5);
        GsmModem modem;
        // Shortens each second of waiting to 20 ms, so the five waits counted below pass quickly.
        // The log lines still name the waits as they are set.
        modem.setSecond(20ms);
        QSignalSpy log(&modem, &GsmModem::logLine);
        QVERIFY(modem.open(5));
        QString reply;
        QVERIFY(!modem.ModemWaitReply(reply));
        QVERIFY(reply.isEmpty());
        int waiting = 0;
        for (const auto &line : log)
            waiting += line.at(0).toString().endsWith(QLatin1String("Nothing new received, waiting 2s..."));
        QCOMPARE(waiting, 5);
    }

    void endlessTalkerEndsWithAnError()
    {
        TestStation station;
        PortPair pair(station.folder(), 5);
        FakeModem phone(pair);
        // The fake phone repeats an OK in every second the modem waits. The answer read is then
        // more than the one OK that passes, and it is judged unexpected.
        phone.chatter = "\r\nOK\r\n";   // in every second of waiting
        GsmModem modem;
        phone.pace(modem);
        QVERIFY(modem.open(5));
        modem.ModemSend(QStringLiteral("AT\r\n"));
        QVERIFY(!modem.ModemExpectOk(modem.ModemReadAvailable(), true));
        QVERIFY(station.dialogs.lastText().startsWith(QLatin1String("Unexpected response")));
    }
};

QTEST_MAIN(GsmModemTest)
#include "tst_gsmmodem.moc"
