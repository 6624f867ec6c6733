#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Held for the life of the process; a second program started on the same folder cannot take it.
class SingleInstance
{
public:
    enum class State { First, OtherRunning, LockNotMade };

    explicit SingleInstance(const QString &lockFilePath);
    State state() const { return m_state; }
    bool isFirst() const { return m_state == State::First; }
    // When the lock file could not be made: what stood in the way.
    QString problem() const { return m_problem; }

private:
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::LockNotMade;
    QString m_problem;
};
