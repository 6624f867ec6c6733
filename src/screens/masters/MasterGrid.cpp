/*
 * Shows an SqlResult in a read-only, single-selection table and reports the user's choice through
 * two signals. cellClicked is forwarded as cellChosen, and Return or Enter is turned into
 * enterPressed instead of reaching the table. showRows replaces the whole contents on each call.
 * The receiver of either signal then reads the choice through currentText.
 */
#include "screens/masters/MasterGrid.h"

#include "platform/Twips.h"

#include "db/Sql.h"
#include "domain/masters/MasterValues.h"
#include "screens/masters/MasterLayout.h"

#include <QHeaderView>
#include <QKeyEvent>

MasterGrid::MasterGrid(QWidget *parent) : QTableWidget(parent)
{
    // No cell can be edited in place, so the text that currentText reads back is always what
    // showRows wrote.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // The title row is no choice, not even of a column.
    horizontalHeader()->setSectionsClickable(false);
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit cellChosen(); });
}

void MasterGrid::showRows(const SqlResult &result)
{
    // clear() drops the old items and header labels before the new sizes are set, so no stale cell
    // survives a result with fewer rows or columns.
    clear();
    setColumnCount(int(result.columns.size()));
    setHorizontalHeaderLabels(result.columns);
    setRowCount(result.count());
    for (int r = 0; r < result.count(); ++r)
        for (int c = 0; c < result.columns.size(); ++c)
            setItem(r, c, new QTableWidgetItem(MasterValues::shown(result.value(r, c))));
}

// The width is given in design twips and converted to pixels by Twips::toPixels.
void MasterGrid::setColumnWidthTwips(int column, int twips) { setColumnWidth(column, Twips::toPixels(twips)); }

std::optional<QString> MasterGrid::currentText() const
{
    const QTableWidgetItem *cell = currentItem();
    if (!cell)
        return std::nullopt;
    return cell->text();
}

void MasterGrid::keyPressEvent(QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter count. The key is consumed here, so the
    // table's own key handling never sees it; every other key falls through to it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
