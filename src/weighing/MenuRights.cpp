/*
 * Finds the logged-in user and works out which main-window menus their rights show. loggedInUser
 * copies the first use row with stat=1 into a map keyed by lower-cased column name. byRights looks
 * up each right's column in that map and gives all menus of that right the same flag.
 */
#include "weighing/MenuRights.h"

#include "app/db/Sql.h"

#include <utility>

namespace MenuRights {
namespace {
struct RightMenus
{
    const char *right;
    QStringList menus;
};

// The order of this table is the order of the states byRights returns.
const QList<RightMenus> &rightMenus()
{
    static const QList<RightMenus> table{
        {"allowrpt", {QStringLiteral("Report"), QStringLiteral("RTR"), QStringLiteral("tranrpt")}},
        {"allowdel", {QStringLiteral("delop")}},
        {"allowticketsett", {QStringLiteral("pts"), QStringLiteral("preticket")}},
        {"allowmst", {QStringLiteral("Mastrpt")}},
        {"allowpwdchg", {QStringLiteral("cpass"), QStringLiteral("cdelpass"), QStringLiteral("cpanlepass")}},
        {"allowpanel", {QStringLiteral("cpan")}},
        {"allowdisplaysett", {QStringLiteral("color")}},
    };
    return table;
}
}

Loaded loggedInUser()
{
    Loaded loaded;
    const SqlResult r = Sql::run(QStringLiteral("select * from use where stat=1 order by rowid limit 1"));
    loaded.ok = r.ok;
    loaded.error = r.error;
    // A failed query and an empty result both leave user unset, which byRights treats as nobody
    // logged in; ok tells the two apart.
    if (!r.ok || r.isEmpty())
        return loaded;
    LoggedInUser user;
    for (int c = 0; c < r.columns.size(); ++c)
        user.row.insert(r.columns.at(c).toLower(), r.value(0, c));
    user.name = Stored::text(user.row.value(QStringLiteral("uname")));
    loaded.user = std::move(user);
    return loaded;
}

QList<MenuState> byRights(const std::optional<LoggedInUser> &user)
{
    QList<MenuState> states;
    for (const RightMenus &r : rightMenus()) {
        const bool granted = user && Stored::isTrue(user->row.value(QString::fromLatin1(r.right)));
        for (const QString &menu : r.menus)
            states << MenuState{menu, granted};
    }
    return states;
}
}
