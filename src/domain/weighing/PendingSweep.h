#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// Once a day at noon the operator is offered to take off the pending list every slip whose vehicle
// has not come back for its second weighing within 3 days.
namespace PendingSweep {

enum class Side { Gross, Tare };   // the one weighing the slip holds

struct Offer
{
    Side side = Side::Gross;
    QString slipNo;
    QString weighbridge;
    QString vehicleNo;
    QString date;   // of the weighing it holds, in the short-date form
};

// Pending slips of every weighbridge in slip-number order, but for the placeholder vehicle numbers.
SqlResult readPending();
// The slips of those rows that have waited 3 calendar days or more; a row without either date has no age.
QList<Offer> offers(const SqlResult &pending, const QDate &today);

QString question(const Offer &offer);
QString removedMessage(const Offer &offer);

// Whether it was removed: false when the slip no longer waited for that weighing.
Result<bool> remove(const Offer &offer);

// Whether a clock tick starts the day's sweep: the first tick at or past 12:00:00 that follows one
// before it, so a skipped second does not lose the day and a second tick in that second does not
// sweep twice.
class NoonTrigger
{
public:
    bool due(const QDateTime &tick);

private:
    QDateTime m_lastTick;
    QDate m_sweptOn;
};
}
