#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Held for the life of the process; a second program started on the same folder cannot take it.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockFilePath);
    bool isFirst() const { return m_first; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};
