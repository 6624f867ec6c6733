#include "domain/app/SettingsUpdate.h"

#include "platform/Numbers.h"

#include <cmath>
#include <limits>

SettingsUpdate::SettingsUpdate(const QString &table) : m_table(table) {}

void SettingsUpdate::add(const QString &column, const QVariant &value)
{
    m_columns << column;
    m_values << value;
}

void SettingsUpdate::refuse(const QString &caption)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 must be a whole number.").arg(caption);
}

void SettingsUpdate::yesNo(const QString &column, bool on) { add(column, on ? 1 : 0); }

void SettingsUpdate::text(const QString &column, const QString &value) { add(column, value); }

void SettingsUpdate::whole(const QString &column, const QString &value, const QString &caption, Empty empty)
{
    if (value.trimmed().isEmpty()) {
        switch (empty) {
        case Empty::Zero: add(column, 0); return;
        case Empty::Null: add(column, QVariant()); return;
        case Empty::Refused: break;
        }
    }
    const std::optional<int> n = wholeNumber(value);
    if (!n) {
        refuse(caption);
        add(column, QVariant());
        return;
    }
    add(column, *n);
}

void SettingsUpdate::key(const QString &column, const QString &value) { add(column, keyCode(value)); }

SqlResult SettingsUpdate::run(int rowId) const
{
    SqlResult refused;
    if (!isValid()) {
        refused.error = m_error;
        return refused;
    }
    QStringList assignments;
    for (const QString &c : m_columns)
        assignments << c + QStringLiteral("=?");
    QVariantList params = m_values;
    params << rowId;
    return Sql::run(QStringLiteral("update %1 set %2 where ID=?").arg(m_table, assignments.join(QLatin1Char(','))),
                    params);
}

std::optional<int> SettingsUpdate::wholeNumber(const QString &text)
{
    const std::optional<qint64> v = Numbers::whole(text);
    if (!v || std::abs(*v) > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

QVariant SettingsUpdate::keyCode(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The weighing screen upper-cases each key before it compares it with the stored code.
    return int(text.at(0).toUpper().unicode());
}

QString SettingsUpdate::keyText(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    const int code = Stored::whole(stored, 0);
    return code > 0 && code <= 0xFFFF ? QString(QChar(code)) : QString();
}
