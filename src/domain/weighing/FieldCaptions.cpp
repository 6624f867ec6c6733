/*
 * Reads the `fld` rows and keeps at most the first 17 fieldname values, with Null read as "1"; a
 * failed read is passed on as the failure.
 */
#include "domain/weighing/FieldCaptions.h"

#include "db/Settings.h"

namespace FieldCaptions {

Result<QStringList> read()
{
    const Settings::AllValues fld = Settings::every<Settings::Field>();
    if (!fld.ok())
        return Failure{fld.error};
    QStringList captions;
    for (const Settings::Values &row : fld.rows.mid(0, rows))
        captions << row.text(Settings::Field::fieldname, QStringLiteral("1"));
    return captions;
}
}
