#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

// The look-ups that answer the operator's choices on the weighing screen. They only read.
namespace SlipLookups {

// The value looked up; none when there is no such row.
using Found = Result<std::optional<QString>>;

// The party's default payment type; "CASH" when the party has none stored.
Found partyPayment(const QString &party);
// The party's prepaid balance; "0" when stored empty.
Found prepaidBalance(const QString &party);
// The charge of the vehicle type's band (bounds included) that holds the gross weight in kg.
// A band without a rate is not found.
Found rate(const QString &vehicleType, double gross);
// The remembered tare of a vehicle; "0" when stored empty.
Found rememberedTare(const QString &vehicleNo);

struct SupplierSlip
{
    QString royaltyNo;
    QString city;
};
// Royalty number and village/city of the supplier's highest slip number, on any weighbridge; none
// when the supplier has no slip.
Result<std::optional<SupplierSlip>> lastSlipOfSupplier(const QString &supplier);

// The distinct vehicle numbers on file that begin with the text, taken literally ("%" and "_" too).
SqlResult vehicleNumbersStartingWith(const QString &prefix);
}
