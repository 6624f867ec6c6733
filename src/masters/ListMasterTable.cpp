/*
 * Builds the statements for a one-column master from the kind's table, column and slip column,
 * which are spliced in as names. Every value is bound, and all but the search value go through
 * MasterValues::text first.
 */
#include "masters/ListMasterTable.h"

#include "masters/MasterValues.h"

SqlResult ListMasterTable::list() const
{
    // There is no ORDER BY, so rows come in the order the database returns them.
    return Sql::run(QStringLiteral("Select %1 from %2").arg(m_kind.column, m_kind.table));
}

SqlResult ListMasterTable::search(const QString &beginning) const
{
    // A "%" is appended, so "AB" finds every value that begins with AB, and an empty text finds
    // every non-null value.
    return Sql::run(QStringLiteral("select %1 from %2 where %1 like ?").arg(m_kind.column, m_kind.table),
                    {QString(beginning + QLatin1Char('%'))});
}

SqlResult ListMasterTable::rowsWith(const QString &value) const
{
    return Sql::run(QStringLiteral("select %1 from %2 where %1 = ?").arg(m_kind.column, m_kind.table),
                    {MasterValues::text(value)});
}

SqlResult ListMasterTable::insert(const QString &value) const
{
    // The statement names no columns, so the table must have exactly one.
    return Sql::run(QStringLiteral("insert into %1 values (?)").arg(m_kind.table), {MasterValues::text(value)});
}

SqlResult ListMasterTable::rename(const QString &oldValue, const QString &newValue) const
{
    // Every row holding the old value is renamed, not just the first.
    return Sql::run(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(m_kind.table, m_kind.column),
                    {MasterValues::text(newValue), MasterValues::text(oldValue)});
}

SqlResult ListMasterTable::remove(const QString &value) const
{
    return Sql::run(QStringLiteral("delete from %1 where %2 = ?").arg(m_kind.table, m_kind.column),
                    {MasterValues::text(value)});
}

SqlResult ListMasterTable::slipsWith(const QString &value) const
{
    // One slip is enough to show the value is in use, so the read stops at the first.
    return Sql::run(QStringLiteral("select ID from weight where %1 = ? limit 1").arg(m_kind.slipColumn),
                    {MasterValues::text(value)});
}
