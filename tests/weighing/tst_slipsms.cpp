/*
 * Drives SlipSms against a FakeModem on a port pair to check the SMS sent after a slip is saved.
 * The static messageText is tested on its own. Each send test first writes the smsset settings,
 * then builds a Phone so the GsmModem's log lines and the SlipSms log clears are captured, and
 * then calls send, which returns its AfterSaveResult directly. The result, the exact bytes the
 * fake modem received, the captured log and the dialogs recorded by the TestStation are then
 * compared. portThatCannotBeOpened uses a bare GsmModem with no fake modem behind it.
 */
#include "db/Sql.h"
#include "domain/devices/GsmModem.h"
#include "domain/weighing/SlipSms.h"
#include "support/FakeModem.h"
#include "support/PortPair.h"
#include "support/SlipFixture.h"
#include "support/TestStation.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <QRegularExpression>

// QTest::addColumn and QFETCH need SlipTexts registered as a metatype before it can be a data
// column.
Q_DECLARE_METATYPE(SlipTexts)

namespace {
// The same number is stored as smsport and used to build the PortPair, so the modem SlipSms opens
// is the fake one.
constexpr int modemPort = 5;
// The exact text expected for the fixture slip, without the closing Ctrl-Z that messageText
// appends. Note the two spaces before TARE.
const QByteArray slipMessage = "SLIPNO:15 VEHICLE:MH12AB1234 CHARGE:50 RNO: GROSS:15000 DATE/TIME:05/01/2024 10:15"
                               "  TARE:6000 DATE/TIME:05/01/2024 11:40 NET:9000";

// The fixture slip with its mobile box replaced, so each test can choose the number the message
// goes to.
SlipTexts completedBoxes(const QString &mobile = QStringLiteral("+919800000000"))
{
    SlipTexts slip = SlipFixture::completedBoxes();
    slip.mobile = mobile;
    return slip;
}

SlipValues completedSlip(const QString &mobile = QStringLiteral("+919800000000"))
{
    // send takes parsed values, not the raw box texts, so the boxes go through the parser first.
    return completedBoxes(mobile).parse().values;
}

void smsSettings(bool on, const QVariant &port = modemPort)
{
    // The statement has no WHERE clause, so it sets every smsset row; passing an empty QVariant
    // stores Null for the port.
    WB_SQL(QStringLiteral("UPDATE smsset SET sms = ?, smsport = ?"), on ? 1 : 0, port);
}

// A modem, the step over it, and what the modem log box would show.
struct Phone
{
    // The members are built in the order they are declared: pair before phone, and modem before
    // sms. Each of them needs the one it is given to exist already.
    explicit Phone(TestStation &station) : pair(station.folder(), modemPort), phone(pair), sms(modem)
    {
        phone.pace(modem);
        // sendingWhileLogging starts true and becomes false for good if any line is logged while
        // sms is not sending.
        QObject::connect(&modem, &GsmModem::logLine, [this](const QString &line) {
            log << line;
            sendingWhileLogging = sendingWhileLogging && sms.isSending();
        });
        // A clear empties the captured log, so after a send only the lines that follow the last
        // clear remain.
        QObject::connect(&sms, &SlipSms::logCleared, [this] {
            log.clear();
            ++cleared;
        });
    }
    PortPair pair;
    FakeModem phone;
    GsmModem modem;
    SlipSms sms;
    QStringList log;
    // Counts logCleared signals. gate expects one clear for a send that ran and none for a send
    // that did not.
    int cleared = 0;
    bool sendingWhileLogging = true;
};
}

class SlipSmsTest : public QObject
{
    Q_OBJECT

private slots:
    void messageText_data()
    {
        QTest::addColumn<SlipTexts>("slip");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("completed slip") << completedBoxes() << slipMessage;
        SlipTexts first = completedBoxes();
        // A first weighing only: tare and net are zero and the tare date and time are empty, which
        // leaves "DATE/TIME:  NET:0" with two spaces.
        first.tare = QStringLiteral("0");
        first.tareDate.clear();
        first.tareTime.clear();
        first.net = QStringLiteral("0");
        QTest::newRow("first weighing") << first
                                        << QByteArray("SLIPNO:15 VEHICLE:MH12AB1234 CHARGE:50 RNO: GROSS:15000 "
                                                      "DATE/TIME:05/01/2024 10:15  TARE:0 DATE/TIME:  NET:0");
        SlipTexts control = completedBoxes();
        // The literal is split after \x1b because a hex escape takes every hex digit that follows,
        // so "\x1b1234" would be one character. Each of \x1a, \r, \n and \x1b becomes a space,
        // giving "MH12   AB 1234".
        control.vehicleNo = QStringLiteral("MH12\x1a\r\nAB\x1b"
                                           "1234");
        // The tab becomes a space, so RNO: reads "R 7".
        control.royaltyNo = QStringLiteral("R\t7");
        QTest::newRow("control characters")
            << control << QByteArray(slipMessage).replace("MH12AB1234", "MH12   AB 1234").replace("RNO:", "RNO:R 7");
    }

