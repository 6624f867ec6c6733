/*
 * Collects the text of every statement SQLite starts on the default Qt connection by hooking
 * SQLite's trace callback for the lifetime of the object. The destructor removes the hook again.
 */
#include "support/StatementCount.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

StatementCount::StatementCount()
{
    // The Qt driver hands out its native handle as a QVariant; anything other than a `sqlite3*`
    // means the connection uses another driver.
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        qFatal("the station's connection is not SQLite's");
    m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), SQLITE_TRACE_STMT, &StatementCount::traced, this);
}

// A zero mask with no callback switches tracing off, so that no callback runs on a destroyed
// object.
StatementCount::~StatementCount() { sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr); }

int StatementCount::traced(unsigned kind, void *self, void *, void *text)
{
    // A trigger's subprogram is traced as a comment: part of the statement that fired it.
    const auto *sql = static_cast<const char *>(text);
    if (kind == SQLITE_TRACE_STMT && sql && qstrncmp(sql, "--", 2) != 0)
        static_cast<StatementCount *>(self)->m_statements << QString::fromUtf8(sql);
    return 0;
}
