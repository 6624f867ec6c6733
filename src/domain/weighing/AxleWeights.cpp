#include "domain/weighing/AxleWeights.h"

#include "db/Sql.h"
#include "platform/Numbers.h"

namespace AxleWeights {
std::optional<qint64> slipNumber(const QString &text) { return Numbers::whole(text); }

Recorded record(const QString &slip, const QString &weighbridge, const QString &reading)
{
    Recorded r;
    const std::optional<qint64> number = slipNumber(slip);
    if (!number) {
        r.error = QStringLiteral("The slip number \"%1\" is not a number.").arg(slip.trimmed());
        return r;
    }
    const std::optional<double> live = Numbers::parse(reading);
    if (!live) {
        r.error = QStringLiteral("The live reading \"%1\" is not a number.").arg(reading.trimmed());
        return r;
    }

    // The number and the weight are worked out from the rows they are stored beside.
    Sql::Transaction tx;
    if (!tx.isActive()) {
        r.error = tx.error();
        return r;
    }
    const SqlResult earlier = Sql::run(QStringLiteral(
                                           "select max(axleno) as axleno, sum(wt) as wt from axle where ID=? and wb=?"),
                                       {*number, weighbridge});
    if (!earlier.ok) {
        r.error = earlier.error;
        return r;
    }
    r.axleNo = Stored::whole(earlier.first(QStringLiteral("axleno"))) + 1;
    r.weight = *live - Stored::number(earlier.first(QStringLiteral("wt")));
    const SqlResult inserted = Sql::run(QStringLiteral("insert into axle(ID,axleno,wt,wb) values(?,?,?,?)"),
                                        {*number, r.axleNo, r.weight, weighbridge});
    if (!inserted.ok || inserted.rowsAffected != 1) {
        r.error = inserted.ok ? QStringLiteral("The axle was not stored.") : inserted.error;
        return r;
    }
    if (!tx.commit()) {
        r.error = tx.error();
        return r;
    }
    r.ok = true;
    return r;
}

Removed remove(const QString &slip, const QString &weighbridge, const QString &axleNo)
{
    Removed r;
    const std::optional<qint64> number = slipNumber(slip);
    const std::optional<qint64> axle = Numbers::whole(axleNo);
    if (!number || !axle) {
        r.ok = true;   // no such axle: nothing to delete
        return r;
    }
    const SqlResult deleted = Sql::run(QStringLiteral("delete from axle where axleno=? and ID=? and wb=?"),
                                       {*axle, *number, weighbridge});
    r.ok = deleted.ok;
    r.error = deleted.error;
    r.rows = deleted.rowsAffected;
    return r;
}
}
