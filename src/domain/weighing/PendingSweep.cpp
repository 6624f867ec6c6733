/*
 * Finds slips that have waited three days or more for their second weighing, and lets the caller
 * offer their removal from the pending list and carry it out. readPending reads the waiting slips
 * of every weighbridge. offers keeps those old enough and records which weighing each one holds.
 * question and removedMessage word the operator's prompt and the report after removal. remove
 * marks a slip complete only if it still waits for that weighing. NoonTrigger keeps the last tick
 * and the day already swept, so due must see every clock tick, in order.
 */
#include "domain/weighing/PendingSweep.h"

#include "platform/DateFormat.h"

namespace {
const QTime noon(12, 0, 0);

// Days from the stored date to today when the other weighing is missing, else none.
std::optional<qint64> waitingDays(const QString &storedDate, const QString &otherDate, const QDate &today)
{
    // A slip with both dates filled has both weighings and is not waiting. A slip whose own date
    // does not parse has no age either.
    if (!otherDate.trimmed().isEmpty())
        return std::nullopt;
    const QDate date = DateText::fromStored(storedDate);
    if (!date.isValid())
        return std::nullopt;
    // The age is in calendar days, so a gross taken on the 1st is 3 days old on the 4th, whatever
    // the hour.
    return date.daysTo(today);
}
}

namespace PendingSweep {
SqlResult readPending()
{
    return Sql::run(QStringLiteral(
        "select ID, wb, veh_no, gwtdate, twtdate from weight where noedit in ('notare','nogross') and veh_no not in "
        "('NEW-TRUCK','NEW','NEW TRUCK','NEW-TEMPO','NEW-DUMPER','NEW-RICKSHAW') order by ID"));
}

QList<Offer> offers(const SqlResult &pending, const QDate &today)
{
    QList<Offer> list;
    for (int row = 0; row < pending.count(); ++row) {
        const QString grossDate = Stored::text(pending.value(row, QStringLiteral("gwtdate")));
        const QString tareDate = Stored::text(pending.value(row, QStringLiteral("twtdate")));
        Offer offer;
        offer.slipNo = Stored::text(pending.value(row, QStringLiteral("ID")));
        offer.weighbridge = Stored::text(pending.value(row, QStringLiteral("wb")));
        offer.vehicleNo = Stored::text(pending.value(row, QStringLiteral("veh_no")));
        // The gross side is tried first. A row with both dates filled gives no offer.
        if (const auto days = waitingDays(grossDate, tareDate, today); days && *days >= 3) {
            offer.side = Side::Gross;
            offer.date = DateText::storedToShown(grossDate);
            list << offer;
        } else if (const auto days = waitingDays(tareDate, grossDate, today); days && *days >= 3) {
            offer.side = Side::Tare;
            offer.date = DateText::storedToShown(tareDate);
            list << offer;
        }
    }
    return list;
}

QString question(const Offer &o)
{
    if (o.side == Side::Gross)
        return QStringLiteral(
                   "REMOVING VEHICLE FROM EDIT:GROSS DATE:'%1'|Slip No. %2|Truckno. %3| Not Returned After 3 Days")
            .arg(o.date, o.slipNo, o.vehicleNo);
    return QStringLiteral("REMOVING VEHICLE FROM EDIT:TARE DATE:'%1'|Slip No. %2|Truckno. %3|Not Returned After 3 Days")
        .arg(o.date, o.slipNo, o.vehicleNo);
}

QString removedMessage(const Offer &o)
{
    if (o.side == Side::Gross)
        return QStringLiteral("REMOVED VEHICLE FROM EDIT:GROSS DATE:'%1'|Slip No. %2|Truckno. %3")
            .arg(o.date, o.slipNo, o.vehicleNo);
    return QStringLiteral("REMOVED VEHICLE FROM EDIT:TARE DATE:'%1'|Slip No. %2 Truckno. %3")
        .arg(o.date, o.slipNo, o.vehicleNo);
}

Result<bool> remove(const Offer &o)
{
    // The expected state follows from the weighing the slip holds: a slip holding its gross waits
    // for its tare, so it must still be 'notare'.
    const QString state = o.side == Side::Gross ? QStringLiteral("notare") : QStringLiteral("nogross");
    const SqlResult r = Sql::write(QStringLiteral(
                                       "update weight set noedit='complete' where noedit=? and ID=? and wb=?"),
                                   {state, o.slipNo.toLongLong(), o.weighbridge});
    if (!r.ok)
        return Failure{r.error};
    // When no row changed, the slip was completed or changed after it was read. The caller gets
    // false for this, not a failure.
    return r.rowsAffected > 0;
}

bool NoonTrigger::due(const QDateTime &tick)
{
    const QDateTime last = m_lastTick;
    m_lastTick = tick;
    // Nothing is due before noon, or once the day has been swept.
    if (tick.time() < noon || m_sweptOn == tick.date())
        return false;
    const QTime second(tick.time().hour(), tick.time().minute(), tick.time().second());
    // With an earlier tick, noon is crossed when that tick was on an earlier day or before noon;
    // for example, ticks at 11:59:59 and then 12:00:01 trigger on the second. Without an earlier
    // tick, only a tick in the very second of noon triggers, so a first tick in the afternoon does
    // not sweep that day.
    const bool crossed = last.isValid() ? (last.date() < tick.date() || last.time() < noon) : second == noon;
    if (!crossed)
        return false;
    // Recording the day stops any later tick that day from sweeping again.
    m_sweptOn = tick.date();
    return true;
}
}
