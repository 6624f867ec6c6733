/*
 * Lists, creates and removes the users of table use, and tells whether the administrator is logged
 * in. create refuses an empty or taken name, then builds a single insert. Its column list,
 * placeholders and values grow together in one loop, so the name, the login hash and all eight
 * rights go in one statement.
 */
#include "domain/app/UserAccounts.h"

#include "db/DeliveredDatabase.h"
#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "platform/PasswordHash.h"

namespace UserAccounts {

bool administratorLoggedIn()
{
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    return user && user->name == QLatin1String(DeliveredDatabase::administrator);
}

Result<QStringList> listed()
{
    // The administrator's name is bound as a parameter and compared with <> in SQL, so the
    // database's own comparison rule decides which row is left out.
    const SqlResult r = Sql::run(QStringLiteral("select uname from use where uname<>? order by rowid"),
                                 {QString::fromLatin1(DeliveredDatabase::administrator)});
    if (!r.ok)
        return Failure{r.error};
    QStringList names;
    for (int i = 0; i < r.count(); ++i)
        names << Stored::text(r.value(i, 0));
    return names;
}

Result<Created> create(const QString &name, const QString &password, const Rights &rights)
{
    if (name.isEmpty())
        return Created::EmptyName;
    const SqlResult found = Sql::run(QStringLiteral("select count(*) from use where uname=?"), {name});
    if (!found.ok)
        return Failure{found.error};
    if (Stored::whole(found.scalar()) > 0)
        return Created::Exists;

    QString columns = QStringLiteral("uname,upass");
    QString marks = QStringLiteral("?,?");
    QVariantList values{name, PasswordHash::makeLogin(password)};
    // Column i and rights.at(i) line up because both arrays have eight entries. A true right is
    // written as 1 and a false one as 0, giving for example "uname,upass,allowrpt,…" with values
    // name, hash, 1, 0, ….
    for (size_t i = 0; i < rightColumns.size(); ++i) {
        columns += QLatin1Char(',') + QLatin1String(rightColumns.at(i));
        marks += QStringLiteral(",?");
        values << (rights.at(i) ? 1 : 0);
    }
    const SqlResult inserted = Sql::write(QStringLiteral("insert into use (%1) values (%2)").arg(columns, marks),
                                          values);
    if (!inserted.ok)
        return Failure{inserted.error};
    return Created::Yes;
}

Result<void> remove(const QString &name)
{
    // Removing a name that is not present still succeeds, because rows affected are not checked.
    const SqlResult r = Sql::write(QStringLiteral("delete from use where uname=?"), {name});
    if (!r.ok)
        return Failure{r.error};
    return {};
}
}
