/*
 * Holds the fixed table of the weighing screen's pick lists and reads the entries of one list from
 * the database. sources gives each list with its statement, the `other` column that switches it,
 * and how Nulls and order are treated. read runs the statement and applies those last two rules.
 * Deciding from switchColumn whether to fill a list at all is left to the caller.
 */
#include "domain/weighing/PickLists.h"

#include "db/Sql.h"

#include <algorithm>

namespace PickLists {

const QList<Source> &sources()
{
    // The table is built on the first call and then shared; its order is the order in which the
    // lists are filled. The vehicle list selects every column, but only the first one is read.
    static const QList<Source> all{
        {QStringLiteral("Combo1"), QStringLiteral("select name from customer"), {}, true, true},
        {QStringLiteral("Combo3"), QStringLiteral("select product from productlist"), {}, false, true},
        {QStringLiteral("Combo13"), QStringLiteral("select * from vehiclelist"), {}, false, true},
        {QStringLiteral("Combo16"), QStringLiteral("select city from rcity"), Settings::Other::royalty, true, true},
        {QStringLiteral("Combo17"), QStringLiteral("select name from rname"), {}, true, true},
        {QStringLiteral("Combo7"), QStringLiteral("select city from city"), Settings::Other::source, true, true},
        {QStringLiteral("Combo4"), QStringLiteral("select dcity from dcity"), Settings::Other::destination, true, true},
        {QStringLiteral("Combo5"), QStringLiteral("select transport from transport"), Settings::Other::transport, true,
         true},
        {QStringLiteral("Combo2"), QStringLiteral("select fld1 from fld1mst"), Settings::Other::adfield1, true, false},
        {QStringLiteral("Combo8"), QStringLiteral("select fld2 from fld2mst"), Settings::Other::adfield2, true, false},
        {QStringLiteral("Combo9"), QStringLiteral("select fld3 from fld3mst"), Settings::Other::adfield3, true, false},
        {QStringLiteral("Combo10"), QStringLiteral("select fld4 from fld4mst"), Settings::Other::adfield4, true, false},
        {QStringLiteral("Combo11"), QStringLiteral("select fld5 from fld5mst"), Settings::Other::adfield5, true, false},
        {QStringLiteral("Combo12"), QStringLiteral("select fld6 from fld6mst"), Settings::Other::adfield6, true, false},
    };
    return all;
}

Result<QStringList> read(const Source &source)
{
    const SqlResult r = Sql::run(source.statement);
    if (!r.ok)
        return Failure{r.error};
    QStringList entries;
    for (int i = 0; i < r.count(); ++i) {
        const QVariant v = r.value(i, 0);
        // With nullAsEmpty off, as for the extra fields, a Null row is dropped rather than shown
        // as a blank entry.
        if (v.isNull() && !source.nullAsEmpty)
            continue;
        entries << Stored::text(v);
    }
    // The sort is stable and ignores case, so entries that differ only in case keep the table's
    // order: 'abc' read before 'ABC' stays first.
    if (source.sorted)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return entries;
}
}
