/*
 * Builds a MIME message from a Mail and pipes it to a sendmail process, keeping in m_error why a
 * send failed. Header values pass through PlainText::oneLine so that no value adds a header of its
 * own, and non-ASCII values become a UTF-8 encoded word. The HTML body goes base64 in lines of 76
 * characters. instance() hands out the installed sender if there is one, else a static default.
 */
#include "platform/MailSender.h"

#include "platform/PlainText.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
MailSender *installed = nullptr;

// A header value may not carry a line break: it would start a header of its own.
QString headerValue(const QString &value) { return PlainText::oneLine(value).trimmed(); }

QByteArray encodedHeader(const QString &value)
{
    const QString v = headerValue(value);
    bool ascii = true;
    for (QChar c : v)
        ascii = ascii && c.unicode() < 128;
    // One character above 127 encodes the whole value as a single RFC 2047 word: "Café" becomes
    // "=?UTF-8?B?", the base64 of its UTF-8 bytes, then "?=". A pure ASCII value goes as it is.
    return ascii ? v.toUtf8() : "=?UTF-8?B?" + v.toUtf8().toBase64() + "?=";
}
}

MailSender &MailSender::instance()
{
    static MailSender machine;
    return installed ? *installed : machine;
}

void MailSender::install(MailSender *sender) { installed = sender; }

QString MailSender::escape(const QString &value) { return PlainText::oneLine(value).toHtmlEscaped(); }

QByteArray MailSender::message(const Mail &mail)
{
    QByteArray m;
    m += "To: " + encodedHeader(mail.to) + "\r\n";
    m += "Subject: " + encodedHeader(mail.subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray body = mail.htmlBody.toUtf8().toBase64();
    // 76 characters is the MIME limit for a base64 line, so a 200-character body gives lines of
    // 76, 76 and 48.
    for (qsizetype i = 0; i < body.size(); i += 76)
        m += body.mid(i, 76) + "\r\n";
    return m;
}

bool MailSender::send(const Mail &mail)
{
    m_error.clear();
    if (headerValue(mail.to).isEmpty()) {
        m_error = QStringLiteral("No recipient");
        return false;
    }
    QString sendmail = QStandardPaths::findExecutable(QStringLiteral("sendmail"));
    if (sendmail.isEmpty() && QFileInfo(QStringLiteral("/usr/sbin/sendmail")).isExecutable())
        sendmail = QStringLiteral("/usr/sbin/sendmail");
    if (sendmail.isEmpty()) {
        m_error = QStringLiteral("sendmail is not installed");
        return false;
    }
    QProcess process;
    // -t takes the recipients from the To header, and -oi keeps a line of a single dot from ending
    // the input.
    process.start(sendmail, {QStringLiteral("-t"), QStringLiteral("-oi")});
    if (!process.waitForStarted(5000)) {
        m_error = process.errorString();
        return false;
    }
    process.write(message(mail));
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        m_error = QStringLiteral("sendmail did not finish");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error =
            QStringLiteral("sendmail failed: %1").arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}
