/*
 * Drives axle weighing on the weighing screen through AxleWeights and SlipGrids. Add Axle takes
 * the steady reading, records it against the slip and bridge shown, and redraws. Enter in the grid
 * asks for confirmation, checks the selected cell, removes that axle and redraws. show() is the
 * one redraw path, and showOrSay wraps it with a message on failure.
 */
#include "screens/weighing/WeighingAxles.h"

#include "domain/weighing/AxleWeights.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/SlipGrids.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "screens/weighing/EventHook.h"
#include "screens/weighing/ResultGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The grid's second column holds the axle number that Enter deletes by.
constexpr int axleNumberColumn = 1;
}

WeighingAxles::WeighingAxles(const Controls &controls, const LiveReading &liveReading, QObject *parent)
    : QObject(parent), c(controls), liveReading(liveReading)
{
    connect(c.addAxle, &QPushButton::clicked, this, &WeighingAxles::Command7_Click);
    // The hook is owned by the grid and consumes only the key presses the handler reports as used;
    // every other event passes on.
    auto *keys = new EventHook(c.grid, [this](QObject *, QEvent *event) {
        return event->type() == QEvent::KeyPress && MSHFlexGrid3_KeyPress(static_cast<QKeyEvent *>(event));
    });
    keys->watch(c.grid);
}

void WeighingAxles::Command7_Click()
{
    // A reading that is not steady, or is missing, is reported, and nothing is recorded.
    const Result<double> weight = liveReading.steadyWeight();
    if (!weight.ok()) {
        boxes().message(weight.error(), Dialogs::Icon::Exclamation);
        return;
    }
    const Result<AxleWeights::Recorded> recorded = AxleWeights::record(c.slip->text(), c.bridge->text(),
                                                                       weight.value());
    if (!recorded.ok()) {
        boxes().message(QStringLiteral("No axle was recorded. %1").arg(recorded.error()), Dialogs::Icon::Exclamation);
        return;
    }
    showOrSay();
}

bool WeighingAxles::MSHFlexGrid3_KeyPress(QKeyEvent *event)
{
    // Other keys return false so the grid handles them itself.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Only the title row: there is no axle to ask about.
    if (c.grid->rowCount() == 0)
        return true;
    // The question comes before the selection check, so a wrong cell is reported only after the
    // user answers yes.
    if (!boxes().yesNo(QStringLiteral("Are you sure you want to Delete select axle")))
        return true;
    const QTableWidgetItem *cell = c.grid->currentItem();
    // Deleting needs the current cell to be in the axle number column, and that cell's text is
    // passed as the axle.
    if (!cell || c.grid->currentColumn() != axleNumberColumn) {
        boxes().message(QStringLiteral("Select Axleno to delete"));
        return true;
    }
    const Result<int> removed = AxleWeights::remove(c.slip->text(), c.bridge->text(), cell->text());
    if (!removed.ok())
        boxes().message(QStringLiteral("The axle could not be deleted: %1").arg(removed.error()),
                        Dialogs::Icon::Critical);
    else
        showOrSay();
    // Enter is always used up here, so the grid never acts on it.
    return true;
}

void WeighingAxles::showOrSay()
{
    const Result<void> shown = show();
    if (!shown.ok())
        boxes().message(QStringLiteral("The axles could not be read: %1").arg(shown.error()), Dialogs::Icon::Critical);
}

Result<void> WeighingAxles::show()
{
    // A slip number that is not a number has no axles.
    const qint64 slip = AxleWeights::slipNumber(c.slip->text()).value_or(-1);
    const SqlResult rows = SlipGrids::axles(slip, c.bridge->text());
    const SqlResult total = SlipGrids::axleTotal(slip, c.bridge->text());
    if (!rows.ok || !total.ok)
        return Failure{rows.ok ? total.error : rows.error};
    // Without axles the grid is emptied too, so it never shows another slip's axles.
    fillGrid(c.grid, rows);
    // The sum comes from the wt column of the total's first row, formatted for display.
    c.total->setText(Numbers::format(Stored::number(total.first(QStringLiteral("wt")))));
    return {};
}
