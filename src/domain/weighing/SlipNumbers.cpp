#include "domain/weighing/SlipNumbers.h"

#include "db/Sql.h"

namespace SlipNumbers {
Next next(const QString &weighbridge)
{
    Next n;
    const SqlResult r = Sql::run(QStringLiteral("select max(ID) as id from weight where wb=?"), {weighbridge});
    n.ok = r.ok;
    n.error = r.error;
    if (r.ok)
        n.number = r.first(QStringLiteral("id")).toLongLong() + 1;   // Null (no slip yet) counts as 0
    return n;
}
}
