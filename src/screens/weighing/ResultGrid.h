#pragma once

class QTableWidget;
class SqlResult;

// A grid of the weighing screen shows a copy of the rows read: their column names as titles.
void fillGrid(QTableWidget *grid, const SqlResult &rows);
