#include "domain/reports/ReportDesignParts.h"
#include "domain/reports/SlipReport.h"

namespace ReportDesigns {

const ReportDesign &material()
{
    using namespace ReportDesignParts;
    static const ReportDesign design = build(Variant{
        QStringLiteral("DataReport8"),
        QStringLiteral("Material Report"),
        10311,
        QStringLiteral("Label12"),
        10296,
        1440,
        QStringLiteral("Label13"),
        QStringLiteral("Label11"),
        795,
        filterAndRange(QStringLiteral("MATERIAL:"), 2400, QStringLiteral("REPORT FROM:")),
        5055,
        {caption("Label2", CaptionSource::Title), caption("Label22", CaptionSource::From),
         caption("Label24", CaptionSource::To), caption("Label10", CaptionSource::Filter),
         caption("Label1", CaptionSource::Company), caption("Label12", CaptionSource::Address),
         caption("Label5", CaptionSource::PartyCaption), caption("Label9", CaptionSource::ChargeCaption)}});
    return design;
}
}

namespace SlipReports {

const SlipReport &material()
{
    static const SlipReport report{captionedGridColumns(),
                                   weightTotals(),
                                   QStringLiteral("ID, lno, lname, veh_no, cust_name, gwt, twt, nwt, product, charge"),
                                   &ReportDesigns::material(),
                                   ExportMember{QStringLiteral("Material"), 29, true, false, true},
                                   captionedGridTitles()};
    return report;
}
}
