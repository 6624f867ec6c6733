#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

// What every prepaid screen shares: who may use it and the party list it offers.
namespace PrepaidAccounts {
// A recharge writes money to an account: a logged-in user with the master right. Balances and
// reports are read for any logged-in user. Asked again at each command.
bool allowedToRecharge();
bool allowedToRead();

// The name of every party of the party master, in the order the table holds them; Null is empty.
Result<QStringList> parties();
}
