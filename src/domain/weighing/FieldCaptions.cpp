#include "domain/weighing/FieldCaptions.h"

#include "db/Sql.h"

namespace FieldCaptions {

Loaded read()
{
    Loaded stored;
    const SqlResult r = Sql::run(QStringLiteral("select fieldname from fld order by ID limit ?"), {rows});
    stored.ok = r.ok;
    stored.error = r.error;
    for (int i = 0; i < r.count(); ++i)
        stored.captions << Stored::text(r.value(i, 0), QStringLiteral("1"));
    return stored;
}
}
