/*
 * Adapts a report's rows to a read-only table view. The model keeps the rows and a separate list
 * of column titles. It answers display text cell by cell from the rows and headings from the
 * titles. The grid widens its headings whenever the model is reset or its titles change. setRows
 * takes its titles from the rows, and setTitles may later replace them without touching the rows.
 */
#include "screens/reports/ReportGrid.h"

#include <QHeaderView>

void ReportRowsModel::setRows(ReportRows rows)
{
    // The reset around the move tells the view that both the row and column counts may have
    // changed, so it drops its old cells instead of reading past the new end.
    beginResetModel();
    m_rows = std::move(rows);
    m_titles = m_rows.titles();
    endResetModel();
}

void ReportRowsModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    // Only the headings change, so no reset is needed. With no titles the range is still 0 to 0
    // rather than 0 to -1.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_titles.size()) - 1));
}

int ReportRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows.count(); }

int ReportRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant ReportRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_rows.shown(index.row(), index.column());
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty heading for a section past the end of the titles, for example when
    // there are more columns than titles.
    return m_titles.value(section);
}

ReportGrid::ReportGrid(QWidget *parent) : QTableView(parent), m_model(new ReportRowsModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Every row one line high: the view need not measure a hundred thousand of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ReportGrid::fitHeadings);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &ReportGrid::fitHeadings);
}

void ReportGrid::fitHeadings()
{
    // A column is at least as wide as its heading, which would otherwise be cut.
    QHeaderView *header = horizontalHeader();
    // A section is only ever widened here, never narrowed below the width it already has.
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, qMax(header->sectionSize(c), header->sectionSizeHint(c)));
}

void ReportGrid::showRows(ReportRows rows) { m_model->setRows(std::move(rows)); }

QStringList ReportGrid::titles() const
{
    QStringList all;
    for (int c = 0; c < m_model->columnCount(); ++c)
        all << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return all;
}

QString ReportGrid::text(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}
