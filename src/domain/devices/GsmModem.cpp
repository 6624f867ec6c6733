/*
 * Runs a text AT dialogue with a modem on a serial port. ModemSend clears modemRxBuffer and writes
 * a command. The port's events then append the reply, or a bracketed marker for a line event, to
 * that buffer. ModemReadAvailable and ModemWaitReply drain the buffer in one-second waits that
 * keep the event loop running. They set m_endlessAnswer when the modem keeps talking past the
 * limit, and ModemExpectOk and ModemExpectEnding read that flag, so they must follow a read.
 */
#include "domain/devices/GsmModem.h"

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {
// One answer may not take longer than this many seconds of reading.
constexpr int longestAnswerSeconds = 20;

QString markerOf(int event)
{
    switch (event) {
    case SerialPortControl::Break: return QStringLiteral("[Break Received]");
    case SerialPortControl::CtsTimeout: return QStringLiteral("[CTS Timeout]");
    case SerialPortControl::DsrTimeout: return QStringLiteral("[DSR Timeout]");
    case SerialPortControl::Framing: return QStringLiteral("[Framing Error]");
    case SerialPortControl::Overrun: return QStringLiteral("[Overrun Error]");
    case SerialPortControl::CarrierDetectTimeout: return QStringLiteral("[Carrier Detect Timeout]");
    case SerialPortControl::ReceiveOverflow: return QStringLiteral("[Receive Buffer Overflow]");
    case SerialPortControl::Parity: return QStringLiteral("[Parity Error]");
    case SerialPortControl::TransmitFull: return QStringLiteral("[Transmit Buffer Full]");
    case SerialPortControl::ControlBlockError: return QStringLiteral("[Error retrieving DCB]");
    // Any event not listed adds nothing to the answer.
    default: return {};
    }
}
}

GsmModem::GsmModem(QObject *parent) : QObject(parent), m_port(new SerialPortControl(this))
{
    m_port->setObjectName(QStringLiteral("MSComm2"));
    connect(m_port, &SerialPortControl::OnComm, this, &GsmModem::received);
}

bool GsmModem::open(int portNumber)
{
    m_port->setPortOpen(false);
    m_port->setCommPort(portNumber);
    m_port->setRThreshold(1);
    m_port->setSettings(QStringLiteral("19200,N,8,1"));
    // Bytes left from an earlier session would otherwise be taken as part of the first answer.
    modemRxBuffer.clear();
    return m_port->setPortOpen(true);
}

void GsmModem::close() { m_port->setPortOpen(false); }

void GsmModem::received()
{
    // Received bytes are taken as Latin-1 text. Any other line event is written into the answer as
    // its bracketed marker, so it appears in the logged reply.
    if (m_port->CommEvent() == SerialPortControl::Received)
        modemRxBuffer += QString::fromLatin1(m_port->Input());
    else
        modemRxBuffer += markerOf(m_port->CommEvent());
}

void GsmModem::ModemSend(const QString &command)
{
    // Clearing first means the next read holds only what arrived after this command.
    modemRxBuffer.clear();
    ModemLog(QStringLiteral("<< ") + command);
    m_port->Output(command.toLatin1());
}

QString GsmModem::ModemReadAvailable()
{
    QString answer;
    m_endlessAnswer = false;
    // Each pass waits one second and takes what arrived, and the first empty second ends the
    // answer. For example, a reply that comes within the first second gives one full pass and one
    // empty one, about two seconds in all. If 20 passes all bring bytes, the answer is cut off and
    // m_endlessAnswer is set.
    for (int second = 0;; ++second) {
        if (second >= longestAnswerSeconds) {
            m_endlessAnswer = true;
            break;
        }
        WaitSeconds(1);
        const QString taken = modemRxBuffer;
        modemRxBuffer.clear();
        if (taken.isEmpty())
            break;
        answer += taken;
    }
    if (!answer.isEmpty())
        ModemLog(QStringLiteral(">> ") + answer);
    return answer;
}

