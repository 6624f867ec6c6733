#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

// A party's prepaid account: its recharges (prepaidbal), the charges booked against them
// (prepaidusage) and its current balance (remainbal). The balance is always worked out again from
// every row, never adjusted by the latest amount alone, so a stale or missing value mends itself.
namespace PrepaidBalance {
// All recharges minus all usage of the party (a sum over no rows counts 0), stored as the balance
// of its remainbal row, which is made when missing. Joins the caller's transaction when there is one.
Result<double> recompute(const QString &party);

struct StoredBalance
{
    bool exists = false;   // the party has a remainbal row
    std::optional<double> balance;   // Null while never worked out
};
// The stored balance of the party as it stands.
Result<StoredBalance> read(const QString &party);
}
