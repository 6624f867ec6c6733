/*
 * Shows a master's feedback in the program's dialog boxes. The report functions turn a SqlResult
 * into exactly one message and return whether the statement did its job, so a screen can branch on
 * that return value.
 */
#include "domain/masters/MasterMessages.h"

#include "db/Sql.h"
#include "platform/Dialogs.h"

namespace MasterMessages {

void say(const QString &text) { boxes().message(text); }

void reportFailure(const QString &what, const QString &error)
{
    // A unique-constraint error from the database is replaced by a fixed phrase; every other error
    // is shown word for word.
    const QString reason = error.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        ? QStringLiteral("Record Already Exists")
        : error;
    boxes().message(what + QLatin1Char('\n') + reason, Dialogs::Icon::Critical);
}

void reportFailure(const QString &what, const SqlResult &result) { reportFailure(what, result.error); }

bool wasRead(const SqlResult &result)
{
    if (!result.ok)
        reportFailure(notRead, result);
    return result.ok;
}

bool reportSaved(const SqlResult &inserted)
{
    if (!inserted.ok) {
        reportFailure(notSaved, inserted);
        return false;
    }
    say(saved);
    return true;
}

bool reportChange(const SqlResult &changed, const QString &failure, const QString &success)
{
    if (!changed.ok) {
        reportFailure(failure, changed);
        return false;
    }
    // A statement that ran but matched no row reports notFound and returns false, not success.
    if (changed.rowsAffected == 0) {
        say(notFound);
        return false;
    }
    say(success);
    return true;
}
}
