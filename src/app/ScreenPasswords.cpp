/*
 * Checks typed text against the stored hash of one of three screen passwords, read from the first
 * row of table passwd.
 */
#include "app/ScreenPasswords.h"

#include "app/db/Sql.h"
#include "platform/PasswordHash.h"

namespace ScreenPasswords {

bool matches(Kind kind, const QString &typed)
{
    QString column;
    switch (kind) {
    case Kind::Unlock: column = QStringLiteral("unlockpass"); break;
    case Kind::Delete: column = QStringLiteral("delpass"); break;
    case Kind::ControlPanel: column = QStringLiteral("cpanelpass"); break;
    }
    // The column name comes only from the switch above, never from the typed text.
    const SqlResult r = Sql::run(QStringLiteral("select %1 from passwd limit 1").arg(column));
    if (!r.ok || r.isEmpty() || r.scalar().isNull())
        return false;
    return PasswordHash::matches(r.scalar().toString(), typed);
}
}
