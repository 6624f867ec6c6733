/*
 * Plays a modem on the test end of a port pair. The notifier calls readable whenever the station
 * writes; readable cuts the input into commands at CR or Ctrl-Z, answerTo picks a reply from the
 * answers table by the longest matching key, and write sends it while counting bytes. Once paced,
 * stationLogged counts the commands the station logged as sent. The predicate from waitEnd ends a
 * station wait when the commands read reach that count and the station's buffer has grown by every
 * byte written, so m_written and m_delivered are shared between write and waitEnd.
 */
#include "support/FakeModem.h"

#include "support/PortPair.h"

#include <QDeadlineTimer>

#include <fcntl.h>
#include <unistd.h>

// The fd is non-blocking, so the read in readable returns at once. The notifier is built from
// m_fd, which works because m_fd is declared before m_notifier.
FakeModem::FakeModem(PortPair &pair)
    : m_fd(::open(QFile::encodeName(pair.testEnd()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)),
      m_notifier(new QSocketNotifier(m_fd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &FakeModem::readable);
}

FakeModem::~FakeModem()
{
    // Clears the wait hook installed by pace, whose lambda captures this.
    if (m_unpace)
        m_unpace();
    if (m_fd >= 0)
        ::close(m_fd);
}

void FakeModem::answerLikeAWorkingModem()
{
    answers.insert("AT", "\r\nOK\r\n");
    answers.insert("AT+CMGF=1", "\r\nOK\r\n");
    // The key is a prefix, so it matches AT+CMGS= followed by any number. The reply ends at the
    // prompt, with no OK.
    answers.insert("AT+CMGS=", "\r\n> ");
    // readable looks Ctrl-Z up by itself, not with the text before it, so this reply comes
    // whatever the message said.
    answers.insert("\x1a", "\r\n+CMGS: 17\r\n\r\nOK\r\n");
}

void FakeModem::stationLogged(const QString &line)
{
    // Section 2 of a space-split line is its third word, so a logged line "date time << AT" counts
    // one command sent.
    if (line.section(QLatin1Char(' '), 2, 2) == QLatin1String("<<"))   // date, time, "<<", command
        ++m_commandsSent;
}

std::function<bool()> FakeModem::waitEnd(const QString &stationBuffer)
{
    if (!chatter.isEmpty())
        write(chatter);
    // Only growth from this size counts for this wait. stationBuffer is held by reference and must
    // outlive the predicate.
    const qsizetype before = stationBuffer.size();
    const QDeadlineTimer giveUp(std::chrono::seconds(30));   // a fault, not a slow machine
    return [this, &stationBuffer, before, giveUp] {
        // Bytes delivered are the earlier waits' total plus this wait's growth. For example,
        // m_delivered 20 and a buffer grown from 5 to 15 give 30; with m_written 30 the line is
        // quiet.
        const qsizetype delivered = m_delivered + stationBuffer.size() - before;
        if (commands.size() >= m_commandsSent && delivered >= m_written) {
            m_delivered = delivered;
            return true;
        }
        if (giveUp.hasExpired()) {
            qWarning("FakeModem: the line did not go quiet: %lld of %d commands read, %lld of %lld bytes delivered",
                     qlonglong(commands.size()), m_commandsSent, qlonglong(delivered), qlonglong(m_written));
            // The counters are set level, so a later wait does not inherit the shortfall and time
            // out again.
            m_commandsSent = int(commands.size());   // the next waits start afresh
            m_delivered = m_written;
            return true;
        }
        return false;
    };
}

void FakeModem::write(const QByteArray &bytes)
{
    const ssize_t w = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    // Only bytes actually written count, so a failed write adds nothing for waitEnd to wait for.
    if (w > 0)
        m_written += w;
}

QByteArray FakeModem::answerTo(const QByteArray &command) const
{
    QByteArray best;
    // For "AT+CMGF=1" both "AT" and "AT+CMGF=1" match, and the longer key wins.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        if (command.startsWith(it.key()) && it.key().size() > best.size())
            best = it.key();
    return best.isEmpty() ? QByteArray() : answers.value(best);
}

void FakeModem::readable()
{
    char buf[512];
    const ssize_t n = ::read(m_fd, buf, sizeof buf);
    if (n <= 0)
        return;
    received.append(buf, n);
    // received keeps everything. m_partial keeps only what has not yet ended in CR or Ctrl-Z, so
    // half a command carries over to the next read.
    m_partial.append(buf, n);
    for (;;) {
        const qsizetype cr = m_partial.indexOf('\r');
        const qsizetype z = m_partial.indexOf('\x1a');
        qsizetype end = -1;
        QByteArray key;
        // Whichever terminator comes first ends the command. When Ctrl-Z comes first, the text
        // before it is a message, answered by the Ctrl-Z key.
        if (z >= 0 && (cr < 0 || z < cr)) {
            end = z;
            key = "\x1a";   // the end of a message text
        } else if (cr >= 0) {
            end = cr;
        } else {
            break;
        }
        const QByteArray command = m_partial.left(end).trimmed();   // a modem ignores the LF after CR
        // Drops the command and its terminator. An LF after CR stays and is trimmed off the next
        // command.
        m_partial.remove(0, end + 1);
        commands << command;
        const QByteArray reply = answerTo(key.isEmpty() ? command : key);
        if (!reply.isEmpty())
            write(reply);
    }
}
