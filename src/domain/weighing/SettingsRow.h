#pragma once

#include "db/Sql.h"

#include <QString>
#include <QVariant>

// The first row (in ID order) of a settings table: the station-wide `other` row, `usbset`, `multiwe`,
// `smsset`. A missing row reads as a row of Nulls, so every switch in it is off.
class SettingsRow
{
public:
    static SettingsRow read(const QString &table);

    bool ok() const { return m_result.ok; }
    QString error() const { return m_result.error; }
    bool exists() const { return !m_result.isEmpty(); }

    QVariant value(const QString &column) const { return m_result.first(column); }
    // On only when it holds true.
    bool on(const QString &column) const { return Stored::isTrue(value(column)); }
    // Explicitly false: a Null is neither on nor off here.
    bool isFalse(const QString &column) const;

private:
    SqlResult m_result;
};
