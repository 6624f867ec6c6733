#include "db/Sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
int transactionDepth = 0;
bool transactionFailed = false;

QSqlDatabase connection()
{
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

// Runs the statement; the rows go to `take` where it is given, else into the result.
SqlResult execute(const QString &connectionName, const QString &statement, const QVariantList &params,
                  const std::function<void(QVariantList &row)> &take)
{
    SqlResult result;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid() || !db.isOpen()) {
        result.error = QStringLiteral("The database is not open.");
        return result;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        result.error = query.lastError().text();
        return result;
    }
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec()) {
        result.error = query.lastError().text();
        return result;
    }
    result.ok = true;
    if (query.isSelect()) {
        const QSqlRecord rec = query.record();
        for (int i = 0; i < rec.count(); ++i)
            result.columns << rec.fieldName(i);
        while (query.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << query.value(i);
            if (take)
                take(row);
            else
                result.rows << row;
        }
        if (query.lastError().isValid()) {
            result.ok = false;
            result.error = query.lastError().text();
        }
    } else {
        result.rowsAffected = query.numRowsAffected();
    }
    return result;
}
}

int SqlResult::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlResult::value(int row, const QString &columnName) const
{
    return value(row, column(columnName));
}

QVariant SqlResult::value(int row, int col) const
{
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows.at(row).size())
        return {};
    return rows.at(row).at(col);
}

namespace Sql {

SqlResult run(const QString &statement, const QVariantList &params)
{
    return runOn(QLatin1String(QSqlDatabase::defaultConnection), statement, params);
}

SqlResult runOn(const QString &connectionName, const QString &statement, const QVariantList &params)
{
    return execute(connectionName, statement, params, {});
}

SqlResult run(const QString &statement, const QVariantList &params, const std::function<void(QVariantList &row)> &take)
{
    return execute(QLatin1String(QSqlDatabase::defaultConnection), statement, params, take);
}

Transaction::Transaction()
{
    QSqlDatabase db = connection();
    if (!db.isValid() || !db.isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return;
    }
    if (transactionDepth == 0) {
        if (!db.transaction()) {
            m_error = db.lastError().text();
            return;
        }
        m_outermost = true;
        transactionFailed = false;
    }
    ++transactionDepth;
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active || m_done)
        return;
    // Leaving without commit: the whole outer transaction is undone.
    --transactionDepth;
    if (m_outermost)
        connection().rollback();
    else
        transactionFailed = true;
}

bool Transaction::commit()
{
    if (!m_active || m_done)
        return false;
    m_done = true;
    --transactionDepth;
    if (!m_outermost)
        return true;
    QSqlDatabase db = connection();
    if (transactionFailed) {
        db.rollback();
        m_error = QStringLiteral("A part of the change failed; nothing was stored.");
        return false;
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
}

namespace Stored {
bool isTrue(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s == QLatin1String("-1");
    }
    return v.toLongLong() != 0;
}

QString text(const QVariant &v, const QString &ifNull) { return v.isNull() ? ifNull : v.toString(); }

double number(const QVariant &v, double ifNull)
{
    if (v.isNull())
        return ifNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : ifNull;
}

int whole(const QVariant &v, int ifNull)
{
    if (v.isNull())
        return ifNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? int(d) : ifNull;
}
}
