/*
 * Defines the supplier report from the shared filtered-report template and the supplier design.
 */
#include "domain/reports/SlipReport.h"

namespace SlipReports {

const SlipReport &supplier()
{
    static const SlipReport report = filteredReport(ReportDesigns::supplier(), QStringLiteral("Supplier"));
    return report;
}
}
