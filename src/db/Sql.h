#pragma once

#include "db/Connection.h"
#include "platform/RawValue.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// What one statement gave back. The rows are a copy: nothing stays open on the connection.
class SqlResult
{
public:
    bool ok = false;
    QString error;
    bool busy = false;   // it failed because another program held the database past the busy timeout
    int code = 0;   // SQLite's extended result code of the failure
    int systemCode = 0;   // the system's error number behind a failure to open or use a file (errno)
    int rowsAffected = 0;
    QStringList columns;
    QList<QVariantList> rows;

    int count() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    int column(const QString &name) const;   // -1 when absent; names match without regard to case
    QVariant value(int row, const QString &column) const;
    QVariant value(int row, int column) const;
    // Row 0, column by name; null when there is no row.
    QVariant first(const QString &column) const { return value(0, column); }
    // The first column of the first row.
    QVariant scalar() const { return value(0, 0); }
};

// The one way to run a statement on the station's connection. Values are bound ("?"), never spliced.
namespace Sql {
SqlResult run(const QString &statement, const QVariantList &params = {});
// The same on another connection (the database maker's).
SqlResult runOn(const QString &connectionName, const QString &statement, const QVariantList &params = {});
// The same, handing each row to `take` as it is read instead of keeping it in the result: for large
// reads that keep the rows in a form of their own. The result has the column names and no rows.
SqlResult run(const QString &statement, const QVariantList &params, const std::function<void(QVariantList &row)> &take);
// The same with the values as SQLite holds them (texts as UTF-8 bytes), for reads where Qt's values
// cost more than the rest: the values last until `take` returns.
SqlResult run(const QString &statement, const QVariantList &params, const std::function<void(RawRow row)> &take);

// A change of rows as a step of its own (a Transaction), or as part of the one that is open.
SqlResult write(const QString &statement, const QVariantList &params = {});

// Writes that belong together: rolled back unless commit() succeeds. Nested ones join the outer one.
// The outermost one waits once for a database that another program holds, busyWaitMs at most from
// its start to its end; one that did not begin changes nothing, and its error() says so.
class Transaction
{
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    QString error() const { return m_error; }
    // It failed because another program held the database past the wait.
    bool held() const { return m_held; }

private:
    bool m_active = false;
    bool m_held = false;
    bool m_outermost = false;
    bool m_done = false;
    QString m_error;
    std::optional<WaitLimit> m_wait;
};
}

// Reading stored values with the station's fallbacks.
namespace Stored {
bool isTrue(const QVariant &v);   // Yes/No; Null is off
QString text(const QVariant &v, const QString &ifNull = {});
double number(const QVariant &v, double ifNull = 0);
int whole(const QVariant &v, int ifNull = 0);
}
