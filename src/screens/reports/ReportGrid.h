#pragma once

#include "domain/reports/ReportRows.h"

#include <QAbstractTableModel>
#include <QTableView>

// The rows of a report for a grid: a title row of the statement's column names over the rows, which
// the model keeps as its own copy and shows only as far as they are on screen.
class ReportRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(ReportRows rows);
    // Titles in place of the column names (a caption never enters a statement).
    void setTitles(const QStringList &titles);
    const ReportRows &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ReportRows m_rows;
    QStringList m_titles;
};

// The result grid of a report screen (MSHFlexGrid1): read-only, bound to the rows of the last report.
class ReportGrid : public QTableView
{
    Q_OBJECT
public:
    explicit ReportGrid(QWidget *parent = nullptr);

    void showRows(ReportRows rows);
    ReportRowsModel *rowsModel() const { return m_model; }
    // What the grid shows: the title row, then the rows.
    QStringList titles() const;
    QString text(int row, int column) const;
    int rows() const { return m_model->rowCount(); }

private:
    void fitHeadings();

    ReportRowsModel *m_model;
};
