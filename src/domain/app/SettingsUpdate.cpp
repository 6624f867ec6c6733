/*
 * Collects converted values into a Settings::Change and remembers only the first refusal. run then
 * writes nothing while a refusal stands.
 */
#include "domain/app/SettingsUpdate.h"

#include "platform/Numbers.h"

#include <cmath>
#include <limits>

SettingsUpdate::SettingsUpdate(const Settings::Table &table) : m_change(table) {}

void SettingsUpdate::refuse(const QString &caption)
{
    // Only the first refused box is named; later refusals leave its message as it is.
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 must be a whole number.").arg(caption);
}

void SettingsUpdate::yesNo(Settings::ColumnRef column, bool on) { m_change.set(column, on ? 1 : 0); }

void SettingsUpdate::text(Settings::ColumnRef column, const QString &value) { m_change.set(column, value); }

void SettingsUpdate::whole(Settings::ColumnRef column, const QString &value, const QString &caption, Empty empty)
{
    // A blank box, spaces only included, is handled by the Empty mode. Refused falls through to
    // parsing, which then fails.
    if (value.trimmed().isEmpty()) {
        switch (empty) {
        case Empty::Zero: m_change.set(column, 0); return;
        case Empty::Null: m_change.set(column, QVariant()); return;
        case Empty::Refused: break;
        }
    }
    const std::optional<int> n = wholeNumber(value);
    if (!n) {
        refuse(caption);
        // The column is still set, to Null, but run refuses the whole update anyway.
        m_change.set(column, QVariant());
        return;
    }
    m_change.set(column, *n);
}

void SettingsUpdate::key(Settings::ColumnRef column, const QString &value) { m_change.set(column, keyCode(value)); }

SqlResult SettingsUpdate::run(int rowId) const
{
    SqlResult refused;
    if (!isValid()) {
        refused.error = m_error;
        return refused;
    }
    return m_change.run(rowId);
}

std::optional<int> SettingsUpdate::wholeNumber(const QString &text)
{
    const std::optional<qint64> v = Numbers::whole(text);
    // Values beyond int are refused. For example, 3000000000 reads as a qint64 but is larger than
    // 2147483647.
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
    // Only codes 1 to 0xFFFF become a character, so 65 gives "A". A code of 0 or one outside that
    // range shows as an empty box.
    return code > 0 && code <= 0xFFFF ? QString(QChar(code)) : QString();
}
