/*
 * Stores and deletes the weights of a slip's axles in the `axle` table. `record` works inside one
 * transaction. It reads the highest axle number and the summed weight already stored for the slip
 * on that weighbridge, derives the next axle from them, inserts it and commits. `remove` deletes
 * one axle by its number, slip and weighbridge and leaves the other numbers alone. Both turn away
 * a slip number that is not a whole number before any statement runs.
 */
#include "domain/weighing/AxleWeights.h"

#include "db/Sql.h"
#include "platform/Numbers.h"

namespace AxleWeights {
std::optional<qint64> slipNumber(const QString &text) { return Numbers::whole(text); }

Result<Recorded> record(const QString &slip, const QString &weighbridge, double reading)
{
    const std::optional<qint64> number = slipNumber(slip);
    if (!number)
        return Failure{QStringLiteral("The slip number \"%1\" is not a number.").arg(slip.trimmed())};

    // The number and the weight are worked out from the rows they are stored beside.
    Sql::Transaction tx;
    // When the transaction does not start, its error is returned and nothing is read or written.
    if (!tx.isActive())
        return Failure{tx.error()};
    const SqlResult earlier = Sql::run(QStringLiteral(
                                           "select max(axleno) as axleno, sum(wt) as wt from axle where ID=? and wb=?"),
                                       {*number, weighbridge});
    if (!earlier.ok)
        return Failure{earlier.error};
    Recorded r;
    // The new number follows the highest one, not the count, so with axles 1 and 3 left after a
    // removal the next is 4.
    r.axleNo = Stored::whole(earlier.first(QStringLiteral("axleno"))) + 1;
    const double stored = Stored::number(earlier.first(QStringLiteral("wt")));
    // The truck rolled back, or an axle was weighed twice: no axle weighs less than nothing.
    if (reading < stored)
        return Failure{QStringLiteral("The reading %1 is below the %2 of the axles already recorded for this slip: "
                                      "an axle below zero is not stored.")
                           .arg(Numbers::format(reading), Numbers::format(stored))};
    // Worked example: axles at 8000 and 7000 sum to 15000, so a steady reading of 21000 stores
    // axle 3 with 6000.
    r.weight = reading - stored;
    const SqlResult inserted = Sql::run(QStringLiteral("insert into axle(ID,axleno,wt,wb) values(?,?,?,?)"),
                                        {*number, r.axleNo, r.weight, weighbridge});
    // An insert that runs but stores no row is a failure too, and it returns before the commit.
    if (!inserted.ok || inserted.rowsAffected != 1)
        return Failure{inserted.ok ? QStringLiteral("The axle was not stored.") : inserted.error};
    if (!tx.commit())
        return Failure{tx.error()};
    return r;
}

Result<int> remove(const QString &slip, const QString &weighbridge, const QString &axleNo)
{
    const std::optional<qint64> number = slipNumber(slip);
    const std::optional<qint64> axle = Numbers::whole(axleNo);
    // An unreadable slip or axle number matches no row, so it reports 0 rows deleted rather than a
    // failure.
    if (!number || !axle)
        return 0;   // no such axle: nothing to delete
    const SqlResult deleted = Sql::write(QStringLiteral("delete from axle where axleno=? and ID=? and wb=?"),
                                         {*axle, *number, weighbridge});
    if (!deleted.ok)
        return Failure{deleted.error};
    return deleted.rowsAffected;
}
}
