#include "domain/reports/SlipReport.h"

namespace SlipReports {

const SlipReport &supplier()
{
    static const SlipReport report{captionedGridColumns(),
                                   weightTotals(),
                                   QStringLiteral("ID, lno, lname, veh_no, cust_name, gwt, twt, nwt, product, charge"),
                                   &ReportDesigns::supplier(),
                                   ExportMember{QStringLiteral("Supplier"), 29, true, false, true},
                                   captionedGridTitles()};
    return report;
}
}
