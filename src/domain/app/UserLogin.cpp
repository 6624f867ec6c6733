#include "domain/app/UserLogin.h"

#include "db/Sql.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool failed(const SqlResult &r, QString *error)
{
    if (r.ok)
        return false;
    setError(error, r.error);
    return true;
}
}

namespace UserLogin {

bool passwordMatches(const QString &name, const QString &password, QString *error)
{
    setError(error, {});
    const SqlResult r = Sql::run(QStringLiteral("select uname, upass from use where uname = ?"), {name});
    if (failed(r, error) || r.isEmpty())
        return false;
    const QString stored = Stored::text(r.first(QStringLiteral("upass")));
    return !stored.isEmpty() && PasswordHash::matchesLogin(stored, password);
}

bool isCardUser(const QString &tag, QString *error)
{
    setError(error, {});
    if (tag.isEmpty())
        return false;
    const SqlResult r = Sql::run(QStringLiteral("select u.uname from use u join rfiddata t on t.ID = u.uname "
                                                "where u.uname = ? and (u.upass is null or u.upass = '')"),
                                 {tag});
    return !failed(r, error) && !r.isEmpty();
}

bool logIn(const QString &typedName, const QDateTime &at, QString *error)
{
    setError(error, {});
    Sql::Transaction tx;
    // Whoever a crash left marked is no longer the logged-in user.
    if (failed(Sql::run(QStringLiteral("update use set stat = 0 where stat <> 0")), error))
        return false;
    const SqlResult marked = Sql::run(QStringLiteral("update use set stat = 1 where uname = ?"), {typedName});
    if (failed(marked, error))
        return false;
    if (marked.rowsAffected != 1) {
        setError(error, QStringLiteral("The user %1 is not in the user list.").arg(typedName));
        return false;
    }
    const SqlResult logged = Sql::run(
        QStringLiteral("insert into userlog (ID, uname, dat, logintime) "
                       "values ((select coalesce(max(ID), 0) + 1 from userlog), ?, ?, ?)"),
        {typedName, DateText::stored(at.date()), DateText::time(at.time())});
    if (failed(logged, error))
        return false;
    if (!tx.commit()) {
        setError(error, tx.error());
        return false;
    }
    return true;
}

std::optional<LoggedInUser> loggedInUser()
{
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
        boxes().message(refusal.isEmpty()
                            ? QStringLiteral("%1 does not have the right to do this. Nothing was changed.").arg(user->name)
                            : refusal,
                        Dialogs::Icon::Exclamation);
        return false;
    }
    return true;
}

bool logOutEveryone(const QDateTime &at, bool *wasLoggedIn, QString *error)
{
    setError(error, {});
    *wasLoggedIn = false;
    Sql::Transaction tx;
    const SqlResult cleared = Sql::run(QStringLiteral("update use set stat = 0 where stat <> 0"));
    if (failed(cleared, error))
        return false;
    if (cleared.rowsAffected == 0)
        return true;
    const SqlResult stamped =
        Sql::run(QStringLiteral("update userlog set logouttime = ? where ID = (select max(ID) from userlog)"),
                 {DateText::time(at.time())});
    if (failed(stamped, error))
        return false;
    if (!tx.commit()) {
        setError(error, tx.error());
        return false;
    }
    *wasLoggedIn = true;
    return true;
}
}
