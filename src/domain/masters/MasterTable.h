#pragma once

#include "db/Sql.h"

#include <QStringList>

// The statements of a master keyed by its first column (a one-column list, or a name with its
// address): the rows, the search, the changes, and the slip column that holds the key. Table and
// column names come from the screen; every value is bound.
class MasterTable
{
public:
    MasterTable(const QString &table, const QStringList &columns, const QString &slipColumn)
        : m_table(table), m_columns(columns), m_slipColumn(slipColumn)
    {
    }

    SqlResult list() const;   // the keys
    // The keys that begin with the text; "%" and "_" in it are wildcards.
    SqlResult search(const QString &beginning) const;
    SqlResult rowsWith(const QString &key) const;   // every column
    // Values in column order, stored without control characters (MasterValues::stored).
    SqlResult insert(const QStringList &values) const;
    SqlResult update(const QString &oldKey, const QStringList &values) const;
    SqlResult remove(const QString &key) const;
    // The slips that hold the key in the slip column (one is enough).
    SqlResult slipsWith(const QString &key) const;

private:
    const QString &key() const { return m_columns.first(); }

    QString m_table;
    QStringList m_columns;
    QString m_slipColumn;
};
