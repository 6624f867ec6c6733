/*
 * Builds and runs the SQL for a name-keyed master table, with the table, its column list and the
 * slip column taken from the constructor. Each method formats those names into the statement text
 * and passes the operator's values as bound parameters to Sql::run. Insert and update take values
 * in the order of m_columns, and update and remove find their row by name. slipsWith checks
 * whether any weight slip still uses a name.
 */
#include "masters/NameAddressTable.h"

#include "masters/MasterValues.h"

namespace {
// Wraps each value through MasterValues::text, keeping the order in which the values were given.
QVariantList bound(const QStringList &values)
{
    QVariantList params;
    for (const QString &v : values)
        params << MasterValues::text(v);
    return params;
}
}

SqlResult NameAddressTable::list() const { return Sql::run(QStringLiteral("Select name from %1").arg(m_table)); }

SqlResult NameAddressTable::search(const QString &beginning) const
{
    // The "%" appended makes this a prefix match, so "Ra" finds every name that begins with "Ra".
    return Sql::run(QStringLiteral("select name from %1 where name like ?").arg(m_table),
                    {QString(beginning + QLatin1Char('%'))});
}

SqlResult NameAddressTable::rowsNamed(const QString &name) const
{
    return Sql::run(QStringLiteral("select %1 from %2 where name = ?").arg(m_columns.join(QLatin1Char(',')), m_table),
                    {MasterValues::text(name)});
}

SqlResult NameAddressTable::insert(const QStringList &values) const
{
    // One "?" per column, so three columns give "?,?,?"; the caller must pass exactly that many
    // values.
    const QString marks = QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    return Sql::run(QStringLiteral("insert into %1 (%2) values (%3)").arg(m_table, m_columns.join(QLatin1Char(',')), marks),
                    bound(values));
}

SqlResult NameAddressTable::update(const QString &oldName, const QStringList &values) const
{
    QStringList sets;
    for (const QString &c : m_columns)
        sets << c + QStringLiteral(" = ?");
    // The column values are bound first and oldName last, so the final "?" in the where clause
    // gets the old name.
    return Sql::run(QStringLiteral("update %1 set %2 where name = ?").arg(m_table, sets.join(QLatin1Char(','))),
                    bound(values) << MasterValues::text(oldName));
}

SqlResult NameAddressTable::remove(const QString &name) const
{
    return Sql::run(QStringLiteral("delete from %1 where name = ?").arg(m_table), {MasterValues::text(name)});
}

SqlResult NameAddressTable::slipsWith(const QString &name) const
{
    // Limit 1 is enough because callers only need to know whether any slip exists; a non-empty
    // result means the name is in use.
    return Sql::run(QStringLiteral("select ID from weight where %1 = ? limit 1").arg(m_slipColumn),
                    {MasterValues::text(name)});
}
