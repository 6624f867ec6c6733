#pragma once

#include <QString>

// Sends one e-mail with an HTML body through the machine's sendmail (found on PATH, else
// /usr/sbin/sendmail). A missing sendmail or a non-zero exit is a failure.
class MailSender
{
public:
    struct Mail
    {
        QString to;
        QString subject;
        QString htmlBody;
    };

    virtual ~MailSender() = default;
    // False with error() when the mail was not handed over.
    virtual bool send(const Mail &mail);
    QString error() const { return m_error; }

    static MailSender &instance();
    static void install(MailSender *sender);   // nullptr restores the machine's sendmail

    // The MIME text handed to sendmail.
    static QByteArray message(const Mail &mail);
    // Inserted values are escaped so that no value can change the HTML around it, and kept on one line.
    static QString escape(const QString &value);

protected:
    QString m_error;
};
