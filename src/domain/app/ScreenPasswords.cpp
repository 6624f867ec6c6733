/*
 * Checks and changes the three hashed screen passwords of the passwd row, each mapped to its
 * column by column(). change verifies the old password through check before it writes a new hash.
 */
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
    // ControlPanel breaks out to the cpanelpass return below, which also covers any value outside
    // the listed cases.
    case Which::ControlPanel: break;
    }
    return Passwords::cpanelpass;
}
}

Result<bool> check(Which which, const QString &typed)
{
    const Settings::Values row = Settings::first<Passwords>();
    if (row.failed())
        return Failure{row.error()};
    const QVariant stored = row.value(column(which));
    // A Null column never matches, whatever is typed.
    return !stored.isNull() && PasswordHash::matches(stored.toString(), typed);
}

Result<Outcome> change(Which which, const QString &oldPassword, const QString &newPassword)
{
    const Result<bool> old = check(which, oldPassword);
    if (!old.ok())
        return old.failure();
    if (!old.value())
        return Outcome::OldDoesNotMatch;
    if (newPassword.isEmpty())
        return Outcome::NewEmpty;
    Settings::Change update = Settings::Change::of<Passwords>();
    update.set(column(which), PasswordHash::make(newPassword));
    const SqlResult r = update.run();
    // An update that changes no row means there is no password row, and it is reported as a
    // failure.
    if (!r.ok || r.rowsAffected < 1)
        return Failure{r.ok ? QStringLiteral("There is no password row.") : r.error};
    return Outcome::Changed;
}
}
