#pragma once

#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"

#include <QString>
#include <QTextStream>

#include <algorithm>
#include <ctime>

// The middle one of several figures; 0 of none.
template <typename Figures>
typename Figures::value_type median(Figures values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? typename Figures::value_type{} : values[values.size() / 2];
}

// CPU time of the process (all its threads), in ms.
inline qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The slips of a benchmark's station: SLIPS of the environment, else a million.
inline int benchSlips() { return qEnvironmentVariableIsSet("SLIPS") ? qEnvironmentVariableIntValue("SLIPS") : 1000000; }

// The database in folder, made the program's folder and opened as the program opens it: for a
// benchmark's child process on a station made before. On failure the reason goes to out.
inline bool reopenBenchStation(const QString &folder, QTextStream &out)
{
    AppPaths::setProgramFolder(folder);
    if (const Result<void> opened = Database::open(AppPaths::databaseFile()); !opened.ok()) {
        out << opened.error() << "\n";
        return false;
    }
    return true;
}

// A fresh delivered database in folder, opened as above.
inline bool openBenchStation(const QString &folder, QTextStream &out)
{
    if (const Result<void> made = DeliveredDatabase::make(folder, QStringLiteral("bench-only")); !made.ok()) {
        out << made.error() << "\n";
        return false;
    }
    return reopenBenchStation(folder, out);
}

// `slips` slips in the station's database, in the order they were weighed, `perDay` of them a day
// from 2021-01-01; three in four on weighbridge 1, every field filled. On failure the reason goes to out.
inline bool storeBenchSlips(int slips, int perDay, QTextStream &out)
{
    const QString day = QStringLiteral("date('2021-01-01', '+' || (i / %1) || ' days')").arg(perDay);
    const SqlResult filled = Sql::run(
        QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
            "insert into weight (ID, wb, slpdt, veh_no, cust_name, product, gwt, gwtdate, gwttime, twt, twtdate, "
            "twttime, nwt, charge, lname, lno, inout, challan, transporter, source, desti, bags, ratept, totamt, "
            "adfield1, adfield2, noedit) "
            "select i, case when i % 4 = 0 then '2' else '1' end, %1, "
            "'MH12AB' || (i % 9000), 'PARTY ' || (i % 300), case i % 3 when 0 then 'SAND' when 1 then 'GRAVEL' else "
            "'STONE DUST' end, "
            "10000 + i % 20000, %1, '10:15', 4000 + i % 3000, %1, '11:40', 6000 + i % 20000 - i % 3000, 50, "
            "'SUPPLIER', 'R' || i, 'IN', 'CH' || i, 'TRANSPORT CO', 'PIT 4', 'SITE 9', '20', 250, 1500, 'F1', 'F2', "
            "'complete' from n")
            .arg(day),
        {slips});
    if (!filled.ok)
        out << filled.error << "\n";
    return filled.ok;
}
