/*
 * Builds the where clause over table weight as two parallel lists: the conditions' texts and their
 * bound values. Both are appended in call order, so each ? placeholder lines up with its value.
 * The weighbridge and the days are also kept on their own for selectFirst and firstValues, which
 * add placeholders of their own.
 */
#include "domain/reports/ReportFilter.h"

#include "platform/DateFormat.h"

// Both days are kept in stored form for firstValues. A second call adds a second condition and
// replaces the kept pair.
ReportFilter &ReportFilter::slipDays(const QDate &from, const QDate &to)
{
    m_daysNotNull = true;
    m_days = {DateText::stored(from), DateText::stored(to)};
    return condition(QStringLiteral("slpdt between ? and ?"), m_days);
}

ReportFilter &ReportFilter::equals(const QString &column, const QVariant &value)
{
    return condition(column + QStringLiteral(" = ?"), {value});
}

ReportFilter &ReportFilter::weighbridge(const QString &number)
{
    m_weighbridge = number;
    return equals(QStringLiteral("wb"), number);
}

ReportFilter &ReportFilter::condition(const QString &sql, const QVariantList &values)
{
    m_conditions << sql;
    m_values << values;
    return *this;
}

// For example, weighbridge("2") then slipDays(a, b) gives " where wb = ? and slpdt between ? and ?
// and slpdt is not null", with the values 2, a, b.
QString ReportFilter::where() const
{
    QStringList all = m_conditions;
    if (m_daysNotNull)
        all << QStringLiteral("slpdt is not null");
    return all.isEmpty() ? QString() : QStringLiteral(" where ") + all.join(QStringLiteral(" and "));
}

QString ReportFilter::select(const QString &columns, const QString &tail) const
{
    QString statement = QStringLiteral("select ") + columns + QStringLiteral(" from weight") + where();
    if (!tail.isEmpty())
        statement += QLatin1Char(' ') + tail;
    return statement;
}

QString ReportFilter::selectFirst(const QString &columns, int count) const
{
    const QString order = QStringLiteral("order by ID limit %1").arg(count);
    if (!m_weighbridge)
        return select(columns, order);
    QString statement = QStringLiteral("select ") + columns
        + QStringLiteral(" from weight indexed by weight_by_wb_slip") + where();
    // The recursion starts at the weighbridge's first day in the range and steps to the next later
    // day up to the last one. It stops after the step that finds no day, whose null row the outer
    // min ignores.
    if (!m_days.isEmpty())
        // Each day of the weighbridge found from the one before, and its lowest slip number, in the
        // index of days and slip numbers.
        statement = QStringLiteral("with recursive days(day) as ("
                                   "select min(slpdt) from weight where wb = ? and slpdt between ? and ? union all "
                                   "select (select min(slpdt) from weight where wb = ? and slpdt > day and slpdt <= ?) "
                                   "from days where day is not null) ")
            + statement
            + QStringLiteral(" and ID >= (select min((select min(ID) from weight where wb = ? and slpdt = day)) "
                             "from days)");
    return statement + QLatin1Char(' ') + order;
}

QVariantList ReportFilter::firstValues() const
{
    if (!m_weighbridge || m_days.isEmpty())
        return m_values;
    const QVariant &wb = *m_weighbridge;
    // Matches the statement's placeholders in order: the five of the recursion (wb, first, last,
    // wb, last), then the filter's values, then the wb of the lowest-ID subquery.
    return QVariantList{wb, m_days.at(0), m_days.at(1), wb, m_days.at(1)} + m_values + QVariantList{wb};
}
