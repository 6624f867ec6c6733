/*
 * Checks that MailSender hands a message to a FakeSendmail, whose messages() the test reads back,
 * and that it reports failure. The headers must carry the recipient, and a CR LF inside the
 * subject must become two spaces so no Bcc header can start. The HTML body, with its text passed
 * through MailSender::escape, must arrive base64-encoded.
 */
#include "platform/MailSender.h"
#include "support/Recorders.h"

#include <QTest>

class MailTest : public QObject
{
    Q_OBJECT

private slots:
    void handsTheMessageToSendmail()
    {
        FakeSendmail sendmail;
        MailSender sender;
        const QString body =
            QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(MailSender::escape(QStringLiteral("A&B <Ltd>")));
        QVERIFY2(sender.send({QStringLiteral("office@example.org"), QStringLiteral("Slip 12\r\nBcc: x@y"), body}),
                 qPrintable(sender.error()));
        QCOMPARE(sendmail.messages().size(), 1);
        const QByteArray m = sendmail.messages().first();
        QVERIFY(m.contains("To: office@example.org\r\n"));
        QVERIFY(m.contains("Subject: Slip 12  Bcc: x@y\r\n"));   // a line break cannot add a header
        QVERIFY(!m.contains("\r\nBcc:"));
        // The header block ends at the first empty line, so the encoded body starts 4 bytes after
        // the first CR LF CR LF.
        const QByteArray encoded = m.mid(m.indexOf("\r\n\r\n") + 4);
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(encoded)), body);
        QVERIFY(body.contains(QLatin1String("A&amp;B &lt;Ltd&gt;")));
    }

    void failureIsReported()
    {
        // Built with true, this FakeSendmail makes sending fail, so send must return false and
        // leave an error text.
        FakeSendmail sendmail(true);
        MailSender sender;
        QVERIFY(!sender.send({QStringLiteral("office@example.org"), QStringLiteral("s"), QStringLiteral("b")}));
        QVERIFY(!sender.error().isEmpty());
        QVERIFY(!sender.send({QString(), QStringLiteral("s"), QStringLiteral("b")}));
    }
};

QTEST_MAIN(MailTest)
#include "tst_mail.moc"
