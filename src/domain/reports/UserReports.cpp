/*
 * Defines the per-user slip report and reads one user's login log. The users report is an aliased
 * grid, with its Date column shown as a date and a charge total, and has no preview.
 * UserLogReport::read selects userlog rows between two stored dates for one user name, ordered by
 * ID, with dat read as a date.
 */
#include "domain/reports/UserReports.h"

#include "platform/DateFormat.h"

namespace SlipReports {

const SlipReport &users()
{
    // The titles '1weigh' and '2weigh' keep their single quotes inside the double-quoted aliases.
    static const SlipReport report{
        QStringLiteral("ID as \"Slip No\", cust_name as \"customer\", veh_no as \"VehNo\", product as \"Product\", "
                       "gwtdate as \"Date\", gwt as \"Gross\", twt as \"Tare\", nwt as \"Net\", use as \"'1weigh'\", "
                       "secweighby as \"'2weigh'\", charge"),
        {{QStringLiteral("sum(charge)"), QStringLiteral("charge")}},
        {},
        nullptr,   // no preview
        ExportMember{QStringLiteral("User"), 29, true, false, true},
        {QStringLiteral("Date")}};
    return report;
}
}

namespace UserLogReport {

Result<ReportRows> read(const QDate &from, const QDate &to, const QString &user)
{
    // Both days are bound in their stored text form, and only dat is treated as a date column.
    return ReportRows::read(QStringLiteral("select ID, uname, dat, logintime, logouttime from userlog "
                                           "where dat between ? and ? and uname = ? order by ID"),
                            {DateText::stored(from), DateText::stored(to), user}, {QStringLiteral("dat")});
}
}
