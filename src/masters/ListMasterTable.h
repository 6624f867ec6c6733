#pragma once

#include "app/db/Sql.h"
#include "masters/ListMasterKind.h"

// The statements of a one-column master on its table and on the slips. Table and column names come
// from the member; every value is bound.
class ListMasterTable
{
public:
    explicit ListMasterTable(const ListMasterKind &kind) : m_kind(kind) {}

    SqlResult list() const;
    // The values that begin with the text; "%" and "_" in it are wildcards.
    SqlResult search(const QString &beginning) const;
    SqlResult rowsWith(const QString &value) const;
    SqlResult insert(const QString &value) const;
    SqlResult rename(const QString &oldValue, const QString &newValue) const;
    SqlResult remove(const QString &value) const;
    // The slips that hold the value in the member's slip column (one is enough).
    SqlResult slipsWith(const QString &value) const;

private:
    const ListMasterKind &m_kind;
};
