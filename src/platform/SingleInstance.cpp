#include "platform/SingleInstance.h"

#include "platform/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool sameFile(int fd, const QByteArray &path)
{
    struct stat held{};
    struct stat named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}
}

SingleInstance::SingleInstance(const QString &lockFilePath) : m_path(QFile::encodeName(lockFilePath))
{
    // A station that ends removes the file before it lets go of it: a lock taken meanwhile on the
    // file it removed is on a file no other station finds, so it is taken again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        int code = errno;
        // Another user's lock file, left by a station run as that user, locks as well read-only.
        if (m_fd < 0 && code == EACCES && QFileInfo::exists(lockFilePath)) {
            m_fd = ::open(m_path.constData(), O_RDONLY | O_CLOEXEC);
            code = errno;
        }
        if (m_fd < 0) {
            notMade(code);
            return;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            code = errno;
            ::close(m_fd);
            m_fd = -1;
            if (code == EWOULDBLOCK) {
                m_state = State::OtherRunning;
                return;
            }
            notMade(code);
            return;
        }
        if (sameFile(m_fd, m_path)) {
            m_state = State::First;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
    }
    // Stations that start and end all the while on the folder.
    m_state = State::OtherRunning;
}

SingleInstance::~SingleInstance()
{
    if (m_fd < 0)
        return;
    if (m_state == State::First)
        ::unlink(m_path.constData());
    ::close(m_fd);
}

void SingleInstance::notMade(int systemCode)
{
    m_state = State::LockNotMade;
    m_systemCode = systemCode;
    const QFileInfo info(QFile::decodeName(m_path));
    if (systemCode == EISDIR || info.isDir())
        m_problem = QStringLiteral("a folder of that name is in the way");
    else if ((systemCode == EACCES || systemCode == EPERM) && info.exists())
        m_problem = QStringLiteral("a file of that name is in the way, which the station may not open (%1)")
                        .arg(systemError(systemCode));
    else if (systemCode == EACCES || systemCode == EPERM)
        m_problem = QStringLiteral("the station may not make files in that folder");
    else
        m_problem = systemError(systemCode);
}
