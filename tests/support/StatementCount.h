#pragma once

#include <QStringList>

// The statements run on the station's connection while it lives, as SQLite begins each one.
class StatementCount
{
public:
    StatementCount();
    ~StatementCount();
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;

    int count() const { return int(m_statements.size()); }
    QStringList statements() const { return m_statements; }

private:
    static int traced(unsigned kind, void *self, void *statement, void *text);
    QStringList m_statements;
    void *m_handle = nullptr;
};
