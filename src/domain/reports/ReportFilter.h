#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// What a report selects of table `weight`: the report's conditions in its own order, every value
// bound. Days enter as whole days in the stored ISO form, so a day compares as the stored text does.
// Column names come from the code, never from the user.
class ReportFilter
{
public:
    // `slpdt` from the first day to the last, both included; and, after every other condition,
    // `slpdt` not null.
    ReportFilter &slipDays(const QDate &from, const QDate &to);
    // The column equals the value; the column's collation decides whether letter case counts.
    ReportFilter &equals(const QString &column, const QVariant &value);
    // `wb` equals the selector's text, compared as text.
    ReportFilter &weighbridge(const QString &number);
    // Any other condition, with its own bound values.
    ReportFilter &condition(const QString &sql, const QVariantList &values = {});

    // " where ..." (empty without conditions) and its values in order.
    QString where() const;
    QVariantList values() const { return m_values; }

    // "select <columns> from weight <where> <tail>" with the filter's values.
    QString select(const QString &columns, const QString &tail = {}) const;
    // The same for the first `count` slips in slip order, with firstValues(). With a weighbridge, the
    // read goes along its slips in order from the lowest slip number that the selection's days hold
    // (found a day at a time), so that it does not grow with the selection.
    QString selectFirst(const QString &columns, int count) const;
    QVariantList firstValues() const;

private:
    std::optional<QVariant> m_weighbridge;
    QVariantList m_days;   // the first and the last, stored
    QStringList m_conditions;
    QVariantList m_values;
    bool m_daysNotNull = false;
};
