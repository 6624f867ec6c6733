#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QString>

// A payment made in advance by a party: one prepaidbal row, after which the party's balance is
// worked out again by the one balance rule.
namespace PrepaidRecharge {
// The number the next recharge stores: the highest stored one plus one, 1 for the first.
Result<qint64> next();

struct Outcome
{
    enum class Kind { Stored, Refused, Failed };
    Kind kind = Kind::Failed;
    QString message;   // the box to show: the success, the refusal or the failure
    double balance = 0;   // the party's balance once stored
};

// Stores recharge `number` of `amount` (the amount box's whole text, by the station's number
// grammar) for the party as named, dated `at`, and recomputes the party's balance: both in one
// transaction, so either both are stored or nothing is.
Outcome store(const QString &number, const QString &party, const QString &amount, const QDateTime &at);
}
