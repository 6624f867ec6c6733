#include "domain/reports/ReportRows.h"

#include "platform/DateFormat.h"
#include "platform/Numbers.h"

ReportRows::ReportRows(SqlResult result, const QStringList &dateColumns) : m_result(std::move(result))
{
    for (const QString &title : m_result.columns)
        m_dates << dateColumns.contains(title, Qt::CaseInsensitive);
}

QStringList ReportRows::standardDateColumns()
{
    return {QStringLiteral("slpdt"), QStringLiteral("gwtdate"), QStringLiteral("twtdate")};
}

QString ReportRows::shown(int row, int column) const
{
    const QVariant v = value(row, column);
    if (column >= 0 && column < m_dates.size() && m_dates.at(column) && v.typeId() == QMetaType::QString) {
        const QString date = DateText::storedToShown(v.toString());
        return date.isEmpty() ? v.toString() : date;   // not a date: as stored
    }
    return shown(v);
}

QString ReportRows::shown(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Numbers::format(value.toDouble());
    default:
        return value.toString();
    }
}

QString ReportRows::total(const QVariant &value) { return value.isNull() ? QStringLiteral("0") : shown(value); }
