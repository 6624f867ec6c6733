#include "domain/weighing/SettingsRow.h"

SettingsRow SettingsRow::read(const QString &table)
{
    // The table name is one of the station's own, never a user's value.
    SettingsRow row;
    row.m_result = Sql::run(QStringLiteral("select * from %1 order by ID limit 1").arg(table));
    return row;
}

bool SettingsRow::isFalse(const QString &column) const
{
    const QVariant v = value(column);
    return !v.isNull() && !Stored::isTrue(v);
}
