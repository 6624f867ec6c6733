/*
 * Gives the material report its design and its slip report. Each is built on the first call and
 * kept in a function-local static for every later call.
 */
#include "domain/reports/ReportDesignParts.h"
#include "domain/reports/SlipReport.h"

namespace ReportDesigns {

const ReportDesign &material()
{
    using namespace ReportDesignParts;
    // This uses the filter layout: a MATERIAL: caption with its value starting at 2400 twips, and
    // a REPORT FROM: range. The caption list says which page-header labels are written at each
    // showing, in that order.
    static const ReportDesign design = build(
        filterReport(QStringLiteral("DataReport8"), QStringLiteral("Material Report"), QStringLiteral("Label13"),
                     QStringLiteral("Label11"), QStringLiteral("MATERIAL:"), 2400, QStringLiteral("REPORT FROM:"),
                     {caption("Label2", CaptionSource::Title), caption("Label22", CaptionSource::From),
                      caption("Label24", CaptionSource::To), caption("Label10", CaptionSource::Filter),
                      caption("Label1", CaptionSource::Company), caption("Label12", CaptionSource::Address),
                      caption("Label5", CaptionSource::PartyCaption),
                      caption("Label9", CaptionSource::ChargeCaption)}));
    return design;
}
}

namespace SlipReports {

const SlipReport &material()
{
    static const SlipReport report = filteredReport(ReportDesigns::material(), QStringLiteral("Material"));
    return report;
}
}
