#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <vector>

// Texts that repeat down a column share one copy: the slips of a report name few parties,
// materials and places. A column of mostly distinct texts is soon left alone.
class SharedTexts
{
public:
    void share(QVariantList &row);

private:
    std::vector<QSet<QString>> m_seen;
    std::vector<bool> m_givenUp;
};

// The rows of a report as its grid and its preview show them: numbers as stored, without grouping;
// dates in the short-date form; times and texts as stored; Null empty. Each holder keeps its own copy.
class ReportRows
{
public:
    ReportRows() = default;
    // The columns named in dateColumns (by title, any letter case) hold stored dates.
    explicit ReportRows(SqlResult result, const QStringList &dateColumns = standardDateColumns());
    // The rows of a statement, read with their texts shared.
    static Result<ReportRows> read(const QString &statement, const QVariantList &values,
                                   const QStringList &dateColumns = standardDateColumns());

    int count() const { return m_result.count(); }
    int columnCount() const { return int(m_result.columns.size()); }
    const QStringList &titles() const { return m_result.columns; }
    int column(const QString &title) const { return m_result.column(title); }
    QVariant value(int row, int column) const { return m_result.value(row, column); }
    QString shown(int row, int column) const;

    static QStringList standardDateColumns();
    // A stored value as a report shows it, dates aside.
    static QString shown(const QVariant &value);
    // A total as the database gave it; Null (no row) is 0.
    static QString total(const QVariant &value);

private:
    SqlResult m_result;
    QList<bool> m_dates;
};
