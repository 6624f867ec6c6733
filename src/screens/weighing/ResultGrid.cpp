/*
 * Copies a query result into a QTableWidget, taking the titles from the column names and making
 * one item per cell.
 */
#include "screens/weighing/ResultGrid.h"

#include "db/Sql.h"

#include <QTableWidget>

void fillGrid(QTableWidget *grid, const SqlResult &rows)
{
    grid->clear();
    grid->setColumnCount(int(rows.columns.size()));
    grid->setHorizontalHeaderLabels(rows.columns);
    grid->setRowCount(rows.count());
    for (int r = 0; r < rows.count(); ++r)
        fillGridRow(grid, r, rows.rows.at(r));
}

void fillGridRow(QTableWidget *grid, int row, const QVariantList &values)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setItem(row, c, new QTableWidgetItem(Stored::text(values.value(c))));
}
