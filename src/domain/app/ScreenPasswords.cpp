#include "domain/app/ScreenPasswords.h"

#include "db/Settings.h"
#include "platform/PasswordHash.h"

namespace ScreenPasswords {
namespace {
using Settings::Passwords;

Passwords column(Which which)
{
    switch (which) {
    case Which::Unlock: return Passwords::unlockpass;
    case Which::Delete: return Passwords::delpass;
    case Which::ControlPanel: break;
    }
    return Passwords::cpanelpass;
}
}

Check check(Which which, const QString &typed)
{
    Check c;
    const Settings::Values row = Settings::first<Passwords>();
    c.ok = !row.failed();
    if (row.failed())
        c.error = row.error();
    const QVariant stored = row.value(column(which));
    c.matches = c.ok && !stored.isNull() && PasswordHash::matches(stored.toString(), typed);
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
    Settings::Change update = Settings::Change::of<Passwords>();
    update.set(column(which), PasswordHash::make(newPassword));
    const SqlResult r = update.run();
    if (!r.ok || r.rowsAffected < 1) {
        result.error = r.ok ? QStringLiteral("There is no password row.") : r.error;
        return result;
    }
    result.outcome = Outcome::Changed;
    return result;
}
}
