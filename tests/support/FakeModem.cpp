#include "support/FakeModem.h"

#include "support/PortPair.h"

#include <fcntl.h>
#include <unistd.h>

FakeModem::FakeModem(PortPair &pair)
    : m_fd(::open(QFile::encodeName(pair.testEnd()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)),
      m_notifier(new QSocketNotifier(m_fd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &FakeModem::readable);
}

FakeModem::~FakeModem()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FakeModem::answerLikeAWorkingModem()
{
    answers.insert("AT", "\r\nOK\r\n");
    answers.insert("AT+CMGF=1", "\r\nOK\r\n");
    answers.insert("AT+CMGS=", "\r\n> ");
    answers.insert("\x1a", "\r\n+CMGS: 17\r\n\r\nOK\r\n");
}

QByteArray FakeModem::answerTo(const QByteArray &command) const
{
    QByteArray best;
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
    m_partial.append(buf, n);
    for (;;) {
        const qsizetype cr = m_partial.indexOf('\r');
        const qsizetype z = m_partial.indexOf('\x1a');
        qsizetype end = -1;
        QByteArray key;
        if (z >= 0 && (cr < 0 || z < cr)) {
            end = z;
            key = "\x1a";   // the end of a message text
        } else if (cr >= 0) {
            end = cr;
        } else {
            break;
        }
        const QByteArray command = m_partial.left(end).trimmed();   // a modem ignores the LF after CR
        m_partial.remove(0, end + 1);
        commands << command;
        const QByteArray reply = answerTo(key.isEmpty() ? command : key);
        if (!reply.isEmpty())
            [[maybe_unused]] const ssize_t w = ::write(m_fd, reply.constData(), size_t(reply.size()));
    }
}
