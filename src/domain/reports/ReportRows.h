#pragma once

#include "db/ReadConnection.h"
#include "db/Sql.h"
#include "platform/Result.h"

#include <QList>
#include <QStringList>

#include <string>
#include <vector>

// The rows of a report as its grid and its preview show them: numbers as stored, without grouping;
// dates in the short-date form; times and texts as stored; Null empty. Each holder keeps its own copy.
// The values are kept as SQLite gives them, texts as UTF-8, and become Qt's values only when they are
// shown: a grid shows the few rows on screen, and a long report costs little more than its query.
class ReportRows
{
public:
    ReportRows() = default;
    // No rows yet; the columns named in dateColumns (by title, any letter case) hold stored dates.
    explicit ReportRows(const QStringList &titles, const QStringList &dateColumns = standardDateColumns());
    // The rows of a statement on the station's connection, or on the one given.
    static Result<ReportRows> read(const QString &statement, const QVariantList &values,
                                   const QStringList &dateColumns = standardDateColumns(),
                                   Sql::ReadConnection *connection = nullptr);

    void append(RawRow row);
    // In the order of one column's numbers (as stored; Null first), rows of equal number as they were.
    void sortBy(int column);

    int count() const { return m_columns == 0 ? 0 : int(m_cells.size() / size_t(m_columns)); }
    int columnCount() const { return int(m_titles.size()); }
    const QStringList &titles() const { return m_titles; }
    int column(const QString &title) const;   // -1 when absent; without regard to case
    // As Qt's driver gives it: whole numbers as qint64, Null as a null text.
    QVariant value(int row, int column) const;
    QString shown(int row, int column) const;

    static QStringList standardDateColumns();
    // A stored value as a report shows it, dates aside.
    static QString shown(const QVariant &value);
    // A total as the database gave it; Null (no row) is 0.
    static QString total(const QVariant &value);

private:
    struct Cell
    {
        RawValue::Kind kind = RawValue::Kind::Null;
        quint32 size = 0;   // of a text
        union {
            double real = 0;
            qint64 whole;
            size_t offset;   // of a text in m_texts
        };
    };
    // A column whose texts are few keeps each once; past a handful it stores them as they come.
    struct SharedColumn
    {
        std::vector<Cell> texts;
        bool givenUp = false;
    };
    const Cell *cell(int row, int column) const;
    Cell text(int column, std::string_view text);

    QStringList m_titles;
    QList<bool> m_dates;
    int m_columns = 0;
    std::vector<Cell> m_cells;   // row after row
    std::string m_texts;
    std::vector<SharedColumn> m_shared;
};
