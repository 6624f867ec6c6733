/*
 * Builds the transporter report's preview design from the shared filter-report parts, and the slip
 * report that uses it. Both are built on first call and kept in function-local statics, so the
 * report's design pointer stays valid.
 */
#include "domain/reports/ReportDesignParts.h"
#include "domain/reports/SlipReport.h"

namespace ReportDesigns {

const ReportDesign &transporter()
{
    using namespace ReportDesignParts;
    // The list ties each label to what fills it at preview time: the date range, the screen's
    // filter value in Label10, the company heading and the field captions.
    static const ReportDesign design = build(filterReport(
        QStringLiteral("DataReport1"), QStringLiteral("Transporter Report"), QStringLiteral("Label18"),
        QStringLiteral("Label16"), QStringLiteral("TRANSPORTER NAME:"), 2400, QStringLiteral(" REPORT FROM:"),
        {caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
         caption("Label10", CaptionSource::Filter), caption("Label1", CaptionSource::Company),
         caption("Label12", CaptionSource::Address), caption("Label18", CaptionSource::SupplierCaption),
         caption("Label5", CaptionSource::PartyCaption), caption("Label16", CaptionSource::MaterialCaption),
         caption("Label9", CaptionSource::ChargeCaption)}));
    return design;
}
}

namespace SlipReports {

const SlipReport &transporter()
{
    static const SlipReport report = filteredReport(ReportDesigns::transporter(), QStringLiteral("Transporter"));
    return report;
}
}
