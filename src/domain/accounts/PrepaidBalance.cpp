#include "domain/accounts/PrepaidBalance.h"

#include "db/Sql.h"

#include <cmath>

namespace {
// A null string would be bound as Null and match no party.
QString named(const QString &party) { return party.isNull() ? QString(QLatin1String("")) : party; }
}

namespace PrepaidBalance {

Result<double> recompute(const QString &name)
{
    const QString party = named(name);
    Sql::Transaction tx;
    if (!tx.isActive())
        return Failure{tx.error()};
    const SqlResult row = Sql::run(QStringLiteral("select party from remainbal where party=?"), {party});
    if (!row.ok)
        return Failure{row.error};
    if (row.isEmpty()) {
        const SqlResult made = Sql::run(QStringLiteral("insert into remainbal(party) values(?)"), {party});
        if (!made.ok)
            return Failure{made.error};
    }
    // Subtracted here, not in the statement: SQLite would turn infinity less infinity into Null.
    const SqlResult sums = Sql::run(QStringLiteral(
                                        "select (select total(balamt) from prepaidbal where party=?) as paid, "
                                        "(select total(usageamt) from prepaidusage where party=?) as used"),
                                    {party, party});
    if (!sums.ok)
        return Failure{sums.error};
    const double difference = Stored::number(sums.first(QStringLiteral("paid")))
        - Stored::number(sums.first(QStringLiteral("used")));
    // Money to ten-thousandths: sums of binary fractions must not leave a balance of 1e-15.
    double balance = std::nearbyint(difference * 10000) / 10000;
    if (balance == 0)
        balance = 0;   // no -0
    // Rows written before amounts had a ceiling can sum to infinity: that is no balance to keep.
    if (!std::isfinite(balance))
        return Failure{QStringLiteral("The balance of party '%1' cannot be worked out: its recharges and charges "
                                      "add up beyond any amount. Nothing was stored.")
                           .arg(party)};
    const SqlResult stored = Sql::run(QStringLiteral("update remainbal set balamt=? where party=?"), {balance, party});
    if (!stored.ok || stored.rowsAffected == 0)
        return Failure{stored.ok ? QStringLiteral("The balance of party '%1' could not be stored.").arg(party)
                                 : stored.error};
    if (!tx.commit())
        return Failure{tx.error()};
    return balance;
}

Result<StoredBalance> read(const QString &name)
{
    const QString party = named(name);
    const SqlResult row = Sql::run(QStringLiteral("select balamt from remainbal where party=?"), {party});
    if (!row.ok)
        return Failure{row.error};
    StoredBalance result;
    result.exists = !row.isEmpty();
    if (result.exists && !row.first(QStringLiteral("balamt")).isNull())
        result.balance = Stored::number(row.first(QStringLiteral("balamt")));
    return result;
}
}
