#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What every prepaid screen shares: who may use it and the party list it offers.
namespace PrepaidAccounts {
// A recharge writes money to an account: a logged-in user with the master right. Nothing: allowed;
// otherwise the text of the refusal.
std::optional<QString> refusalToRecharge();
// Balances and reports are read for a logged-in user.
std::optional<QString> refusalToRead();

struct Parties
{
    bool ok = false;
    QString error;
    QStringList names;
};
// The name of every party of the party master, in the order the table holds them; Null is empty.
Parties parties();
}
