/*
 * Reads the first row of a settings table given by name and answers its switches, keeping any read
 * error for the caller.
 */
#include "domain/weighing/SettingsRow.h"

SettingsRow SettingsRow::read(const QString &table)
{
    SettingsRow row;
    const Settings::Table *known = Settings::tableNamed(table);
    // An unknown name asserts in debug builds. In other builds it returns a row that carries the
    // error.
    Q_ASSERT(known);
    if (!known) {
        row.m_error = QStringLiteral("%1 is not a settings table.").arg(table);
        return row;
    }
    row.m_row = Settings::first(*known);
    if (row.m_row.failed())
        row.m_error = row.m_row.error();
    return row;
}

bool SettingsRow::isFalse(const QString &column) const
{
    const QVariant v = value(column);
    return !v.isNull() && !Stored::isTrue(v);
}
