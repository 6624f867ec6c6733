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
        for (int c = 0; c < rows.columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(Stored::text(rows.value(r, c))));
}
