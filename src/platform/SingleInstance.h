#pragma once

#include <QByteArray>
#include <QString>

// Held for the life of the process; a second program started on the same folder cannot take it.
// The system lets go of it when the process ends, however it ends: a lock file that a killed
// station left is taken over.
class SingleInstance
{
public:
    enum class State { First, OtherRunning, LockNotMade };

    explicit SingleInstance(const QString &lockFilePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    State state() const { return m_state; }
    bool isFirst() const { return m_state == State::First; }
    // When the lock file could not be made or opened: what stood in the way, and the system's error
    // number behind it.
    QString problem() const { return m_problem; }
    int systemCode() const { return m_systemCode; }

private:
    void notMade(int systemCode);

    QByteArray m_path;
    int m_fd = -1;
    State m_state = State::LockNotMade;
    QString m_problem;
    int m_systemCode = 0;
};
