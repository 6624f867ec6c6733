// Axle-by-axle weighing on the weighing screen: Add Axle, the axle grid and total, Enter to delete an axle.
#include "screens/weighing/weightment.h"

#include "domain/weighing/AxleWeights.h"
#include "domain/weighing/SlipGrids.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "screens/weighing/EventHook.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The only grid column from which an axle number is accepted for deletion.
constexpr int axleNumberColumn = 1;
}

void weightment::connectAxleHandlers()
{
    connect(Command7, &QPushButton::clicked, this, &weightment::Command7_Click);
    // Only key presses reach MSHFlexGrid3_KeyPress; a true result consumes the key, so the grid
    // never handles it.
    auto *keys = new EventHook(MSHFlexGrid3, [this](QObject *, QEvent *event) {
        return event->type() == QEvent::KeyPress && MSHFlexGrid3_KeyPress(static_cast<QKeyEvent *>(event));
    });
    keys->watch(MSHFlexGrid3);
}

void weightment::Command7_Click()
{
    // An axle is recorded only when the live reading in Text14 holds a weight.
    if (!WeightCapture::liveWeight(Text14->text())) {
        boxes().message(WeightCapture::noLiveWeight, Dialogs::Icon::Exclamation);
        return;
    }
    // The axle is stored against slip Text1 and weighbridge Text23 with the live reading at this
    // moment.
    const AxleWeights::Recorded recorded = AxleWeights::record(Text1->text(), Text23->text(), Text14->text());
    if (!recorded.ok) {
        boxes().message(QStringLiteral("No axle was recorded. %1").arg(recorded.error), Dialogs::Icon::Exclamation);
        return;
    }
    QString error;
    if (!showSlipAxles(&error))
        boxes().message(QStringLiteral("The axles could not be read: %1").arg(error), Dialogs::Icon::Critical);
}

bool weightment::MSHFlexGrid3_KeyPress(QKeyEvent *event)
{
    // Keys other than Return and Enter return false and reach the grid. Enter is consumed in every
    // branch below, even when nothing is deleted.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Only the title row: there is no axle to ask about.
    if (MSHFlexGrid3->rowCount() == 0)
        return true;
    if (!boxes().yesNo(QStringLiteral("Are you sure you want to Delete select axle")))
        return true;
    const QTableWidgetItem *cell = MSHFlexGrid3->currentItem();
    if (!cell || MSHFlexGrid3->currentColumn() != axleNumberColumn) {
        boxes().message(QStringLiteral("Select Axleno to delete"));
        return true;
    }
    // The text of the selected axle-number cell names the axle to remove from this slip and
    // weighbridge.
    const AxleWeights::Removed removed = AxleWeights::remove(Text1->text(), Text23->text(), cell->text());
    QString error;
    if (!removed.ok)
        boxes().message(QStringLiteral("The axle could not be deleted: %1").arg(removed.error), Dialogs::Icon::Critical);
    else if (!showSlipAxles(&error))
        boxes().message(QStringLiteral("The axles could not be read: %1").arg(error), Dialogs::Icon::Critical);
    return true;
}

bool weightment::showSlipAxles(QString *error)
{
    // A slip number that is not a number has no axles.
    const qint64 slip = AxleWeights::slipNumber(Text1->text()).value_or(-1);
    const SqlResult rows = SlipGrids::axles(slip, Text23->text());
    const SqlResult total = SlipGrids::axleTotal(slip, Text23->text());
    // Both reads finish before anything is shown. If either fails, the grid and total keep what
    // they showed, and the error comes from the rows read when that one failed.
    if (!rows.ok || !total.ok) {
        if (error)
            *error = rows.ok ? total.error : rows.error;
        return false;
    }
    // Without axles the grid is emptied too, so it never shows another slip's axles.
    fillGrid(MSHFlexGrid3, rows);
    // The total is taken from the wt value of the first row and then formatted.
    Text32->setText(Numbers::format(Stored::number(total.first(QStringLiteral("wt")))));
    return true;
}
