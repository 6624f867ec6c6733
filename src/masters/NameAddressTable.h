#pragma once

#include "app/db/Sql.h"

#include <QStringList>

// The statements of the party and supplier masters: a table keyed by name (name, address, city,
// phone, mobile and, for parties, the transaction type) and the slip column that holds the name.
class NameAddressTable
{
public:
    NameAddressTable(const QString &table, const QStringList &columns, const QString &slipColumn)
        : m_table(table), m_columns(columns), m_slipColumn(slipColumn)
    {
    }

    const QStringList &columns() const { return m_columns; }

    SqlResult list() const;
    SqlResult search(const QString &beginning) const;   // "%" and "_" are wildcards
    SqlResult rowsNamed(const QString &name) const;
    // Values in column order.
    SqlResult insert(const QStringList &values) const;
    SqlResult update(const QString &oldName, const QStringList &values) const;
    SqlResult remove(const QString &name) const;
    SqlResult slipsWith(const QString &name) const;

private:
    QString m_table;
    QStringList m_columns;
    QString m_slipColumn;
};
