/*
 * Runs socat to link two pseudo-terminals under fixed names in the program folder, and keeps the
 * test end open in raw mode for send and receive. plugIn and unplug can be repeated. unplug closes
 * the test end, repoints the station's link and kills socat. plugIn removes the old names and
 * starts socat again.
 */
#include "support/PortPair.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PortPair::PortPair(const QString &programFolder, int number)
{
    QDir(programFolder).mkpath(QStringLiteral("ports"));
    m_stationEnd = QDir(programFolder).filePath(QStringLiteral("ports/COM%1").arg(number));
    m_testEnd = QDir(programFolder).filePath(QStringLiteral("ports/device%1").arg(number));
    plugIn();
}

bool PortPair::plugIn()
{
    // Old links are removed so that the wait below sees only the new socat's.
    QFile::remove(m_stationEnd);
    QFile::remove(m_testEnd);
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("PTY,raw,echo=0,link=%1").arg(m_stationEnd),
                   QStringLiteral("PTY,raw,echo=0,link=%1").arg(m_testEnd)});
    if (!m_socat.waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(5000);
    // socat creates the links only after it starts. The loop checks every 20 ms for up to 5 s; if
    // it gives up, the open below fails and the pair is not ready.
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(m_stationEnd) && QFileInfo::exists(m_testEnd))
            break;
        QThread::msleep(20);
    }
    m_fd = ::open(QFile::encodeName(m_testEnd).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd >= 0) {
        termios t{};
        if (tcgetattr(m_fd, &t) == 0) {
            // Raw mode passes the bytes unchanged, with no line editing or CR translation.
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    m_ready = m_fd >= 0;
    return m_ready;
}

void PortPair::unplug()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_ready = false;
    if (m_socat.state() == QProcess::NotRunning)
        return;
    // The station's port goes on naming a device that is gone. The link is turned to a missing
    // node before socat ends: the terminal it named may soon be another test's.
    QFile::remove(m_stationEnd);
    // This leaves a dangling link: the name still exists, but opening it fails.
    QFile::link(m_stationEnd + QStringLiteral(".unplugged"), m_stationEnd);
    m_socat.kill();
    m_socat.waitForFinished(2000);
}

PortPair::~PortPair()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_socat.terminate();
    if (!m_socat.waitForFinished(2000))
        m_socat.kill();
    m_socat.waitForFinished(2000);
}

bool PortPair::send(const QByteArray &bytes)
{
    // A send succeeds only when the whole array goes out in one write.
    return m_fd >= 0 && ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PortPair::receive(int timeoutMs)
{
    QByteArray got;
    const QDeadlineTimer deadline(timeoutMs);
    while (m_fd >= 0) {
        pollfd p{m_fd, POLLIN, 0};
        // Before the first byte, it waits for what is left of the deadline; after that, only 100
        // ms more. For example, with a 2000 ms timeout and a reply at 300 ms followed by silence,
        // it returns after about 400 ms.
        const int wait = got.isEmpty() ? int(qMax<qint64>(0, deadline.remainingTime())) : 100;
        if (::poll(&p, 1, wait) <= 0)
            break;
        char buf[512];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, n);
    }
    return got;
}
