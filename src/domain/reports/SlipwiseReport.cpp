/*
 * Defines the slipwise report: an aliased grid, a single charge total, a preview over its own
 * column list with the slipwise design, and a 29-column workbook.
 */
#include "domain/reports/SlipReport.h"

namespace SlipReports {

const SlipReport &slipwise()
{
    static const SlipReport report{
        QStringLiteral("ID as \"Slip No\", cust_name as \"customer\", veh_no as \"VehNo\", product as \"Product\", "
                       "gwt as \"Gross\", gwtdate, gwttime, twt as \"Tare\", twtdate, twttime, nwt as \"Net\", charge"),
        {{QStringLiteral("sum(charge)"), QStringLiteral("charge")}},
        QStringLiteral("ID, veh_no, cust_name, gwt, twt, lname, product, nwt, charge"),
        &ReportDesigns::slipwise(),
        ExportMember{QStringLiteral("Slipwise"), 29, true, false, true}};
    return report;
}
}
