#pragma once

#include <QVariantList>

class QTableWidget;
class SqlResult;

// A grid of the weighing screen shows a copy of the rows read: their column names as titles.
void fillGrid(QTableWidget *grid, const SqlResult &rows);
// One row of such a grid: its values as the grid shows them.
void fillGridRow(QTableWidget *grid, int row, const QVariantList &values);
