#include "platform/SingleInstance.h"

SingleInstance::SingleInstance(const QString &lockFilePath)
    : m_lock(std::make_unique<QLockFile>(lockFilePath))
{
    // A lock left by a crashed instance is taken over (QLockFile checks whether its process lives).
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}
