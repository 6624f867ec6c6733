#include "domain/weighing/FieldCaptions.h"

#include "db/Settings.h"

namespace FieldCaptions {

Loaded read()
{
    Loaded stored;
    const Settings::AllValues fld = Settings::every<Settings::Field>();
    stored.ok = fld.ok();
    stored.error = fld.error;
    for (const Settings::Values &row : fld.rows.mid(0, rows))
        stored.captions << row.text(Settings::Field::fieldname, QStringLiteral("1"));
    return stored;
}
}
