/*
 * Tests SlipMail::send, which mails a completed slip after a save using the switch, recipient and
 * subject prefix held in the "other" settings table. FakeSendmail captures each outgoing message
 * as raw bytes, and the header and body helpers split such a message at its first blank line,
 * decoding the body from base64. The tests check that mail goes out only when the switch is on and
 * both weights are real numbers, that the body is HTML-escaped, that control characters become
 * spaces, and how the subject is built. They also check that a failure comes back in the result
 * and is shown as a critical dialog.
 */
#include "db/Sql.h"
#include "domain/weighing/SlipMail.h"
#include "support/Recorders.h"
#include "support/SlipFixture.h"
#include "support/TestStation.h"

#include <QTest>

namespace {
// The party holds &, < and >, so the body shows whether these are escaped.
SlipTexts completedBoxes()
{
    SlipTexts slip = SlipFixture::completedBoxes();
    slip.party = QStringLiteral("A&B <Traders>");
    slip.supplier = QStringLiteral("Quarry");
    slip.material = QStringLiteral("SAND");
    return slip;
}

// parse() turns the box texts into the values a save would pass on.
SlipValues completedSlip() { return completedBoxes().parse().values; }

// As a save sends it: with the settings row as stored now.
AfterSaveResult send(const SlipValues &slip) { return SlipMail::send(slip, Settings::first<Settings::Other>()); }

void mailSettings(bool on, const QVariant &recipient, const QVariant &subject)
{
    // The UPDATE has no WHERE, so it sets every settings row; the switch is stored as 1 or 0, and
    // a null QVariant stores NULL.
    WB_SQL(QStringLiteral("UPDATE other SET actemail = ?, email = ?, subject = ?"), on ? 1 : 0, recipient, subject);
}

QString header(const QByteArray &message, const QByteArray &name)
{
    // Header lines end in "\r\n"; splitting on '\n' leaves a trailing '\r', which trimmed()
    // removes. The first header with the name wins, and a missing header gives an empty string.
    for (const QByteArray &line : message.left(message.indexOf("\r\n\r\n")).split('\n'))
        if (line.startsWith(name + ": "))
            return QString::fromUtf8(line.mid(name.size() + 2).trimmed());
    return {};
}

QString body(const QByteArray &message)
{
    // The +4 skips the "\r\n\r\n" that ends the headers; everything after it is the base64 body.
    return QString::fromUtf8(QByteArray::fromBase64(message.mid(message.indexOf("\r\n\r\n") + 4)));
}
}

