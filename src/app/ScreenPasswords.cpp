#include "app/ScreenPasswords.h"

#include "app/db/Sql.h"
#include "platform/PasswordHash.h"

namespace ScreenPasswords {

bool controlPanelMatches(const QString &typed)
{
    const SqlResult r = Sql::run(QStringLiteral("select cpanelpass from passwd order by rowid limit 1"));
    const QString stored = Stored::text(r.first(QStringLiteral("cpanelpass")));
    return r.ok && !stored.isEmpty() && PasswordHash::matches(stored, typed);
}
}
