#pragma once

#include "domain/weighing/AfterSaveResult.h"
#include "domain/weighing/SlipValues.h"

#include <QObject>

class GsmModem;

// The SMS of a slip through the GSM modem, when `sms` of smsset is on and a mobile number of 10
// or more characters is given. The modem's port is opened for this one message and closed after
// it, whatever happened. The dialogue's log lines come from GsmModem::logLine.
class SlipSms : public QObject
{
    Q_OBJECT
public:
    explicit SlipSms(GsmModem &modem, QObject *parent = nullptr);

    // An optional "+" and at least 10 digits, blanks around it aside.
    static bool validMobile(const QString &mobile);
    // The message, ending in Ctrl-Z. Control characters in the values become spaces, so that no
    // value can end or abort the message early.
    static QString messageText(const SlipValues &slip);

    // Skipped when not wanted; otherwise the caller's command ends here, whatever the outcome.
    // Done: the text "Message Sent." replaces the whole log. Failed: the text was logged or shown.
    AfterSaveResult send(const SlipValues &slip);
    // While a message is under way, the screen's Save, Print and function keys are ignored.
    bool isSending() const { return m_sending; }

signals:
    // The modem log starts empty for each message.
    void logCleared();

private:
    AfterSaveResult dialogue(const QString &number, const QString &message);

    GsmModem &m_modem;
    bool m_sending = false;
};
