/*
 * Reads the site's field names from table fld and turns them into main-window menu captions. read
 * returns at most rows names in ID order, together with the query's ok and error. userFieldMenus
 * names fd menus from the user-field rows of that list, and derivedMenus appends " Master" or "
 * Report" to four label texts.
 */
#include "weighing/FieldCaptions.h"

#include "app/db/Sql.h"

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

QList<MenuCaption> userFieldMenus(const QStringList &captions)
{
    QList<MenuCaption> menus;
    // Rows are 1-based here. With 14 captions the loop runs rows 12 to 14, giving fd1 to fd3 from
    // captions 12 to 14; fewer than 12 captions give no menus.
    for (int row = firstUserField; row <= qMin(rows, int(captions.size())); ++row)
        menus << MenuCaption{QStringLiteral("fd%1").arg(row - firstUserField + 1),
                             captions.at(row - 1) + QStringLiteral(" Master")};
    return menus;
}

QList<MenuCaption> derivedMenus(const QString &party, const QString &material, const QString &vehicleType,
                                const QString &supplier)
{
    const QString master = QStringLiteral(" Master");
    const QString report = QStringLiteral(" Report");
    return {{QStringLiteral("Customer"), party + master}, {QStringLiteral("Custwise"), party + report},
            {QStringLiteral("Report"), party + report},   {QStringLiteral("prdmst"), material + master},
            {QStringLiteral("mtrpt"), material + report}, {QStringLiteral("vehtyp"), vehicleType + master},
            {QStringLiteral("rname"), supplier + master}, {QStringLiteral("RTRNAME"), supplier + report}};
}
}
