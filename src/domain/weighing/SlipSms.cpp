/*
 * Sends one slip as a text message through the GSM modem. send() checks the SMS setting and the
 * number, sets the port's handshaking, RTS and DTR lines and opens it, then dialogue() runs the AT
 * exchange one command at a time, checking each answer before sending the next. Once past the
 * setting check, m_sending is true, and a scope guard closes the modem and clears the flag on
 * every return, including the invalid-number and open failures.
 */
#include "domain/weighing/SlipSms.h"

#include "db/Settings.h"
#include "domain/devices/GsmModem.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {
const QString invalidMobile = QStringLiteral("Error: invalid mobile number");
}

SlipSms::SlipSms(GsmModem &modem, QObject *parent) : QObject(parent), m_modem(modem) {}

bool SlipSms::validMobile(const QString &mobile)
{
    // Example: "+919876543210" matches; "98765 43210" does not, because a blank inside the number
    // is not a digit.
    static const QRegularExpression form(QStringLiteral("^\\+?[0-9]{10,}$"));
    return form.match(mobile.trimmed()).hasMatch();
}

QString SlipSms::messageText(const SlipValues &values)
{
    const SlipTexts slip = SlipTexts::shown(values);
    const QString text = QStringLiteral("SLIPNO:") + slip.slipNo + QStringLiteral(" VEHICLE:") + slip.vehicleNo
        + QStringLiteral(" CHARGE:") + slip.charge + QStringLiteral(" RNO:") + slip.royaltyNo
        + QStringLiteral(" GROSS:") + slip.gross + QStringLiteral(" DATE/TIME:") + slip.grossDate + QLatin1Char(' ')
        + slip.grossTime + QStringLiteral("  TARE:") + slip.tare + QStringLiteral(" DATE/TIME:") + slip.tareDate
        + QLatin1Char(' ') + slip.tareTime + QStringLiteral(" NET:") + slip.net;
    // The Ctrl-Z is appended after the flattening, so it is the only control character the message
    // holds.
    return PlainText::oneLine(text) + QChar(26);
}

AfterSaveResult SlipSms::send(const SlipValues &slip)
{
    const Settings::Values settings = Settings::first<Settings::Sms>();
    // This counts raw characters, blanks included, so a 10-character text padded with blanks
    // passes here and is refused later by validMobile.
    if (!settings.on(Settings::Sms::sms) || slip.mobile.size() < 10)
        return AfterSaveResult::skipped();
    const int port = settings.whole(Settings::Sms::smsport, 1);

    m_sending = true;
    const auto done = qScopeGuard([this] {
        m_modem.close();
        m_sending = false;
    });
    // Emitted before the number is checked, so even a refused number starts a fresh log.
    emit logCleared();
    // Taken now: boxes changed while the modem is waited for do not alter the message.
    const QString message = messageText(slip);
    const QString number = slip.mobile.trimmed();
    if (!validMobile(number)) {
        m_modem.ModemLog(invalidMobile);
        boxes().message(invalidMobile, Dialogs::Icon::Critical);
        return AfterSaveResult::failure(invalidMobile);
    }

    SerialPortControl &line = m_modem.port();
    line.setHandshaking(true);
    line.setRTSEnable(true);
    line.setDTREnable(true);
    if (!m_modem.open(port)) {
        const QString text = QStringLiteral("Error: %1 - %2").arg(line.errorNumber()).arg(line.error());
        boxes().message(text, Dialogs::Icon::Critical);
        return AfterSaveResult::failure(text);
    }
    return dialogue(number, message);
}

AfterSaveResult SlipSms::dialogue(const QString &number, const QString &message)
{
    const auto refused = [](const QString &answer) { return AfterSaveResult::failure(GsmModem::failureText(answer)); };

    m_modem.ModemSend(QStringLiteral("AT\r\n"));
    QString answer = m_modem.ModemReadAvailable();
    if (!m_modem.ModemExpectOk(answer, true))
        return refused(answer);

    // Text mode, so the message can be sent as plain characters.
    m_modem.ModemSend(QStringLiteral("AT+CMGF=1\r\n"));
    answer = m_modem.ModemReadAvailable();
    if (!m_modem.ModemExpectOk(answer, true))
        return refused(answer);

    m_modem.ModemSend(QStringLiteral("AT+CMGS=\"%1\"\r\n").arg(number));
    answer = m_modem.ModemReadAvailable();
    // The modem answers the number with a "> " prompt; only then may the message text follow.
    if (!m_modem.ModemExpectEnding(answer, QStringLiteral("> "), true))
        return refused(answer);

    m_modem.ModemSend(message);
    if (!m_modem.ModemWaitReply(answer)) {
        m_modem.ModemReportError(answer, true);
        return refused(answer);
    }
    return AfterSaveResult::done(QStringLiteral("Message Sent."));
}
