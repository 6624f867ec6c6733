/*
 * Shows master-screen messages; a unique-constraint failure is reported as "Record Already
 * Exists", and any other error as its own text.
 */
#include "masters/MasterMessages.h"

#include "app/db/Sql.h"
#include "platform/Dialogs.h"

namespace MasterMessages {

void say(const QString &text) { boxes().message(text); }

void reportFailure(const QString &what, const SqlResult &result)
{
    // The error text is matched case-insensitively as a substring.
    const QString reason = result.error.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        ? QStringLiteral("Record Already Exists")
        : result.error;
    boxes().message(what + QLatin1Char('\n') + reason, Dialogs::Icon::Critical);
}
}