    void messageText()
    {
        QFETCH(SlipTexts, slip);
        QFETCH(QByteArray, text);
        // Every expected text ends in Ctrl-Z (0x1a), the byte that ends a text-mode SMS body after
        // AT+CMGS.
        QCOMPARE(SlipSms::messageText(slip.parse().values), QString::fromLatin1(text + '\x1a'));
    }

    // A slip read back from the database may hold what no box lets through now.
    void storedControlCharactersAreSentAsSpaces()
    {
        // Builds the values directly, skipping the parser, so messageText itself must turn control
        // characters into spaces.
        SlipValues slip = completedSlip();
        slip.vehicleNo = QStringLiteral("MH12\x1a\r\nAB\x1b"
                                        "1234");
        slip.royaltyNo = QStringLiteral("R\t7");
        QCOMPARE(SlipSms::messageText(slip),
                 QString::fromLatin1(
                     QByteArray(slipMessage).replace("MH12AB1234", "MH12   AB 1234").replace("RNO:", "RNO:R 7")
                     + '\x1a'));
    }

    void sendsTheSlip()
    {
        TestStation station;
        smsSettings(true);
        Phone p(station);
        QVERIFY(p.pair.isReady());
        // Without this the fake modem stays silent, as in the "silent" row of
        // badRepliesEndTheDialogue.
        p.phone.answerLikeAWorkingModem();
        const AfterSaveResult r = p.sms.send(completedSlip());
        QVERIFY2(r.outcome == AfterSaveResult::Outcome::Done, qPrintable(p.log.join(QLatin1Char('\n'))));
        QCOMPARE(r.text, QStringLiteral("Message Sent."));   // replaces the whole log
        // The dialogue in order: AT, text mode with AT+CMGF=1, the recipient with AT+CMGS, then
        // the body closed by Ctrl-Z.
        QCOMPARE(p.phone.received, "AT\r\nAT+CMGF=1\r\nAT+CMGS=\"+919800000000\"\r\n" + slipMessage + '\x1a');
        QCOMPARE(p.cleared, 1);
        // Each line: date, time, the text.
        QStringList texts;
        for (const QString &line : std::as_const(p.log)) {
            // The prefix "dd/dd/dddd hh:mm:ss " is 10 + 1 + 8 + 1 = 20 characters, which is why
            // mid(20) below leaves only the text.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d "))
                         .match(line)
                         .hasMatch(),
                     qPrintable(line));
            texts << line.mid(20);
        }
        // "<< " marks what was sent and ">> " what came back, with the modem's line ends kept as
        // they are.
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("<< AT\r\n"), QStringLiteral(">> \r\nOK\r\n"),
                              QStringLiteral("<< AT+CMGF=1\r\n"), QStringLiteral(">> \r\nOK\r\n"),
                              QStringLiteral("<< AT+CMGS=\"+919800000000\"\r\n"), QStringLiteral(">> \r\n> "),
                              QStringLiteral("<< ") + QString::fromLatin1(slipMessage + '\x1a'),
                              QStringLiteral(">> \r\n+CMGS: 17\r\n\r\nOK\r\n")}));
        // Every line was logged while the send was in progress, and once it returns it is no
        // longer sending and the port is closed again.
        QVERIFY(p.sendingWhileLogging);
        QVERIFY(!p.sms.isSending());
        QVERIFY(!p.modem.port().PortOpen());
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    void badRepliesEndTheDialogue_data()
    {
        QTest::addColumn<QByteArray>("command");   // the command answered differently; empty: a silent modem
        QTest::addColumn<QByteArray>("reply");
        // The number of commands the modem saw before the dialogue stopped. The command answered
        // badly is the last one counted: AT is 1, AT+CMGF is 2, AT+CMGS is 3 and the message body
        // is 4.
        QTest::addColumn<int>("commandsSent");
        QTest::addColumn<QString>("failure");
        QTest::newRow("silent") << QByteArray() << QByteArray() << 1 << "No answer from phone";
        QTest::newRow("error to text mode")
            << QByteArray("AT+CMGF=1") << QByteArray("\r\nERROR\r\n") << 2 << "Phone returned an error.";
        // A plain OK where the "> " prompt should come also ends the dialogue, and the reply is
        // quoted in the failure.
        QTest::newRow("no prompt") << QByteArray("AT+CMGS=") << QByteArray("\r\nOK\r\n") << 3
                                   << "Unexpected response: \"\r\nOK\r\n\"";
        QTest::newRow("network refuses the message")
            << QByteArray("\x1a") << QByteArray("\r\n+CMS ERROR: 500\r\n") << 4 << "A network error occurred.";
    }

    void badRepliesEndTheDialogue()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, reply);
        QFETCH(int, commandsSent);
        QFETCH(QString, failure);
        TestStation station;
        smsSettings(true);
        Phone p(station);
        // An empty command sets up no answers at all, so the fake modem stays silent.
        if (!command.isEmpty()) {
            p.phone.answerLikeAWorkingModem();
            // Replaces the working modem's answer for that one command with the row's reply.
            p.phone.answers.insert(command, reply);
        }
        const AfterSaveResult r = p.sms.send(completedSlip());
        QVERIFY(r.failed());
        QCOMPARE(r.text, failure);
        QCOMPARE(p.phone.commands.size(), commandsSent);
        // The failure is logged, shown once as a critical dialog and returned, and the port is
        // closed even after a failure.
        QVERIFY(p.log.last().endsWith(failure));
        QCOMPARE(station.dialogs.texts(), QStringList{failure});
        QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
        QVERIFY(!p.modem.port().PortOpen());
    }

    void gate_data()
    {
        QTest::addColumn<bool>("sms");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<bool>("sent");
        QTest::newRow("10 digits") << true << "9800000000" << true;
        QTest::newRow("blanks around") << true << " 9800000000 " << true;
        QTest::newRow("9 digits") << true << "980000000" << false;
        QTest::newRow("empty") << true << "" << false;
        QTest::newRow("switched off") << false << "9800000000" << false;
    }

    void gate()
    {
        QFETCH(bool, sms);
        QFETCH(QString, mobile);
        QFETCH(bool, sent);
        TestStation station;
        smsSettings(sms);
        Phone p(station);
        p.phone.answerLikeAWorkingModem();
        const AfterSaveResult r = p.sms.send(completedSlip(mobile));
        // When sent is false the send did not run at all, which differs from the failures in
        // refusedMobileNumbers.
        QCOMPARE(r.ran(), sent);
        QCOMPARE(r.outcome == AfterSaveResult::Outcome::Done, sent);
        QCOMPARE(p.cleared, sent ? 1 : 0);   // an SMS that does not run leaves the log alone
        if (sent)
            QVERIFY(p.phone.received.contains("AT+CMGS=\"9800000000\"\r\n"));
        else
            QVERIFY(p.phone.received.isEmpty());
    }

    void refusedMobileNumbers_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::newRow("letters") << "98000ABCDE";
        QTest::newRow("blank inside") << "98000 00000";
        QTest::newRow("dashes") << "+91-9800000000";
        QTest::newRow("quote and line end") << "9800000000\"\r\nATD112;";
        // Unlike the nine-digit row in gate, which is skipped quietly, this one ends in an error.
        QTest::newRow("too few digits among blanks") << "   12345678 ";
    }

    void refusedMobileNumbers()
    {
        QFETCH(QString, mobile);
        TestStation station;
        smsSettings(true);
        Phone p(station);
        p.phone.answerLikeAWorkingModem();
        const AfterSaveResult r = p.sms.send(completedSlip(mobile));
        QVERIFY(r.failed());
        QCOMPARE(r.text, QStringLiteral("Error: invalid mobile number"));
        QVERIFY(p.log.last().endsWith(r.text));
        QCOMPARE(station.dialogs.texts(), QStringList{r.text});
        // Gives the port time to deliver anything written, so an empty received buffer means
        // nothing reached the modem. The quote-and-line-end row would otherwise have ended AT+CMGS
        // and started a second command.
        QTest::qWait(100);
        QVERIFY(p.phone.received.isEmpty());   // nothing reached the modem
    }

    void portThatCannotBeOpened()
    {
        TestStation station;
        smsSettings(true, QVariant());   // no port stored: COM1
        // ports/COM1 in the station folder becomes a link to a path that does not exist, so
        // opening the port fails.
        QDir(station.folder()).mkpath(QStringLiteral("ports"));
        QVERIFY(
            QFile::link(station.path(QStringLiteral("no-such-device")), station.path(QStringLiteral("ports/COM1"))));
        // No Phone here: there is no fake modem behind the port.
        GsmModem modem;
        SlipSms sms(modem);
        const AfterSaveResult r = sms.send(completedSlip());
        QVERIFY(r.failed());
        QVERIFY2(
            QRegularExpression(QStringLiteral("^Error: \\d+ - COM1 could not be opened: .+")).match(r.text).hasMatch(),
            qPrintable(r.text));
        QCOMPARE(station.dialogs.texts(), QStringList{r.text});
        QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
        // The failed open must not leave the sender in the sending state.
        QVERIFY(!sms.isSending());
    }
};

// QTEST_MAIN supplies main() for the test object, and the moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(SlipSmsTest)
#include "tst_slipsms.moc"
