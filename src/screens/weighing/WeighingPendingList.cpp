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
    if (c.axleTotal->isVisibleTo(m_screen)) {
        c.gross->setText(c.axleTotal->text());
        c.gross->setEnabled(true);
        c.tare->setEnabled(true);
        c.grid->hide();
        return false;
    }
    c.grid->hide();
    c.gross->setEnabled(true);
    c.tare->setEnabled(true);
    // The missing weight is captured; with neither weight stored, the tare capture is the one left running.
    captureMissingWeight(c.gross, c.grossDate, c.grossTime, c.grossCaption, true);
    captureMissingWeight(c.tare, c.tareDate, c.tareTime, c.tareCaption, false);
    return true;
}

void WeighingPendingList::captureMissingWeight(QLineEdit *weight, QLineEdit *date, QLineEdit *time,
                                               QPushButton *caption, bool gross)
{
    if (valueOf(weight) != 0) {
        caption->setEnabled(false);
        weight->setEnabled(false);
        return;
    }
    m_capturing.start(gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare);
    // A moving scale gives nothing now: the capture takes the reading once it holds.
    if (const Result<double> live = m_liveReading.steadyWeight(); live.ok()) {
        weight->setText(Numbers::format(live.value()));
        date->setText(today());
        time->setText(timeOfDay());
        m_capturing.tookReading();
    }
    caption->setEnabled(true);
    weight->setFocus(Qt::OtherFocusReason);
}

void WeighingPendingList::stampTareAgain()
{
    c.tareDate->setText(today());
    c.tareTime->setText(timeOfDay());
    WeighingTexts w{c.gross->text(), c.grossDate->text(), c.grossTime->text(),
                    c.tare->text(),  c.tareDate->text(),  c.tareTime->text()};
    if (!HeavierIsGross::apply(w))
        return;
    c.gross->setText(w.gross);
    c.tare->setText(w.tare);
    c.grossDate->setText(w.grossDate);
    c.tareDate->setText(w.tareDate);
    c.grossTime->setText(w.grossTime);
    c.tareTime->setText(w.tareTime);
    // The tare that was being captured is the gross now: the capture follows it.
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
