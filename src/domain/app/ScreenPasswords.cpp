#include "domain/app/ScreenPasswords.h"

#include "db/Sql.h"
#include "platform/PasswordHash.h"

namespace ScreenPasswords {
namespace {
QString column(Which which)
{
    switch (which) {
    case Which::Unlock: return QStringLiteral("unlockpass");
    case Which::Delete: return QStringLiteral("delpass");
    case Which::ControlPanel: return QStringLiteral("cpanelpass");
    }
    return {};
}
}

Check check(Which which, const QString &typed)
{
    Check c;
    const SqlResult r = Sql::run(QStringLiteral("select %1 from passwd limit 1").arg(column(which)));
    c.ok = r.ok;
    c.error = r.error;
    const QVariant stored = r.first(column(which));
    c.matches = r.ok && !stored.isNull() && PasswordHash::matches(stored.toString(), typed);
    return c;
}

Change change(Which which, const QString &oldPassword, const QString &newPassword)
{
    Change result;
    const Check old = check(which, oldPassword);
    if (!old.ok) {
        result.error = old.error;
        return result;
    }
    if (!old.matches) {
        result.outcome = Outcome::OldDoesNotMatch;
        return result;
    }
    if (newPassword.isEmpty()) {
        result.outcome = Outcome::NewEmpty;
        return result;
    }
    const SqlResult r = Sql::run(QStringLiteral("update passwd set %1=?").arg(column(which)),
                                 {PasswordHash::make(newPassword)});
    if (!r.ok || r.rowsAffected < 1) {
        result.error = r.ok ? QStringLiteral("There is no password row.") : r.error;
        return result;
    }
    result.outcome = Outcome::Changed;
    return result;
}
}
