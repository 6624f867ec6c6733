/*
 * Runs the three reads behind the weighing screen's grids, each one filtered to a single
 * weighbridge and returned unchanged.
 */
#include "domain/weighing/SlipGrids.h"

namespace SlipGrids {
SqlResult pending(const QString &weighbridge)
{
    // The column aliases are the grid's headings, spelling included. Rows come in slip-number
    // order.
    return Sql::run(QStringLiteral("select ID as \"SLIP NO\", veh_no as \"VEHCILE NO\" from weight "
                                   "where noedit in ('notare','nogross') and veh_no <> 'NEW-TRUCK' and wb=? "
                                   "order by ID"),
                    {weighbridge});
}

SqlResult axles(qint64 slip, const QString &weighbridge)
{
    return Sql::run(QStringLiteral("select ID as ticket, axleno, wt from axle where ID=? and wb=? order by axleno"),
                    {slip, weighbridge});
}

SqlResult axleTotal(qint64 slip, const QString &weighbridge)
{
    return Sql::run(QStringLiteral("select sum(wt) as wt from axle where ID=? and wb=?"), {slip, weighbridge});
}
}
