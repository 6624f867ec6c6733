#include "domain/reports/ReportRows.h"

#include "platform/DateFormat.h"
#include "platform/Numbers.h"

namespace {
constexpr qsizetype mostShared = 4096;   // distinct texts a column may have and still be shared
}

void SharedTexts::share(QVariantList &row)
{
    if (m_seen.size() < size_t(row.size())) {
        m_seen.resize(size_t(row.size()));
        m_givenUp.resize(size_t(row.size()));
    }
    for (qsizetype c = 0; c < row.size(); ++c) {
        QVariant &v = row[c];
        if (m_givenUp[size_t(c)] || v.typeId() != QMetaType::QString)
            continue;
        QSet<QString> &seen = m_seen[size_t(c)];
        const QString &text = *static_cast<const QString *>(v.constData());
        const auto it = seen.constFind(text);
        if (it != seen.cend()) {
            v = *it;
        } else if (seen.size() < mostShared) {
            seen.insert(text);
        } else {
            m_givenUp[size_t(c)] = true;
            seen.clear();
        }
    }
}

Result<ReportRows> ReportRows::read(const QString &statement, const QVariantList &values,
                                    const QStringList &dateColumns)
{
    SharedTexts shared;
    QList<QVariantList> rows;
    SqlResult result = Sql::run(statement, values, [&](QVariantList &row) {
        shared.share(row);
        rows << std::move(row);
    });
    if (!result.ok)
        return Failure{result.error};
    result.rows = std::move(rows);
    return ReportRows(std::move(result), dateColumns);
}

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
    case QMetaType::Float: return Numbers::format(value.toDouble());
    default: return value.toString();
    }
}

QString ReportRows::total(const QVariant &value) { return value.isNull() ? QStringLiteral("0") : shown(value); }
