/*
 * Builds statements on a table and column list given at construction; the first column is the key
 * for the list, search, lookup, update and delete. Table and column names are spliced in with
 * arg(), while values are always bound. Reads go through Sql::run and changes through Sql::write.
 */
#include "domain/masters/MasterTable.h"

#include "domain/masters/MasterValues.h"

namespace {
// Every value passes through MasterValues::stored: control characters become blanks, and a null
// text binds as empty text.
QVariantList bound(const QStringList &values)
{
    QVariantList params;
    for (const QString &v : values)
        params << MasterValues::stored(v);
    return params;
}
}

SqlResult MasterTable::list() const { return Sql::run(QStringLiteral("Select %1 from %2").arg(key(), m_table)); }

SqlResult MasterTable::search(const QString &beginning) const
{
    // The prefix gets a trailing '%', so "AB" matches every key starting "AB".
    return Sql::run(QStringLiteral("select %1 from %2 where %1 like ?").arg(key(), m_table),
                    {QString(beginning + QLatin1Char('%'))});
}

SqlResult MasterTable::rowsWith(const QString &key) const
{
    return Sql::run(
        QStringLiteral("select %1 from %2 where %3 = ?").arg(m_columns.join(QLatin1Char(',')), m_table, this->key()),
        {MasterValues::text(key)});
}

SqlResult MasterTable::insert(const QStringList &values) const
{
    // One mark per column: three columns give "?,?,?". The values bind to the marks in column
    // order.
    const QString marks = QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    return Sql::write(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(m_table, m_columns.join(QLatin1Char(',')), marks),
        bound(values));
}

SqlResult MasterTable::update(const QString &oldKey, const QStringList &values) const
{
    QStringList sets;
    for (const QString &c : m_columns)
        sets << c + QStringLiteral(" = ?");
    // Every column is set, the key included, so an update can rename the key. The old key is bound
    // last, for the where clause.
    return Sql::write(QStringLiteral("update %1 set %2 where %3 = ?").arg(m_table, sets.join(QLatin1Char(',')), key()),
                      bound(values) << MasterValues::text(oldKey));
}

SqlResult MasterTable::remove(const QString &key) const
{
    return Sql::write(QStringLiteral("delete from %1 where %2 = ?").arg(m_table, this->key()),
                      {MasterValues::text(key)});
}

SqlResult MasterTable::slipsWith(const QString &key) const
{
    // limit 1 because only existence matters for blocking a delete.
    return Sql::run(QStringLiteral("select ID from weight where %1 = ? limit 1").arg(m_slipColumn),
                    {MasterValues::text(key)});
}
