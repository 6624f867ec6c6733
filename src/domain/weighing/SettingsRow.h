#pragma once

#include "db/Settings.h"

#include <QString>
#include <QVariant>

// The first row (in ID order) of a settings table by its name: `other`, `usbset`, `multiwe`, `smsset`.
// A missing row reads as a row of Nulls, so every switch in it is off; only a failed read is an error.
// A front of the settings layer for the weighing screen, which names its columns by text.
class SettingsRow
{
public:
    static SettingsRow read(const QString &table);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool exists() const { return m_row.found(); }

    QVariant value(const QString &column) const { return m_row.value(column); }
    // On only when it holds true.
    bool on(const QString &column) const { return Stored::isTrue(value(column)); }
    // Explicitly false: a Null is neither on nor off here.
    bool isFalse(const QString &column) const;

private:
    Settings::Values m_row;
    QString m_error;
};
