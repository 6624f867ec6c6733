/*
 * Reads the gross, tare and unlock key codes from the first settings row, and checks a typed
 * character or a user's unlock right against them.
 */
#include "domain/weighing/WeighingKeys.h"

#include "db/Settings.h"
#include "db/Sql.h"

namespace {
std::optional<int> keyOf(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    return Stored::whole(stored);
}
}

WeighingKeys WeighingKeys::read()
{
    using Settings::Other;
    const Settings::Values other = Settings::first<Other>();
    WeighingKeys keys;
    // A failed read leaves all three keys empty, so matches returns false for each.
    if (other.failed())
        return keys;
    keys.gross = keyOf(other.value(Other::gwkey));
    keys.tare = keyOf(other.value(Other::twkey));
    keys.unlock = keyOf(other.value(Other::unlock));
    return keys;
}

bool WeighingKeys::matches(const std::optional<int> &key, const QString &typed)
{
    // Only exactly one typed character can match; an empty or longer text never does.
    if (!key || typed.size() != 1)
        return false;
    return typed.toUpper().at(0).unicode() == *key;
}

bool WeighingKeys::unlockAllowed(const QString &user)
{
    // The user name is bound as a parameter, not spliced into the statement.
    const SqlResult r = Sql::run(QStringLiteral("select allowunlock from use where uname = ?"), {user});
    return r.ok && Stored::isTrue(r.first(QStringLiteral("allowunlock")));
}
