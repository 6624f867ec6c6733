#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <optional>

// One band of the rate list: the charge of a slip by vehicle type and gross weight (kg, both ends
// included). An empty weight or rate is Null.
struct RateEntry
{
    qint64 id = 0;
    QString vehicleType;
    QVariant fromWeight;
    QVariant toWeight;
    QVariant rate;

    // Refused ("Enter Numeric Values") when the ID is not a whole number or a weight or the rate is
    // not a number; a weight or rate beyond its ceiling is refused with its box named.
    static Result<RateEntry> fromBoxes(const QString &id, const QString &vehicleType, const QString &from,
                                       const QString &to, const QString &rate);
};

// The statements of the rate master on ratelist and vehiclelist.
class RateList
{
public:
    SqlResult highestId() const;
    // The ID a new band gets: the highest plus one, 1 for an empty list.
    static qint64 nextAfter(const SqlResult &highest);
    SqlResult vehicleTypes() const;
    SqlResult rows() const;   // every band in ID order
    SqlResult rowWithId(qint64 id) const;
    SqlResult insert(const RateEntry &entry) const;
    SqlResult update(const RateEntry &entry) const;
    SqlResult remove(qint64 id) const;
};