class SlipMailTest : public QObject
{
    Q_OBJECT

private slots:
    void sendsTheSlipToTheRecipient()
    {
        TestStation station;
        FakeSendmail sendmail;
        // The prefix ends in a blank, and the slip number 15 is appended as is, giving "Weighment
        // Slip No 15".
        mailSettings(true, QStringLiteral("office@example.org"), QStringLiteral("Weighment Slip No "));
        const AfterSaveResult r = send(completedSlip());
        QVERIFY2(r.outcome == AfterSaveResult::Outcome::Done, qPrintable(r.text));
        QCOMPARE(sendmail.messages().size(), 1);
        const QByteArray m = sendmail.messages().first();
        QCOMPARE(header(m, "To"), QStringLiteral("office@example.org"));
        QCOMPARE(header(m, "Subject"), QStringLiteral("Weighment Slip No 15"));
        QCOMPARE(body(m),
                 QStringLiteral("<table><tr><td>Slip No:</td><td>15</td></tr>"
                                "<tr><td>Vehicle No:</td><td width=30%>MH12AB1234</td></tr>"
                                "<tr><td>Customer:</td><td>A&amp;B &lt;Traders&gt;</td></tr>"
                                "<tr><td>Supplier:</td><td>Quarry</td></tr>"
                                "<tr><td>Material:</td><td>SAND</td></tr>"
                                "<tr><td>Gross Weight:</td><td>15000</td><td>kg</td><td>Date:</td><td>05/01/2024</td>"
                                "<td>Time:</td><td>10:15</td></tr>"
                                "<tr><td>Tare Weight:</td><td>6000</td><td>kg</td><td>Date:</td><td>05/01/2024</td>"
                                "<td>Time:</td><td>11:40</td></tr>"
                                "<tr><td>Net Weight:</td><td>9000 </td><td>kg</td></tr>"
                                "<tr><td>Charges:</td><td>50</td></tr></table>"));
        // A successful send shows no dialog at all.
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    // A stored slip or a setting may hold line ends: none reaches the headers or the body.
    void controlCharactersAreSentAsSpaces()
    {
        TestStation station;
        FakeSendmail sendmail;
        // The recipient and the subject each hold a CRLF followed by a would-be Bcc header.
        mailSettings(true, QStringLiteral("office@example.org\r\nBcc: x@y"), QStringLiteral("Slip\r\nBcc: z@y "));
        SlipValues slip = completedSlip();
        slip.vehicleNo = QStringLiteral("MH12\r\nAB\t1234");
        slip.party = QStringLiteral("A&B\x1a<Traders>");
        QCOMPARE(send(slip).outcome, AfterSaveResult::Outcome::Done);
        const QByteArray m = sendmail.messages().value(0);
        // Each CR and each LF becomes one space, so "\r\n" turns into two spaces; the tab and \x1a
        // become single spaces too.
        QCOMPARE(header(m, "To"), QStringLiteral("office@example.org  Bcc: x@y"));
        QCOMPARE(header(m, "Subject"), QStringLiteral("Slip  Bcc: z@y 15"));
        // No Bcc header may begin a line anywhere in the message.
        QVERIFY(!m.contains("\nBcc"));
        QVERIFY(body(m).contains(QLatin1String("<td width=30%>MH12  AB 1234</td>")));
        QVERIFY(body(m).contains(QLatin1String("<td>A&amp;B &lt;Traders&gt;</td>")));
    }

    void gate_data()
    {
        QTest::addColumn<bool>("actemail");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<bool>("sent");
        // Only the first row sends: the switch must be on and both gross and tare must be numbers
        // other than 0; "6000kg" does not count as a number.
        QTest::newRow("both weights") << true << "15000" << "6000" << true;
        QTest::newRow("switch off") << false << "15000" << "6000" << false;
        QTest::newRow("first weighing: tare 0") << true << "15000" << "0" << false;
        QTest::newRow("tare-first: gross 0") << true << "0" << "6000" << false;
        QTest::newRow("empty tare") << true << "15000" << "" << false;
        QTest::newRow("tare not a number") << true << "15000" << "6000kg" << false;
    }

    void gate()
    {
        QFETCH(bool, actemail);
        QFETCH(QString, gross);
        QFETCH(QString, tare);
        QFETCH(bool, sent);
        TestStation station;
        FakeSendmail sendmail;
        mailSettings(actemail, QStringLiteral("office@example.org"), QStringLiteral("Slip "));
        SlipTexts slip = completedBoxes();
        slip.gross = gross;
        slip.tare = tare;
        const AfterSaveResult r = send(slip.parse().values);
        // ran() is false when the gate skips sending, and no message may reach the fake then.
        QCOMPARE(r.ran(), sent);
        QCOMPARE(sendmail.messages().size(), sent ? 1 : 0);
    }

    void subjectIsThePrefixRunIntoTheSlipNumber_data()
    {
        QTest::addColumn<QVariant>("prefix");
        QTest::addColumn<QString>("subject");
        // No blank is added between the prefix and the number, and a NULL prefix leaves just the
        // number.
        QTest::newRow("no blank") << QVariant(QStringLiteral("Slip")) << "Slip15";
        QTest::newRow("no prefix") << QVariant() << "15";
    }

    void subjectIsThePrefixRunIntoTheSlipNumber()
    {
        QFETCH(QVariant, prefix);
        QFETCH(QString, subject);
        TestStation station;
        FakeSendmail sendmail;
        mailSettings(true, QStringLiteral("office@example.org"), prefix);
        QVERIFY(!send(completedSlip()).failed());
        QCOMPARE(header(sendmail.messages().value(0), "Subject"), subject);
    }

    void failureIsReported_data()
    {
        QTest::addColumn<bool>("sendmailFails");
        QTest::addColumn<QVariant>("recipient");
        // A failing sendmail and a NULL recipient both end the same way: a failed result with the
        // same opening text.
        QTest::newRow("sendmail fails") << true << QVariant(QStringLiteral("office@example.org"));
        QTest::newRow("no recipient") << false << QVariant();
    }

    void failureIsReported()
    {
        QFETCH(bool, sendmailFails);
        QFETCH(QVariant, recipient);
        TestStation station;
        // The constructor flag makes the fake report a failure.
        FakeSendmail sendmail(sendmailFails);
        mailSettings(true, recipient, QStringLiteral("Slip "));
        const AfterSaveResult r = send(completedSlip());
        QVERIFY(r.failed());
        QVERIFY2(r.text.startsWith(QLatin1String("The e-mail of the slip was not sent: ")), qPrintable(r.text));
        // The dialog shows the same text as the result, with a critical icon.
        QCOMPARE(station.dialogs.lastText(), r.text);
        QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
    }
};

QTEST_MAIN(SlipMailTest)
#include "tst_slipmail.moc"
