#include "domain/accounts/PrepaidAccounts.h"

#include "db/Sql.h"
#include "domain/app/UserLogin.h"

namespace PrepaidAccounts {

std::optional<QString> refusalToRecharge()
{
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    if (user && user->rights.allowmst)
        return std::nullopt;
    return QStringLiteral("Recharges are for a logged-in user with the master right.");
}

std::optional<QString> refusalToRead()
{
    if (UserLogin::loggedInUser())
        return std::nullopt;
    return QStringLiteral("Prepaid balances and reports are for a logged-in user.");
}

Parties parties()
{
    Parties result;
    // By rowid: the unique name index would otherwise hand the names back sorted.
    const SqlResult r = Sql::run(QStringLiteral("select name from customer order by rowid"));
    result.ok = r.ok;
    result.error = r.error;
    for (int i = 0; i < r.count(); ++i)
        result.names << Stored::text(r.value(i, 0));
    return result;
}
}
