#include "domain/reports/ReportFilter.h"

#include "platform/DateFormat.h"

ReportFilter &ReportFilter::slipDays(const QDate &from, const QDate &to)
{
    m_daysNotNull = true;
    return condition(QStringLiteral("slpdt between ? and ?"), {DateText::stored(from), DateText::stored(to)});
}

ReportFilter &ReportFilter::equals(const QString &column, const QVariant &value)
{
    return condition(column + QStringLiteral(" = ?"), {value});
}

ReportFilter &ReportFilter::weighbridge(const QString &number) { return equals(QStringLiteral("wb"), number); }

ReportFilter &ReportFilter::condition(const QString &sql, const QVariantList &values)
{
    m_conditions << sql;
    m_values << values;
    return *this;
}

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
