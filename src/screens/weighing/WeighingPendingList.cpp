#include "screens/weighing/WeighingPendingList.h"

#include "db/Sql.h"
#include "domain/weighing/HeavierIsGross.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/SlipMode.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "screens/weighing/EventHook.h"
#include "screens/weighing/ResultGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
double valueOf(const QLineEdit *box) { return Numbers::valueOr(box->text(), 0); }
QString today() { return DateText::shown(Clock::instance().today()); }
QString timeOfDay() { return DateText::time(Clock::instance().now().time()); }
}

WeighingPendingList::WeighingPendingList(const Controls &controls, SlipMode &mode, WeightCapture::Capture &capturing,
                                         const LiveReading &liveReading, std::function<void()> reloadSlip,
                                         std::function<void()> lockEntry, QWidget *screen)
    : QObject(screen), c(controls), m_mode(mode), m_capturing(capturing), m_liveReading(liveReading),
      m_reloadSlip(std::move(reloadSlip)), m_lockEntry(std::move(lockEntry)), m_screen(screen)
{
    auto *events = new EventHook(this,
                                 [this](QObject *watched, QEvent *event) { return pendingEvent(watched, event); });
    events->watch(c.grid);
    events->watch(c.remove);
}

bool WeighingPendingList::pendingEvent(QObject *watched, QEvent *event)
{
    if (watched == c.grid && event->type() == QEvent::KeyPress)
        return MSHFlexGrid2_KeyPress(static_cast<QKeyEvent *>(event));
    // A box coming up and going again is no move of the operator's.
    if (watched == c.remove && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Command14_GotFocus();
    }
    return false;
}

Result<void> WeighingPendingList::refresh()
{
    if (Result<void> read = m_pending.read(c.weighbridge->text()); !read.ok())
        return read;
    fillGrid(c.grid, m_pending.rows());
    return {};
}

bool WeighingPendingList::refreshOrSay()
{
    const Result<void> refreshed = refresh();
    if (!refreshed.ok())
        boxes().message(QStringLiteral("The pending list could not be read: %1").arg(refreshed.error()),
                        Dialogs::Icon::Critical);
    return refreshed.ok();
}

bool WeighingPendingList::slipStored(const SlipValues &stored)
{
    const std::optional<PendingSlips::Change> change = m_pending.apply(stored);
    if (!change)
        return refreshOrSay();
    using Kind = PendingSlips::Change::Kind;
    switch (change->kind) {
    case Kind::Inserted:
        c.grid->insertRow(change->row);
        fillGridRow(c.grid, change->row, m_pending.rows().rows.at(change->row));
        break;
    case Kind::Replaced: fillGridRow(c.grid, change->row, m_pending.rows().rows.at(change->row)); break;
    case Kind::Removed: c.grid->removeRow(change->row); break;
    case Kind::None: break;
    }
    return true;
}

bool WeighingPendingList::MSHFlexGrid2_KeyPress(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keys without a character (arrows, page keys) only move in the list.
    if (!enter && event->key() != Qt::Key_Escape && event->text().isEmpty())
        return false;
    c.vehicleNumbers->hide();
    bool consumed = false;
    if (enter) {
        const int row = c.grid->currentRow();
        const QTableWidgetItem *slip = row >= 0 ? c.grid->item(row, 0) : nullptr;
        if (!slip)
            return true;   // no pending slip under the cursor: nothing to pick
        if (c.slipNo->text() == slip->text())
            m_reloadSlip();   // shown already, perhaps changed since: load it as stored
        else
            c.slipNo->setText(slip->text());
        if (!pickPendingSlip())
            return false;   // axle weighing: the axle total is the gross, no capture
        consumed = true;
    }
    if (m_capturing.tare())
        stampTareAgain();
    m_lockEntry();
    return consumed;
}

bool WeighingPendingList::pickPendingSlip()
{
    m_mode.startEditing();
    c.status->clear();
    QLineEdit *gross = c.weights.gross;
    QLineEdit *tare = c.weights.tare;
    if (c.axleTotal->isVisibleTo(m_screen)) {
        gross->setText(c.axleTotal->text());
        gross->setEnabled(true);
        tare->setEnabled(true);
        c.grid->hide();
        return false;
    }
    c.grid->hide();
    gross->setEnabled(true);
    tare->setEnabled(true);
    // The missing weight is captured. One reading is one weighing: a slip with neither weight takes it
    // as its gross, the heavier of a weight and none, and its tare waits for a later weighing.
    const bool noWeight = valueOf(gross) == 0 && valueOf(tare) == 0;
    captureMissingWeight(WeightCapture::Side::Gross, c.grossCaption);
    if (!noWeight)
        captureMissingWeight(WeightCapture::Side::Tare, c.tareCaption);
    return true;
}

