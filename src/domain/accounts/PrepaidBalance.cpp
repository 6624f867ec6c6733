#include "domain/accounts/PrepaidBalance.h"

#include "db/Sql.h"

#include <cmath>

namespace {
// A null string would be bound as Null and match no party.
QString named(const QString &party) { return party.isNull() ? QString(QLatin1String("")) : party; }
}

namespace PrepaidBalance {

Result recompute(const QString &name)
{
    const QString party = named(name);
    Result result;
    Sql::Transaction tx;
    if (!tx.isActive()) {
        result.error = tx.error();
        return result;
    }
    const SqlResult row = Sql::run(QStringLiteral("select party from remainbal where party=?"), {party});
    if (!row.ok) {
        result.error = row.error;
        return result;
    }
    if (row.isEmpty()) {
        const SqlResult made = Sql::run(QStringLiteral("insert into remainbal(party) values(?)"), {party});
        if (!made.ok) {
            result.error = made.error;
            return result;
        }
    }
    const SqlResult sums = Sql::run(QStringLiteral(
                                        "select (select total(balamt) from prepaidbal where party=?) - "
                                        "(select total(usageamt) from prepaidusage where party=?) as balance"),
                                    {party, party});
    if (!sums.ok) {
        result.error = sums.error;
        return result;
    }
    // Money to ten-thousandths: sums of binary fractions must not leave a balance of 1e-15.
    double balance = std::nearbyint(Stored::number(sums.first(QStringLiteral("balance"))) * 10000) / 10000;
    if (balance == 0)
        balance = 0;   // no -0
    const SqlResult stored = Sql::run(QStringLiteral("update remainbal set balamt=? where party=?"), {balance, party});
    if (!stored.ok || stored.rowsAffected == 0) {
        result.error = stored.ok ? QStringLiteral("The balance of party '%1' could not be stored.").arg(party)
                                 : stored.error;
        return result;
    }
    if (!tx.commit()) {
        result.error = tx.error();
        return result;
    }
    result.ok = true;
    result.balance = balance;
    return result;
}

StoredBalance read(const QString &name)
{
    const QString party = named(name);
    StoredBalance result;
    const SqlResult row = Sql::run(QStringLiteral("select balamt from remainbal where party=?"), {party});
    result.ok = row.ok;
    result.error = row.error;
    result.exists = !row.isEmpty();
    if (result.exists && !row.first(QStringLiteral("balamt")).isNull())
        result.balance = Stored::number(row.first(QStringLiteral("balamt")));
    return result;
}
}
