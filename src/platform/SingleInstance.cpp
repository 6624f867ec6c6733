#include "platform/SingleInstance.h"

#include <QFileInfo>

SingleInstance::SingleInstance(const QString &lockFilePath) : m_lock(std::make_unique<QLockFile>(lockFilePath))
{
    // A lock left by a crashed instance is taken over (QLockFile checks whether its process lives).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_state = State::First;
        return;
    }
    // Only a lock that names its process is another instance's; anything else in the way is not.
    qint64 pid = 0;
    QString host, application;
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->getLockInfo(&pid, &host, &application)) {
        m_state = State::OtherRunning;
        return;
    }
    m_state = State::LockNotMade;
    const QFileInfo info(lockFilePath);
    if (info.isDir())
        m_problem = QStringLiteral("a folder of that name is in the way");
    else if (info.exists())
        m_problem = QStringLiteral("a file of that name is in the way, and it is not a lock of the station");
    else if (m_lock->error() == QLockFile::PermissionError)
        m_problem = QStringLiteral("the station may not make files in that folder");
    else
        m_problem = QStringLiteral("it could not be created");
}