bool GsmModem::ModemWaitReply(QString &answer)
{
    QString collected;
    // There are up to five reads, and a read that brought nothing is followed by two more seconds.
    // A modem that never answers therefore costs 5 × (1 + 2) = 15 seconds. The collected text is
    // tested as a whole, so an OK split across two reads still ends the loop.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const QString got = ModemReadAvailable();
        collected += got;
        if (m_endlessAnswer)
            break;
        if (ModemIsOk(collected) || ModemIsAnyError(collected))
            break;
        if (got.isEmpty()) {
            ModemLog(QStringLiteral("Nothing new received, waiting 2s..."));
            WaitSeconds(2);
        }
    }
    // The answer is handed back on every outcome for the caller's report. The result is true only
    // for an OK in an answer that was not cut off.
    answer = collected;
    return !m_endlessAnswer && ModemIsOk(collected);
}

// The token must stand between CR LF pairs, so OK inside other text does not count.
bool GsmModem::ModemIsOk(const QString &answer) { return answer.contains(QLatin1String("\r\nOK\r\n")); }

bool GsmModem::ModemIsError(const QString &answer) { return answer.contains(QLatin1String("\r\nERROR\r\n")); }

bool GsmModem::ModemIsNetworkError(const QString &answer) { return answer.contains(QLatin1String("\r\n+CMS ERROR:")); }

bool GsmModem::ModemIsAnyError(const QString &answer) { return ModemIsError(answer) || ModemIsNetworkError(answer); }

bool GsmModem::ModemExpectOk(const QString &answer, bool show)
{
    // m_endlessAnswer belongs to the last read, so a cut-off answer fails even when it holds OK.
    if (!m_endlessAnswer && ModemIsOk(answer))
        return true;
    ModemReportError(answer, show);
    return false;
}

bool GsmModem::ModemExpectEnding(const QString &answer, const QString &ending, bool show)
{
    const qsizetype at = answer.indexOf(ending);
    // True only when the first occurrence of the ending is at the very end. For answer "\r\n> "
    // and ending "> ", at is 2 and 4 − 2 is 2.
    if (!m_endlessAnswer && at >= 0 && at == answer.size() - ending.size())
        return true;
    ModemReportError(answer, show);
    return false;
}

QString GsmModem::failureText(const QString &answer)
{
    // The checks run in this order: an empty answer, then a plain ERROR before a +CMS ERROR;
    // anything else is quoted whole.
    if (answer.isEmpty())
        return QStringLiteral("No answer from phone");
    if (ModemIsError(answer))
        return QStringLiteral("Phone returned an error.");
    if (ModemIsNetworkError(answer))
        return QStringLiteral("A network error occurred.");
    return QStringLiteral("Unexpected response: \"%1\"").arg(answer);
}

void GsmModem::ModemReportError(const QString &answer, bool show)
{
    const QString text = failureText(answer);
    ModemLog(text);
    if (show)
        boxes().message(text, Dialogs::Icon::Critical);
}

void GsmModem::ModemLog(const QString &text)
{
    const QDateTime now = Clock::instance().now();
    emit logLine(DateText::shown(now.date()) + QLatin1Char(' ') + DateText::timeWithSeconds(now.time())
                 + QLatin1Char(' ') + text);
}

void GsmModem::WaitSeconds(int seconds)
{
    // A counter keeps isWaiting() true until the outermost of nested waits ends.
    ++m_waiting;
    const Dialogs::Waiting events;   // the screens stay while it runs events
    const QDeadlineTimer deadline(m_second * seconds);   // monotonic
    // When the test hook is set, it decides the end and is polled every 5 ms. Otherwise the
    // deadline decides: for example, 2 seconds with the default second gives 2000 ms.
    const WaitEnd over = m_waitEnd ? m_waitEnd(seconds) : WaitEnd([&deadline] { return deadline.hasExpired(); });
    while (!over()) {
        QEventLoop loop;
        const qint64 slice = m_waitEnd ? 5 : qMin<qint64>(deadline.remainingTime(), 50);
        // Each slice runs a fresh event loop so the port's events reach received() meanwhile. A
        // slice is at most 50 ms, and at least 1 ms even when the remaining time has reached 0.
        QTimer::singleShot(qMax<qint64>(1, slice), &loop, &QEventLoop::quit);
        loop.exec();
    }
    --m_waiting;
}
