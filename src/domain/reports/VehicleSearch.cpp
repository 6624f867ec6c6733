/*
 * Defines the vehicle-search entry: a SlipReport whose titles come from the grid statement's
 * aliases and whose Date column is read as a stored date.
 */
#include "domain/reports/SlipReport.h"

namespace SlipReports {

// A grid alone: no totals, no preview, no workbook.
const SlipReport &vehicleSearch()
{
    static const SlipReport report{
        QStringLiteral("ID as \"Slip No\", cust_name as \"Name of customer\", veh_no as \"Vehicle No\", "
                       "gwtdate as \"Date\", gwt as \"Gross wt\", twt as \"Tare wt\", nwt as \"Net wt\", "
                       "charge as \"Charge(Rs)\", inout, challan, transporter, source, desti, bags"),
        {},
        {},
        nullptr,
        ExportMember{},
        {QStringLiteral("Date")}};
    return report;
}
}
