#pragma once

// Small helpers that the master screen tests share.

#include "db/Sql.h"
#include "screens/app/MDIForm1.h"
#include "support/Controls.h"
#include "support/MainWindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>

namespace MasterScreens {

// Every screen goes with the main window; none of them is closed (so nothing is brought back).
inline void dropMainWindow()
{
    delete MDIForm1::existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QStringList headers(const QTableWidget *grid)
{
    QStringList names;
    for (int c = 0; c < grid->columnCount(); ++c)
        names << grid->horizontalHeaderItem(c)->text();
    return names;
}

// A click of the operator on a cell.
inline void clickCell(QTableWidget *grid, int row, int col = 0)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

inline void clickValue(QTableWidget *grid, const QString &text)
{
    const int row = int(columnOf(grid).indexOf(text));
    QVERIFY2(row >= 0, qPrintable(text));
    clickCell(grid, row);
}

// The first column of every row a statement gives.
inline QStringList stored(const QString &statement, const QVariantList &params = {})
{
    const SqlResult r = Sql::run(statement, params);
    QStringList values;
    for (const QVariantList &row : r.rows)
        values << (row.at(0).isNull() ? QStringLiteral("<null>") : row.at(0).toString());
    return values;
}

// The controls of the screen that the Tab key visits, starting at the first one named.
inline QStringList tabChain(QWidget *screen, const QString &first)
{
    QWidget *start = screen->findChild<QWidget *>(first);
    QStringList visited{first};
    for (QWidget *w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        if (w->parentWidget() == screen && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen))
            visited << w->objectName();
    }
    return visited;
}

// Adds a slip that holds the value in the column.
inline bool addSlip(const QString &column, const QString &value)
{
    static int next = 1;
    return Sql::run(QStringLiteral("insert into weight (ID, wb, %1) values (?, '1', ?)").arg(column), {next++, value})
        .ok;
}
}