void WeighingPendingList::captureMissingWeight(WeightCapture::Side side, QPushButton *caption)
{
    QLineEdit *weight = side == WeightCapture::Side::Gross ? c.weights.gross : c.weights.tare;
    if (valueOf(weight) != 0) {
        caption->setEnabled(false);
        weight->setEnabled(false);
        return;
    }
    // A moving scale gives nothing now: the box keeps what it had, and the capture takes the reading
    // once it holds.
    if (const Result<double> live = m_liveReading.steadyWeight(); live.ok()) {
        m_capturing.start(side);
        ScreenWeightBoxes boxes(c.weights);
        WeightCapture::takeHeld(boxes, m_capturing, side, live.value(), Clock::instance().now());
    } else {
        m_capturing.startWaitingForHold(side);
    }
    caption->setEnabled(true);
    weight->setFocus(Qt::OtherFocusReason);
}

void WeighingPendingList::stampTareAgain()
{
    // Only a tare the capture has taken: no date or time without a weight the scale held.
    if (m_capturing.waitingForHold())
        return;
    const WeightBoxControls &b = c.weights;
    b.tareDate->setText(today());
    b.tareTime->setText(timeOfDay());
    WeighingTexts w{b.gross->text(),    b.grossDate->text(), b.grossTime->text(), b.tare->text(),
                    b.tareDate->text(), b.tareTime->text(),  b.grossMode->text(), b.tareMode->text()};
    if (!HeavierIsGross::apply(w))
        return;
    // The weights keep their writers: the tare that was being captured is the gross now.
    const WeightCapture::WeightOrigins::Writing writing(m_capturing.origins());
    b.gross->setText(w.gross);
    b.tare->setText(w.tare);
    b.grossDate->setText(w.grossDate);
    b.tareDate->setText(w.tareDate);
    b.grossTime->setText(w.grossTime);
    b.tareTime->setText(w.tareTime);
    b.grossMode->setText(w.grossMode);
    b.tareMode->setText(w.tareMode);
    Q_ASSERT(m_capturing.tare());
    m_capturing.swap();
}

void WeighingPendingList::Command14_GotFocus()
{
    const SqlResult removed = Sql::write(QStringLiteral("update weight set noedit='complete' where ID=? and wb=?"),
                                         {qint64(valueOf(c.slipNo)), c.weighbridge->text()});
    if (!removed.ok) {
        boxes().message(QStringLiteral("The slip could not be removed from pending: %1").arg(removed.error),
                        Dialogs::Icon::Critical);
        return;
    }
    m_mode.stopEditing();
    if (removed.rowsAffected == 0) {
        boxes().message(QStringLiteral("Slip No. %1 is not stored on this weighbridge.").arg(c.slipNo->text()));
        return;
    }
    boxes().message(QStringLiteral("Slip No. Removed From Pending"));
    refreshOrSay();
}

void WeighingPendingList::sweepWhenDue(const QDateTime &now)
{
    if (m_noonSweep.due(now))
        sweepPending();
}

void WeighingPendingList::sweepPending()
{
    // Not read (the connection may be closed for a backup): the next day's noon offers them again.
    const SqlResult pending = PendingSweep::readPending();
    if (!pending.ok)
        return;
    for (const PendingSweep::Offer &offer : PendingSweep::offers(pending, Clock::instance().today())) {
        if (!boxes().yesNo(PendingSweep::question(offer)))
            continue;
        const Result<bool> removed = PendingSweep::remove(offer);
        if (!removed.ok()) {
            boxes().message(QStringLiteral("The slip could not be removed from pending: %1").arg(removed.error()),
                            Dialogs::Icon::Critical);
            return;
        }
        if (!*removed)
            continue;   // its second weighing was saved meanwhile
        boxes().message(PendingSweep::removedMessage(offer));
        m_mode.stopEditing();
    }
}
