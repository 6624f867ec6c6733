/*
 * Gates the prepaid screens on the current login, asking UserLogin anew at each call, and reads
 * the names of the party master.
 */
#include "domain/accounts/PrepaidAccounts.h"

#include "db/Sql.h"
#include "domain/app/UserLogin.h"

namespace PrepaidAccounts {

bool allowedToRecharge()
{
    // Only the master right opens recharges; the text is the refusal shown to the operator.
    return UserLogin::allowedNow(&UserRights::allowmst,
                                 QStringLiteral("Recharges are for a logged-in user with the master right."));
}

bool allowedToRead()
{
    // With no right to check, this asks only that someone is logged in.
    return UserLogin::allowedNow(nullptr, QStringLiteral("Prepaid balances and reports are for a logged-in user."));
}

Result<QStringList> parties()
{
    // By rowid: the unique name index would otherwise hand the names back sorted.
    const SqlResult r = Sql::run(QStringLiteral("select name from customer order by rowid"));
    if (!r.ok)
        return Failure{r.error};
    QStringList names;
    // Each name goes through Stored::text, so a Null name comes back as empty.
    for (int i = 0; i < r.count(); ++i)
        names << Stored::text(r.value(i, 0));
    return names;
}
}
