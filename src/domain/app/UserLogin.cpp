/*
 * Checks login passwords and card tags against table use, and keeps the logged-in mark in its stat
 * column together with the userlog table. logIn clears every mark, sets one user and appends a log
 * row in one transaction. loggedInUser reads the marked row back with its rights, and allowedNow
 * asks it afresh on each call and shows a refusal box. logOutEveryone clears the marks and stamps
 * the latest log row.
 */
#include "domain/app/UserLogin.h"

#include "db/Sql.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"

namespace UserLogin {

Result<bool> passwordMatches(const QString &name, const QString &password)
{
    const SqlResult r = Sql::run(QStringLiteral("select uname, upass from use where uname = ?"), {name});
    if (!r.ok)
        return Failure{r.error};
    const QString stored = Stored::text(r.first(QStringLiteral("upass")));
    // An empty stored hash, as a card user has, is refused before any hash comparison.
    if (r.isEmpty() || stored.isEmpty() || !PasswordHash::matchesLogin(stored, password))
        return false;
    // A hash made with the fewer rounds of earlier days is made anew now that the password is known.
    if (PasswordHash::isOutdated(stored)) {
        // The where clause also requires the old hash, so if the row changed since it was read,
        // the update touches nothing and the login still counts as a match.
        const SqlResult renewed = Sql::write(QStringLiteral("update use set upass = ? where uname = ? and upass = ?"),
                                             {PasswordHash::makeLogin(password), name, stored});
        if (!renewed.ok)
            return Failure{renewed.error};
    }
    return true;
}

Result<bool> isCardUser(const QString &tag)
{
    if (tag.isEmpty())
        return false;
    // The join keeps only names that are also an ID in rfiddata. The password condition keeps only
    // users whose upass is Null or empty.
    const SqlResult r = Sql::run(QStringLiteral("select u.uname from use u join rfiddata t on t.ID = u.uname "
                                                "where u.uname = ? and (u.upass is null or u.upass = '')"),
                                 {tag});
    if (!r.ok)
        return Failure{r.error};
    return !r.isEmpty();
}

Result<void> logIn(const QString &typedName, const QDateTime &at)
{
    Sql::Transaction tx;
    if (!tx.isActive())
        return Failure{tx.error()};
    // Whoever a crash left marked is no longer the logged-in user.
    if (const SqlResult cleared = Sql::run(QStringLiteral("update use set stat = 0 where stat <> 0")); !cleared.ok)
        return Failure{cleared.error};
    const SqlResult marked = Sql::run(QStringLiteral("update use set stat = 1 where uname = ?"), {typedName});
    if (!marked.ok)
        return Failure{marked.error};
    // Exactly one row must be marked. Zero means no such user, and returning here also undoes the
    // cleared marks, since the transaction is not committed.
    if (marked.rowsAffected != 1)
        return Failure{QStringLiteral("The user %1 is not in the user list.").arg(typedName)};
    // The new ID is the highest so far plus one, or 1 in an empty log, read inside the same
    // transaction as the mark.
    const SqlResult logged = Sql::run(QStringLiteral(
                                          "insert into userlog (ID, uname, dat, logintime) "
                                          "values ((select coalesce(max(ID), 0) + 1 from userlog), ?, ?, ?)"),
                                      {typedName, DateText::stored(at.date()), DateText::time(at.time())});
    if (!logged.ok)
        return Failure{logged.error};
    if (!tx.commit())
        return Failure{tx.error()};
    return {};
}

std::optional<LoggedInUser> loggedInUser()
{
    // Ordering by rowid decides which row is first when several are marked.
    const SqlResult r = Sql::run(QStringLiteral("select * from use where stat <> 0 order by rowid"));
    if (!r.ok || r.isEmpty())
        return std::nullopt;
    const auto right = [&r](const char *column) { return Stored::isTrue(r.first(QString::fromLatin1(column))); };
    LoggedInUser user;
    user.name = Stored::text(r.first(QStringLiteral("uname")));
    user.rights.allowrpt = right("allowrpt");
    user.rights.allowdel = right("allowdel");
    user.rights.allowunlock = right("allowunlock");
    user.rights.allowticketsett = right("allowticketsett");
    user.rights.allowmst = right("allowmst");
    user.rights.allowpwdchg = right("allowpwdchg");
    user.rights.allowpanel = right("allowpanel");
    user.rights.allowdisplaysett = right("allowdisplaysett");
    return user;
}

// The right is a pointer to a member, such as &UserRights::allowdel, read from a fresh
// loggedInUser on every call.
bool allowedNow(bool UserRights::*right, const QString &refusal)
{
    const std::optional<LoggedInUser> user = loggedInUser();
    if (!user) {
        boxes().message(refusal.isEmpty() ? QStringLiteral("Nobody is logged in: log in first. Nothing was changed.")
                                          : refusal,
                        Dialogs::Icon::Exclamation);
        return false;
    }
    if (right && !(user->rights.*right)) {
        boxes().message(
            refusal.isEmpty()
                ? QStringLiteral("%1 does not have the right to do this. Nothing was changed.").arg(user->name)
                : refusal,
            Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

Result<bool> logOutEveryone(const QDateTime &at)
{
    Sql::Transaction tx;
    if (!tx.isActive())
        return Failure{tx.error()};
    const SqlResult cleared = Sql::run(QStringLiteral("update use set stat = 0 where stat <> 0"));
    if (!cleared.ok)
        return Failure{cleared.error};
    // When nobody was marked, it returns false without committing, and nothing was changed.
    if (cleared.rowsAffected == 0)
        return false;
    // The latest login is the row with the highest ID, which matches how logIn numbers its rows.
    const SqlResult stamped =
        Sql::run(QStringLiteral("update userlog set logouttime = ? where ID = (select max(ID) from userlog)"),
                 {DateText::time(at.time())});
    if (!stamped.ok)
        return Failure{stamped.error};
    if (!tx.commit())
        return Failure{tx.error()};
    return true;
}
}
