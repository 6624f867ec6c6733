/*
 * Holds a query result as one flat vector of cells, row after row, with m_columns cells per row.
 * Text and blob bytes go into one buffer, m_texts, and each cell keeps their offset and size. Each
 * column looks up its first texts before storing them, so a repeated text shares its bytes. read
 * streams the rows in and then gives them their titles; value, shown and total turn the cells back
 * into values and display text.
 */
#include "domain/reports/ReportRows.h"

#include "platform/DateFormat.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {
// Distinct texts a report column may have and still be kept once each: materials, suppliers,
// places; looking a text up among more costs more than storing it.
constexpr size_t fewTexts = 8;
}

// A column counts as a date column when its title is among dateColumns, in any letter case.
ReportRows::ReportRows(const QStringList &titles, const QStringList &dateColumns)
    : m_titles(titles), m_columns(int(titles.size())), m_shared(size_t(titles.size()))
{
    for (const QString &title : m_titles)
        m_dates << dateColumns.contains(title, Qt::CaseInsensitive);
}

Result<ReportRows> ReportRows::read(const QString &statement, const QVariantList &values,
                                    const QStringList &dateColumns, Sql::ReadConnection *connection)
{
    ReportRows rows;
    // The titles come only with the result, so the rows are gathered untitled. Each row sets the
    // width to its own size before it is appended.
    const auto take = [&](RawRow row) {
        rows.m_columns = int(row.size());
        rows.append(row);
    };
    const SqlResult result = connection ? connection->run(statement, values, take) : Sql::run(statement, values, take);
    if (!result.ok)
        return Failure{result.error};
    // The cells and the buffer move into a titled set. The per-column lookups are not carried
    // over, so the returned set starts them empty.
    ReportRows titled(result.columns, dateColumns);
    titled.m_cells = std::move(rows.m_cells);
    titled.m_texts = std::move(rows.m_texts);
    return titled;
}

// Returns the earlier cell with the same bytes in this column when one is known; otherwise the
// text is stored. A column keeps looking up until its list holds more than fewTexts: on the ninth
// distinct text the list reaches 9 > 8, the column gives up, and every later text is stored anew.
ReportRows::Cell ReportRows::text(int column, std::string_view text)
{
    SharedColumn &shared = m_shared[size_t(column)];
    if (!shared.givenUp) {
        for (const Cell &known : shared.texts)
            if (known.size == text.size() && std::string_view(m_texts).substr(known.offset, known.size) == text)
                return known;
    }
    Cell made;
    made.kind = RawValue::Kind::Text;
    made.size = quint32(text.size());
    made.offset = m_texts.size();
    m_texts.append(text);
    if (!shared.givenUp) {
        shared.texts.push_back(made);
        shared.givenUp = shared.texts.size() > fewTexts;
    }
    return made;
}

void ReportRows::append(RawRow row)
{
    // A row wider than any seen before gets lookups for its new columns.
    if (m_shared.size() < size_t(m_columns))
        m_shared.resize(size_t(m_columns));
    for (int c = 0; c < m_columns; ++c) {
        // A row shorter than the width is padded with default RawValues.
        const RawValue &v = c < int(row.size()) ? row[size_t(c)] : RawValue();
        Cell cell;
        cell.kind = v.kind;
        switch (v.kind) {
        case RawValue::Kind::Real: cell.real = v.real; break;
        case RawValue::Kind::Text: cell = text(c, v.text); break;
        case RawValue::Kind::Blob:
            // Blob bytes are stored the way a text is, sharing the column's lookup, and then
            // marked as a blob.
            cell = text(c, v.text);
            cell.kind = RawValue::Kind::Blob;
            break;
        default: cell.whole = v.whole;
        }
        m_cells.push_back(cell);
    }
}

void ReportRows::sortBy(int column)
{
    const int rows = count();
    if (column < 0 || column >= m_columns || rows < 2)
        return;
    std::vector<int> order(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        order[size_t(r)] = r;
    // Whole and real cells compare as numbers. Every other kind counts as minus infinity, so those
    // rows come first and, since the sort is stable, keep their earlier order.
    const auto number = [&](int row) {
        const Cell &c = m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
        return c.kind == RawValue::Kind::Whole ? double(c.whole) : c.kind == RawValue::Kind::Real ? c.real : -qInf();
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return number(a) < number(b); });
    std::vector<Cell> sorted;
    sorted.reserve(m_cells.size());
    // Rows are copied whole in the new order. Text offsets still point into the unchanged buffer.
    for (const int r : order) {
        const auto first = m_cells.begin() + qsizetype(r) * m_columns;
        sorted.insert(sorted.end(), first, first + m_columns);
    }
    m_cells = std::move(sorted);
}

int ReportRows::column(const QString &title) const
{
    for (int i = 0; i < m_titles.size(); ++i)
        if (m_titles.at(i).compare(title, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const ReportRows::Cell *ReportRows::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= m_columns)
        return nullptr;
    return &m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
}

QVariant ReportRows::value(int row, int column) const
{
    const Cell *c = cell(row, column);
    if (!c)
        return {};
    switch (c->kind) {
    case RawValue::Kind::Whole: return QVariant(c->whole);
    case RawValue::Kind::Real: return QVariant(c->real);
    case RawValue::Kind::Text: return QString::fromUtf8(m_texts.data() + c->offset, qsizetype(c->size));
    case RawValue::Kind::Blob: return QByteArray(m_texts.data() + c->offset, qsizetype(c->size));
    // Any other kind gives a null QVariant of type QString, which shown turns into empty text.
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

QStringList ReportRows::standardDateColumns()
{
    return {QStringLiteral("slpdt"), QStringLiteral("gwtdate"), QStringLiteral("twtdate")};
}

QString ReportRows::shown(int row, int column) const
{
    const QVariant v = value(row, column);
    // Only non-null text in a date column is converted from the stored form.
    if (m_dates.value(column) && v.typeId() == QMetaType::QString && !v.isNull()) {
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

// A null total, such as an SQL sum over no rows, is shown as 0.
QString ReportRows::total(const QVariant &value) { return value.isNull() ? QStringLiteral("0") : shown(value); }
