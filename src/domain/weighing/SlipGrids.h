#pragma once

#include "db/Sql.h"

// The rows behind the weighing screen's grids; each read is a copy that the grid keeps.
namespace SlipGrids {
// Pending slips of a weighbridge: one weighing taken, not a "NEW-TRUCK"; titled "SLIP NO", "VEHCILE NO".
SqlResult pending(const QString &weighbridge);
// The axle rows of a slip: ticket, axleno, wt.
SqlResult axles(qint64 slip, const QString &weighbridge);
// Their sum under the name wt (Null without rows).
SqlResult axleTotal(qint64 slip, const QString &weighbridge);
}
